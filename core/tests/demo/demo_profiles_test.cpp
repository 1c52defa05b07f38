// The built-in demo documents against the shipped catalogs they were built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "demo_dataset/demo_profiles.h"
#include "json/reader.h"
#include "test_support.h"

namespace kestrova::demo_dataset {
namespace {

namespace fs = std::filesystem;

const fs::path kCatalogs = fs::path(KESTROVA_REPO_ROOT) / "ui" / "catalog-data";

// The stable keys of a framework's shipped catalog, as the framework registry names its file.
std::vector<std::string> catalog_keys(const std::string& framework_id) {
    auto registry = json::parse(testing::read_file(kCatalogs / "assessment-frameworks.json"));
    EXPECT_TRUE(registry.ok());
    for (const auto& framework : registry->find("frameworks")->as_array()) {
        if (framework.find("id")->as_string() != framework_id) continue;
        auto catalog = json::parse(testing::read_file(kCatalogs / framework.find("catalogFile")->as_string()));
        EXPECT_TRUE(catalog.ok());
        std::vector<std::string> keys;
        for (const auto& report : catalog->find("reports")->as_array()) keys.push_back(report.find("stableKey")->as_string());
        return keys;
    }
    ADD_FAILURE() << "no catalog for " << framework_id;
    return {};
}

struct Session {
    std::string framework_id;
    std::string name;
    std::vector<DemoResponse> responses;
};

std::vector<Session> sessions_of(const std::string& profile) {
    auto text = demo_profile_json(profile);
    EXPECT_TRUE(text.ok());
    auto document = parse_demo_profile_file(profile, *text);
    EXPECT_TRUE(document.ok()) << document.error_text();
    auto bundles = convert_demo_bundles(document->bundles);
    EXPECT_TRUE(bundles.ok()) << bundles.error_text();
    std::vector<Session> out;
    for (const auto& bundle : *bundles) {
        if (const auto* single = std::get_if<DemoSingle>(&bundle)) {
            out.push_back({single->framework_id, single->session_name, single->responses});
        } else {
            for (const auto& entry : std::get<DemoTimeline>(bundle).assessments)
                out.push_back({entry.framework_id, entry.session_name, entry.responses});
        }
    }
    return out;
}

// "answers PASS FAIL PARTIAL N_A" of a session.
std::string tally(const Session& session) {
    std::map<std::string, int> by_value;
    for (const auto& answer : session.responses) ++by_value[answer.response];
    return std::to_string(session.responses.size()) + " " + std::to_string(by_value["PASS"]) + " " +
           std::to_string(by_value["FAIL"]) + " " + std::to_string(by_value["PARTIAL"]) + " " +
           std::to_string(by_value["N_A"]);
}

TEST(DemoProfiles, EverySessionAnswersExactlyItsCatalogsKeysOnce) {
    for (const char* profile : {"factory", "labor", "construction"}) {
        for (const auto& session : sessions_of(profile)) {
            std::vector<std::string> keys;
            for (const auto& answer : session.responses) keys.push_back(answer.stable_key);
            std::set<std::string> answered(keys.begin(), keys.end());
            EXPECT_EQ(answered.size(), keys.size()) << session.name << ": a key answered twice";
            auto catalog = catalog_keys(session.framework_id);
            EXPECT_EQ(answered, std::set<std::string>(catalog.begin(), catalog.end())) << session.name;
        }
    }
    EXPECT_TRUE(sessions_of("full").empty());
}

TEST(DemoProfiles, SessionsCarryTheirCountsAndOnlyTheSystemsValues) {
    std::vector<std::string> tallies;
    for (const char* profile : {"factory", "labor", "construction"})
        for (const auto& session : sessions_of(profile)) tallies.push_back(session.name + ": " + tally(session));
    EXPECT_EQ(tallies, (std::vector<std::string>{
                           "Audit ZEL Q2/2026 — Ban đầu: 238 195 28 11 4",
                           "BSCI Audit H1/2026: 100 83 10 5 2",
                           "Lotus Factory — HS pháp lý — Inspection 01: 486 420 19 8 39",
                           "Lotus Factory — Hiện trường — Inspection 01: 590 520 22 12 36",
                           "Lotus Factory — Hiện trường — Follow-up 09/07: 590 546 8 5 31",
                       }));
}

TEST(DemoProfiles, FeaturedAnswersComeFirstAndNameBuiltInFiles) {
    for (const char* profile : {"factory", "labor", "construction"}) {
        for (const auto& session : sessions_of(profile)) {
            bool featured = true;
            for (const auto& answer : session.responses) {
                bool has_more = answer.notes || answer.action || answer.evidence_label;
                EXPECT_FALSE(has_more && !featured) << session.name << ": " << answer.stable_key;
                featured = featured && has_more;
                if (answer.evidence_label) {
                    EXPECT_TRUE(demo_file(*answer.evidence_label).has_value()) << *answer.evidence_label;
                }
            }
        }
    }
}

TEST(DemoProfiles, TheManifestListsExactlyTheInstallableProfiles) {
    auto profiles = list_demo_profiles();
    ASSERT_TRUE(profiles.ok()) << profiles.error_text();
    std::vector<std::string> names;
    for (const auto& [name, meta] : *profiles) {
        names.push_back(name);
        EXPECT_TRUE(is_installable_profile_name(name)) << name;
        auto document = parse_demo_profile_file(name, *demo_profile_json(name));
        ASSERT_TRUE(document.ok());
        EXPECT_EQ(document->primary_session_hint, meta.primary_session_hint);
        EXPECT_EQ(document->profile, name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"construction", "factory", "full", "labor"}));
}

}  // namespace
}  // namespace kestrova::demo_dataset
