#pragma once
// Installing the bundles of one demo profile document.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::demo_dataset {

// One install in progress: where it writes, and the sessions it has made so far,
// whose files are removed when the install fails.
struct DemoInstall {
    const db::Db& conn;
    const Services& services;
    std::vector<std::string> made_sessions;
};

struct InstalledSessions {
    // Empty when no session was chosen.
    std::string primary_session_id;
    std::vector<std::string> session_ids;
};

// Reads the named profile's document, converts every bundle before writing any, then
// installs them in order, each session with `context_snapshot` when one is given.
// Touches neither the company nor the settings.
Result<InstalledSessions> install_demo_profile(DemoInstall& install, std::string_view profile,
                                               const std::optional<std::string>& context_snapshot);

}  // namespace kestrova::demo_dataset
