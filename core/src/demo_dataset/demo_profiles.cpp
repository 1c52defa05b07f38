#include "demo_dataset/demo_profiles.h"

#include "demo_dataset/embedded_data.h"

namespace kestrova::demo_dataset {
namespace {

template <size_t N>
std::optional<std::string_view> find(const std::array<EmbeddedFile, N>& files, std::string_view name) {
    for (const auto& file : files)
        if (file.name == name) return file.bytes;
    return std::nullopt;
}

}  // namespace

bool is_empty_profile_name(std::string_view profile) {
    return profile == "production" || profile == "empty" || profile.empty();
}

bool is_installable_profile_name(std::string_view profile) {
    return profile == "full" || profile == "factory" || profile == "labor" || profile == "construction";
}

std::string_view demo_manifest_json() { return *find(kDemoDocuments, "manifest"); }

Result<std::string_view> demo_profile_json(std::string_view profile) {
    auto text = profile == "manifest" ? std::nullopt : find(kDemoDocuments, profile);
    if (!text) return error(kUnsupportedProfile + std::string(profile));
    return *text;
}

std::optional<std::string_view> demo_file(std::string_view name) { return find(kDemoFiles, name); }

Result<std::vector<std::pair<std::string, DemoProfileMeta>>> list_demo_profiles() {
    KV_ASSIGN(auto manifest, read_demo_manifest(demo_manifest_json()));
    // The map already holds the names in byte order.
    return std::vector<std::pair<std::string, DemoProfileMeta>>(manifest.profiles.begin(), manifest.profiles.end());
}

}  // namespace kestrova::demo_dataset
