#pragma once
// Whether every requirement answered PASS in a session is backed by an evidence file.
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "base/services.h"
#include "database/sqlite.h"

namespace kestrova::package {

struct ExportReadiness {
    bool ready;
    std::int64_t missing_count;
    std::vector<std::string> missing_keys;
};

constexpr auto describe(record::Tag<ExportReadiness>) {
    using record::field;
    using S = ExportReadiness;
    return record::Description{"ExportReadiness",
                               std::tuple{field("ready", &S::ready), field("missing_count", &S::missing_count),
                                          field("missing_keys", &S::missing_keys)}};
}

// The stable keys of the session's PASS answers without an evidence row whose file is
// still on disk inside the evidence folder, in byte order; an unknown session is ready.
Result<ExportReadiness> export_readiness(const db::Db& db, const Services& services, const std::string& session_id);

}  // namespace kestrova::package
