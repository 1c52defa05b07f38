#pragma once
// The answer counts and the compliance percentage of one session.
#include <cstdint>
#include <string>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

struct SessionStats {
    // The catalog total as the caller gave it.
    int64_t total = 0;
    int64_t pass_count = 0;
    // FAIL and PARTIAL.
    int64_t fail_count = 0;
    int64_t na_count = 0;
    int64_t unanswered = 0;
    // PASS among PASS, FAIL and PARTIAL, in percent; N_A counts neither way.
    double compliance_pct = 0;
    // The two main counts again, under the names of the older YES/NO values.
    int64_t yes_count = 0;
    int64_t no_count = 0;
};

constexpr auto describe(record::Tag<SessionStats>) {
    using record::field;
    return record::Description{
        "SessionStats",
        std::tuple{field("total", &SessionStats::total), field("pass_count", &SessionStats::pass_count),
                   field("fail_count", &SessionStats::fail_count), field("na_count", &SessionStats::na_count),
                   field("unanswered", &SessionStats::unanswered),
                   field("compliance_pct", &SessionStats::compliance_pct),
                   field("yes_count", &SessionStats::yes_count), field("no_count", &SessionStats::no_count)}};
}

// The counts from the stored answers (exact upper-case values only) against a
// catalog total; an unknown session has no answers.
Result<SessionStats> session_stats(const db::Db& conn, const std::string& session_id, int64_t catalog_total);

}  // namespace kestrova::assessment
