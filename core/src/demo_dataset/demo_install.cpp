#include "demo_dataset/demo_install.h"

#include <array>

#include "database/settings.h"
#include "demo_dataset/demo_bundles.h"
#include "demo_dataset/demo_profiles.h"
#include "demo_dataset/demo_responses.h"

namespace kestrova::demo_dataset {
namespace {

// "full" stands for these, installed in this order without their companies.
constexpr std::array<std::string_view, 3> kFullParts{"factory", "labor", "construction"};

Result<InstalledSessions> install_sessions(DemoInstall& install, std::string_view profile,
                                           const DemoProfileFile& document) {
    if (profile != "full") return install_demo_profile(install, profile, document.context_snapshot);
    InstalledSessions all;
    for (auto part : kFullParts) {
        KV_ASSIGN(auto made, install_demo_profile(install, part, std::nullopt));
        all.session_ids.insert(all.session_ids.end(), made.session_ids.begin(), made.session_ids.end());
        if (part == "construction") all.primary_session_id = made.primary_session_id;
    }
    return all;
}

// Refuses the empty profile's names and unknown names.
Status check_profile_name(std::string_view profile) {
    if (is_empty_profile_name(profile)) return error(kEmptyProfile);
    if (!is_installable_profile_name(profile)) return error(kUnsupportedProfile + std::string(profile));
    return {};
}

Result<DemoInstallResult> install_profile(DemoInstall& install, std::string_view profile) {
    KV_ASSIGN(auto text, demo_profile_json(profile));
    KV_ASSIGN(auto document, parse_demo_profile_file(profile, text));
    KV_ASSIGN(auto company, database::save_company(install.conn, company_from_demo(install.services, document.company)));
    KV_ASSIGN(auto sessions, install_sessions(install, profile, document));
    KV_TRY(database::set_setting(install.conn, database::settings::kDemoMode, "true"));
    KV_TRY(database::set_setting(install.conn, database::settings::kDemoProfile, profile));
    KV_TRY(write_demo_report_files(install.services, install.files, sessions.primary_session_id));
    return DemoInstallResult{std::string(profile), std::move(company), std::move(sessions.primary_session_id),
                             std::move(sessions.session_ids)};
}

}  // namespace

database::Company company_from_demo(const Services& services, const DemoCompany& c) {
    database::Company company = c;
    company.id = c.given_id && !c.given_id->empty() ? *c.given_id : services.new_id();
    return company;
}

Result<database::FileChange> begin_demo_files(const db::Db& conn, const Services& services) {
    return database::FileChange::begin(conn, services, services.new_id(), {"evidence", "session_reports"});
}

Result<DemoInstallResult> install_demo_rows(const db::Db& conn, const Services& services, std::string_view profile,
                                            database::FileChange& files) {
    KV_TRY(check_profile_name(profile));
    database::StagedPart staged(files);
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    DemoInstall install{conn, services, files};
    KV_ASSIGN(auto installed, install_profile(install, profile));
    KV_TRY(tx.commit());
    staged.keep();
    return installed;
}

Result<DemoInstallResult> apply_demo_profile(const db::Db& conn, const Services& services, std::string_view profile) {
    KV_TRY(check_profile_name(profile));
    KV_ASSIGN(auto files, begin_demo_files(conn, services));
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_ASSIGN(auto installed, install_demo_rows(conn, services, profile, files));
    KV_TRY(files.commit(tx));
    return installed;
}

}  // namespace kestrova::demo_dataset
