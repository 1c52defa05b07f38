#pragma once
// Whether the user accepted the disclaimer notice, which version and when.
#include <optional>
#include <string>

#include "base/record.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::database {

inline constexpr const char* kRequiredDisclaimerVersion = "1.0";

struct DisclaimerStatus {
    std::string required_version;
    bool accepted = false;
    std::optional<std::string> accepted_version;
    std::optional<std::string> accepted_at;
    bool needs_acceptance = true;
};

constexpr auto describe(record::Tag<DisclaimerStatus>) {
    using record::field;
    using record::Optional;
    using D = DisclaimerStatus;
    return record::Description{
        "DisclaimerStatus",
        std::tuple{field("required_version", &D::required_version), field("accepted", &D::accepted),
                   field("accepted_version", &D::accepted_version, Optional),
                   field("accepted_at", &D::accepted_at, Optional), field("needs_acceptance", &D::needs_acceptance)}};
}

Result<DisclaimerStatus> read_disclaimer_status(const db::Db& db);
// Stores an acceptance of the current version at `now` and reads the status back.
Result<DisclaimerStatus> accept_disclaimer(const db::Db& db, Instant now);

}  // namespace kestrova::database
