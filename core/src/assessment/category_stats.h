#pragma once
// The passes and applicable answers of a session within each category that the
// caller names by its stable keys.
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"

namespace kestrova::assessment {

struct CategoryInput {
    std::string code;
    std::vector<std::string> keys;
};

constexpr auto describe(record::Tag<CategoryInput>) {
    using record::field;
    return record::Description{"CategoryInput",
                               std::tuple{field("code", &CategoryInput::code), field("keys", &CategoryInput::keys)}};
}

struct CategoryStat {
    std::string code;
    // Listed keys answered PASS.
    int64_t yes_count = 0;
    // Listed keys answered PASS, FAIL or PARTIAL.
    int64_t applicable_count = 0;
    double compliance_pct = 0;
};

constexpr auto describe(record::Tag<CategoryStat>) {
    using record::field;
    return record::Description{
        "CategoryStat",
        std::tuple{field("code", &CategoryStat::code), field("yes_count", &CategoryStat::yes_count),
                   field("applicable_count", &CategoryStat::applicable_count),
                   field("compliance_pct", &CategoryStat::compliance_pct)}};
}

// One figure per category in the given order; a key listed twice, or in two
// categories, counts each time. No keys at all gives no figures. Answers that
// do not read as text are skipped, and a failure while reading them only
// shortens what is counted.
Result<std::vector<CategoryStat>> category_stats(const db::Db& conn, const std::string& session_id,
                                                 const std::vector<CategoryInput>& categories);

}  // namespace kestrova::assessment
