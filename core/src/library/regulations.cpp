#include "library/regulations.h"

#include "database/record_columns.h"
#include "library/unicode_case.h"

namespace kestrova::library {
namespace {

constexpr size_t kUnfilteredLimit = 500;
constexpr size_t kSearchLimit = 200;

// A LIKE pattern over code points: "%" any run, "_" any one character.
bool like(const std::u32string& pattern, const std::u32string& text) {
    size_t p = 0, i = 0;
    size_t star = std::u32string::npos, resume = 0;
    while (i < text.size()) {
        if (p < pattern.size() && pattern[p] == U'%') {
            star = p++;
            resume = i;
        } else if (p < pattern.size() && (pattern[p] == U'_' || pattern[p] == text[i])) {
            ++p;
            ++i;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'%') ++p;
    return p == pattern.size();
}

bool matches(const std::u32string& pattern, const std::string& text) {
    return like(pattern, code_points(to_lower(text)));
}

}  // namespace

Result<std::vector<Regulation>> list_regulations(const db::Db& db, const std::optional<std::string>& query) {
    std::string search = to_lower(trim_unicode_space(query.value_or("")));
    auto stmt = db::Stmt::prepare(db, "SELECT id, doc_code, name_vi, status FROM regulations ORDER BY doc_code");
    if (!stmt) return stmt.take_error();
    std::u32string pattern = U"%" + code_points(search) + U"%";
    size_t limit = search.empty() ? kUnfilteredLimit : kSearchLimit;
    std::vector<Regulation> out;
    while (out.size() < limit) {
        auto row = stmt->step();
        if (!row) return row.take_error();
        if (!*row) break;
        KV_ASSIGN(auto r, db::read_fields<Regulation>(*stmt));
        if (!search.empty() && !matches(pattern, r.doc_code) && !matches(pattern, r.name_vi.value_or(""))) continue;
        out.push_back(std::move(r));
    }
    return out;
}

Result<int64_t> regulation_count(const db::Db& db) { return db::query_count(db, "SELECT COUNT(*) FROM regulations"); }

}  // namespace kestrova::library
