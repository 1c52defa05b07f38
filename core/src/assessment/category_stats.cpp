#include "assessment/category_stats.h"

#include <unordered_map>

namespace kestrova::assessment {
namespace {

using Answers = std::unordered_map<std::string, std::string>;

// Every answer of the session in one statement: a statement with a parameter
// per listed key would fail past SQLite's parameter limit.
Result<Answers> read_answers(const db::Db& conn, const std::string& session_id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(conn, "SELECT stable_key, response FROM responses WHERE session_id = ?1"));
    stmt.bind(1, session_id);
    Answers answers;
    while (true) {
        auto more = stmt.step();
        if (!more || !*more) break;
        auto key = stmt.text(0);
        auto response = stmt.text(1);
        if (key && response) answers.emplace(std::move(*key), std::move(*response));
    }
    return answers;
}

CategoryStat count_category(const CategoryInput& category, const Answers& answers) {
    CategoryStat stat{category.code};
    for (const auto& key : category.keys) {
        auto found = answers.find(key);
        if (found == answers.end()) continue;
        const std::string& value = found->second;
        if (value == "PASS") {
            ++stat.yes_count;
            ++stat.applicable_count;
        } else if (value == "FAIL" || value == "PARTIAL") {
            ++stat.applicable_count;
        }
    }
    if (stat.applicable_count > 0)
        stat.compliance_pct =
            static_cast<double>(stat.yes_count) / static_cast<double>(stat.applicable_count) * 100.0;
    return stat;
}

}  // namespace

Result<std::vector<CategoryStat>> category_stats(const db::Db& conn, const std::string& session_id,
                                                 const std::vector<CategoryInput>& categories) {
    bool any_key = false;
    for (const auto& category : categories) any_key = any_key || !category.keys.empty();
    if (!any_key) return std::vector<CategoryStat>{};
    KV_ASSIGN(auto answers, read_answers(conn, session_id));
    std::vector<CategoryStat> stats;
    stats.reserve(categories.size());
    for (const auto& category : categories) stats.push_back(count_category(category, answers));
    return stats;
}

}  // namespace kestrova::assessment
