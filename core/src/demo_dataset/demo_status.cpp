#include "demo_dataset/demo_status.h"

#include "database/settings.h"

namespace kestrova::demo_dataset {
namespace {

std::optional<std::string> setting(const db::Db& conn, const char* key) {
    auto value = database::get_setting(conn, key);
    return value ? *value : std::nullopt;
}

}  // namespace

DemoStatus get_demo_status(const db::Db& conn) {
    auto mode = setting(conn, database::settings::kDemoMode);
    auto profile = setting(conn, database::settings::kDemoProfile);
    if (profile && profile->empty()) profile.reset();
    return DemoStatus{mode == "true", std::move(profile)};
}

}  // namespace kestrova::demo_dataset
