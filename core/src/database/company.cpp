#include "database/company.h"

namespace kestrova::database {

using commands::FieldSpec;
using commands::Kind;
using commands::Presence;

const commands::RecordSpec& company_spec() {
    static const commands::RecordSpec spec{
        "Company",
        {FieldSpec{"id", Kind::Text}, FieldSpec{"name", Kind::Text},
         FieldSpec{"tax_code", Kind::Text, Presence::Optional}, FieldSpec{"industry", Kind::Text, Presence::Optional},
         FieldSpec{"address", Kind::Text, Presence::Optional},
         FieldSpec{"contact_person", Kind::Text, Presence::Optional},
         FieldSpec{"contact_phone", Kind::Text, Presence::Optional}, FieldSpec{"email", Kind::Text, Presence::Optional},
         FieldSpec{"employee_count", Kind::Text, Presence::Optional},
         FieldSpec{"site_count", Kind::Text, Presence::Optional},
         FieldSpec{"zel_manager", Kind::Text, Presence::Optional},
         FieldSpec{"industry_pack", Kind::Text, Presence::Optional}}};
    return spec;
}

Company company_from_fields(const json::Array& f) {
    using commands::opt_text;
    return Company{f[0].as_string(), f[1].as_string(), opt_text(f[2]),  opt_text(f[3]),
                   opt_text(f[4]),   opt_text(f[5]),   opt_text(f[6]),  opt_text(f[7]),
                   opt_text(f[8]),   opt_text(f[9]),   opt_text(f[10]), opt_text(f[11])};
}

void write_json(json::Writer& w, const Company& c) {
    w.begin_object();
    w.field("id", c.id);
    w.field("name", c.name);
    w.field("tax_code", c.tax_code);
    w.field("industry", c.industry);
    w.field("address", c.address);
    w.field("contact_person", c.contact_person);
    w.field("contact_phone", c.contact_phone);
    w.field("email", c.email);
    w.field("employee_count", c.employee_count);
    w.field("site_count", c.site_count);
    w.field("zel_manager", c.zel_manager);
    w.field("industry_pack", c.industry_pack);
    w.end_object();
}

Result<Company> save_company(const db::Db& db, Company company) {
    auto tx = db::Tx::begin(db);
    if (!tx) return tx.take_error();
    auto del = db::Stmt::prepare(db, "DELETE FROM company");
    if (!del) return del.take_error();
    KV_TRY(del->run());
    auto ins = db::Stmt::prepare(db,
                                 "INSERT INTO company (id, name, tax_code, industry, address, contact_person, "
                                 "contact_phone,\n            email, employee_count, site_count, zel_manager, "
                                 "industry_pack)\n         VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    if (!ins) return ins.take_error();
    ins->bind(1, company.id)
        .bind(2, company.name)
        .bind(3, company.tax_code)
        .bind(4, company.industry)
        .bind(5, company.address)
        .bind(6, company.contact_person)
        .bind(7, company.contact_phone)
        .bind(8, company.email)
        .bind(9, company.employee_count)
        .bind(10, company.site_count)
        .bind(11, company.zel_manager)
        .bind(12, company.industry_pack);
    KV_TRY(ins->run());
    KV_TRY(tx->commit());
    return company;
}

Result<std::optional<Company>> load_company(const db::Db& db) {
    auto stmt = db::Stmt::prepare(db,
                                  "SELECT id, name, tax_code, industry, address, contact_person, contact_phone,\n"
                                  "                email, employee_count, site_count, zel_manager, industry_pack FROM "
                                  "company LIMIT 1");
    if (!stmt) return stmt.take_error();
    auto row = stmt->step();
    if (!row) return row.take_error();
    if (!*row) return std::optional<Company>{};
    Company c;
    auto id = stmt->text(0);
    if (!id) return id.take_error();
    auto name = stmt->text(1);
    if (!name) return name.take_error();
    c.id = std::move(*id);
    c.name = std::move(*name);
    std::optional<std::string>* optional_fields[] = {&c.tax_code,       &c.industry,   &c.address,
                                                     &c.contact_person, &c.contact_phone, &c.email,
                                                     &c.employee_count, &c.site_count, &c.zel_manager,
                                                     &c.industry_pack};
    for (int i = 0; i < 10; ++i) {
        auto v = stmt->opt_text(i + 2);
        if (!v) return v.take_error();
        *optional_fields[i] = std::move(*v);
    }
    return std::optional<Company>(std::move(c));
}

}  // namespace kestrova::database
