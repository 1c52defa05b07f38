#pragma once
// What a feedback bundle says of the computer it was written on.
#include <string>

#include "base/services.h"
#include "json/value.h"

namespace kestrova::feedback {

// {app_version, machine_id, os_version}: a generic value, so its keys sort.
json::Value diagnostic_info(const Services& services);

}  // namespace kestrova::feedback
