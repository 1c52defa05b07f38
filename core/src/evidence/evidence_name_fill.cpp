#include "evidence/evidence_name_fill.h"

#include <optional>

namespace kestrova::evidence {
namespace {

constexpr const char* kNameFills[] = {
    "UPDATE evidence SET display_name = file_name WHERE display_name IS NULL OR display_name = ''",
    "UPDATE evidence SET original_file_name = file_name WHERE original_file_name IS NULL OR original_file_name = ''",
    "UPDATE evidence SET storage_name = file_name WHERE storage_name IS NULL OR storage_name = ''",
};

}  // namespace

Result<bool> evidence_names_missing(const db::Db& conn) {
    KV_ASSIGN(int64_t missing, db::query_count(conn,
                                               "SELECT EXISTS (SELECT 1 FROM evidence WHERE display_name IS NULL"
                                               " OR display_name = '' OR original_file_name IS NULL"
                                               " OR original_file_name = '' OR storage_name IS NULL OR storage_name = '')"));
    return missing != 0;
}

Status fill_evidence_names(const db::Db& conn, const Services&) {
    std::optional<Error> first_failure;
    for (const char* sql : kNameFills) {
        auto filled = conn.execute(sql);
        if (!filled && !first_failure) first_failure = filled.take_error();
    }
    if (first_failure) return std::move(*first_failure);
    return {};
}

}  // namespace kestrova::evidence
