#pragma once
// How many evidence files each answered requirement of a session has, and of
// which kinds.
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"

namespace kestrova::evidence {

struct EvidenceSummaryItem {
    std::string stable_key;
    int64_t count = 0;
    bool has_pdf = false;
    bool has_image = false;
    // The distinct file types in the order the database joined them.
    std::vector<std::string> type_tags;
};

constexpr auto describe(record::Tag<EvidenceSummaryItem>) {
    using record::field;
    using I = EvidenceSummaryItem;
    return record::Description{
        "EvidenceSummaryItem",
        std::tuple{field("stable_key", &I::stable_key), field("count", &I::count), field("has_pdf", &I::has_pdf),
                   field("has_image", &I::has_image), field("type_tags", &I::type_tags)}};
}

// The joined file types split at ",", empty pieces dropped; the flags follow
// the "PDF" and "IMAGE" tags.
EvidenceSummaryItem summary_item(std::string stable_key, int64_t count, const std::string& joined_types);

// One item per answered key of the session, files or not, in no fixed order.
Result<std::vector<EvidenceSummaryItem>> session_evidence_summary(const db::Db& conn, const std::string& session_id);

}  // namespace kestrova::evidence
