#include "database/disclaimer.h"

#include "database/clock.h"
#include "database/settings.h"

namespace kestrova::database {

Result<DisclaimerStatus> read_disclaimer_status(const db::Db& db) {
    auto accepted = get_setting(db, settings::kDisclaimerAccepted);
    if (!accepted) return accepted.take_error();
    auto version = get_setting(db, settings::kDisclaimerVersion);
    if (!version) return version.take_error();
    auto at = get_setting(db, settings::kDisclaimerAcceptedAt);
    if (!at) return at.take_error();
    DisclaimerStatus s;
    s.required_version = kRequiredDisclaimerVersion;
    s.accepted = accepted->has_value() && **accepted == "true";
    s.accepted_version = std::move(*version);
    s.accepted_at = std::move(*at);
    s.needs_acceptance = !(s.accepted && s.accepted_version == kRequiredDisclaimerVersion);
    return s;
}

Result<DisclaimerStatus> accept_disclaimer(const db::Db& db, Instant now) {
    std::string stamp = now_rfc3339(now);
    KV_TRY(set_setting(db, settings::kDisclaimerAccepted, "true"));
    KV_TRY(set_setting(db, settings::kDisclaimerVersion, kRequiredDisclaimerVersion));
    KV_TRY(set_setting(db, settings::kDisclaimerAcceptedAt, stamp));
    return read_disclaimer_status(db);
}

}  // namespace kestrova::database
