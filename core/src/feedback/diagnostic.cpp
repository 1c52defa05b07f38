#include "feedback/diagnostic.h"

#include "feedback/feedback_records.h"
#include "feedback/machine_id.h"
#include "feedback/os_version.h"

namespace kestrova::feedback {

json::Value diagnostic_info(const Services& services) {
    json::Object info;
    info["app_version"] = json::Value(std::string(kAppVersion));
    info["machine_id"] = json::Value(machine_id(services));
    info["os_version"] = json::Value(os_version_text());
    return json::Value(std::move(info));
}

}  // namespace kestrova::feedback
