#include "library/regulation_links.h"

#include <sqlite3.h>

namespace kestrova::library {

Result<RegulationLinker> RegulationLinker::prepare(const db::Db& db, const Services& services) {
    auto find = db::Stmt::prepare(db, "SELECT id FROM regulations WHERE doc_code = ?1");
    if (!find) return find.take_error();
    auto insert = db::Stmt::prepare(db,
                                    "INSERT INTO regulations (id, doc_code, name_vi, status) "
                                    "VALUES (?1, ?2, ?3, 'ACTIVE')");
    if (!insert) return insert.take_error();
    auto link = db::Stmt::prepare(db,
                                  "INSERT OR IGNORE INTO requirement_regulations "
                                  "(requirement_id, regulation_id, article, clause) VALUES (?1, ?2, ?3, ?4)");
    if (!link) return link.take_error();
    return RegulationLinker(services, std::move(*find), std::move(*insert), std::move(*link));
}

Result<std::string> RegulationLinker::regulation_id(const std::string& code) {
    if (auto it = ids_.find(code); it != ids_.end()) return it->second;
    sqlite3_reset(find_.handle());
    find_.bind(1, code);
    auto row = find_.step();
    if (!row) return row.take_error();
    std::string id;
    if (*row) {
        auto found = find_.text(0);
        if (!found) return found.take_error();
        id = std::move(*found);
    } else {
        id = services_->new_id();
        sqlite3_reset(insert_.handle());
        insert_.bind(1, id).bind(2, code).bind(3, code);
        auto ran = insert_.run();
        if (!ran) return ran.take_error();
    }
    ids_.emplace(code, id);
    return id;
}

Status RegulationLinker::link(std::string_view requirement_id, const std::string& code,
                              const std::optional<LegalCitation>& citation) {
    auto regulation = regulation_id(code);
    if (!regulation) return regulation.take_error();
    sqlite3_reset(link_.handle());
    link_.bind(1, requirement_id)
        .bind(2, *regulation)
        .bind(3, citation ? citation->article : std::nullopt)
        .bind(4, citation ? citation->clause : std::nullopt);
    auto ran = link_.run();
    if (!ran) return ran.take_error();
    return {};
}

}  // namespace kestrova::library
