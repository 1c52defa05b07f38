#pragma once
// The evidence files of a session, each with the stable key and value of the
// answer it proves.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "database/sqlite.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

struct SessionEvidenceRow : EvidenceRow {
    std::string stable_key;
    std::optional<std::string> response;
};

// The file's fields, then the answer's: the reply form and the select order.
constexpr auto describe(record::Tag<SessionEvidenceRow>) {
    using record::field;
    using R = SessionEvidenceRow;
    return record::Description{
        "SessionEvidenceRow",
        std::tuple_cat(describe(record::Tag<EvidenceRow>{}).fields,
                       std::tuple{field("stable_key", &R::stable_key),
                                  field("response", &R::response, record::Optional)})};
}

// One row whose columns are the fields in order: the file's columns as
// read_evidence_row reads them, then the stable key, which must be text, and
// the answer's value, absent when it is NULL or not text.
Result<SessionEvidenceRow> read_session_evidence_row(const db::Stmt& stmt);

// Every file attached to an answer of the session, ordered by the answer's
// stable key, then by upload stamp (both byte order). The first row that does
// not read fails the list.
Result<std::vector<SessionEvidenceRow>> list_session_evidence_rows(const db::Db& conn, const std::string& session_id);

}  // namespace kestrova::evidence
