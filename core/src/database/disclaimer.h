#pragma once
// Whether the user accepted the disclaimer notice, which version and when.
#include <optional>
#include <string>

#include "database/sqlite.h"
#include "json/writer.h"
#include "base/services.h"

namespace kestrova::database {

inline constexpr const char* kRequiredDisclaimerVersion = "1.0";

struct DisclaimerStatus {
    std::string required_version;
    bool accepted = false;
    std::optional<std::string> accepted_version;
    std::optional<std::string> accepted_at;
    bool needs_acceptance = true;
};

void write_json(json::Writer& w, const DisclaimerStatus& s);

Result<DisclaimerStatus> read_disclaimer_status(const db::Db& db);
// Stores an acceptance of the current version at `now` and reads the status back.
Result<DisclaimerStatus> accept_disclaimer(const db::Db& db, Instant now);

}  // namespace kestrova::database
