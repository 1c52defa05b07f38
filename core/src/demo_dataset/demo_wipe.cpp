#include "demo_dataset/demo_wipe.h"

#include "assessment/assessment_clearing.h"
#include "database/company.h"
#include "database/settings.h"
#include "demo_dataset/demo_profiles.h"
#include "evidence/evidence_store.h"

namespace kestrova::demo_dataset {
namespace {

// Inside the wipe's transaction.
Status clear_rows(const db::Db& conn) {
    KV_TRY(evidence::delete_all_evidence_rows(conn));
    KV_TRY(assessment::delete_all_assessment_rows(conn));
    KV_TRY(database::delete_company(conn));
    KV_TRY(database::set_setting(conn, database::settings::kDemoMode, "false"));
    return database::set_setting(conn, database::settings::kDemoProfile, "");
}

}  // namespace

Result<DemoInstallResult> wipe_demo_data(const db::Db& conn, const Services& services, std::string_view profile) {
    if (!is_installable_profile_name(profile) && !is_empty_profile_name(profile))
        return error(kUnsupportedProfile + std::string(profile));
    // The old evidence and reports are what the two folders hold besides the files the
    // install stages: those are recorded in the change, and the rest goes once it commits.
    KV_ASSIGN(auto files, begin_demo_files(conn, services));
    KV_TRY(files.replace_contents_of({"evidence", "session_reports"}));
    KV_ASSIGN(auto tx, db::Tx::begin(conn));
    KV_TRY(clear_rows(conn));
    // The wipe stays whatever the install answers.
    auto installed = install_demo_rows(conn, services, profile, files);
    KV_TRY(files.commit(tx));
    return installed;
}

}  // namespace kestrova::demo_dataset
