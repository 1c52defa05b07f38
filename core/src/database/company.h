#pragma once
// The company profile: the single row of table `company`.
#include <optional>
#include <string>

#include "commands/args.h"
#include "database/sqlite.h"
#include "json/writer.h"

namespace kestrova::database {

struct Company {
    std::string id;
    std::string name;
    std::optional<std::string> tax_code;
    std::optional<std::string> industry;
    std::optional<std::string> address;
    std::optional<std::string> contact_person;
    std::optional<std::string> contact_phone;
    std::optional<std::string> email;
    std::optional<std::string> employee_count;
    std::optional<std::string> site_count;
    std::optional<std::string> zel_manager;
    std::optional<std::string> industry_pack;
};

// The argument form: 12 fields, `id` and `name` required, all text.
const commands::RecordSpec& company_spec();
Company company_from_fields(const json::Array& fields);
void write_json(json::Writer& w, const Company& c);

// Replaces the stored profile, in one transaction so a failed insert keeps the old one.
Result<Company> save_company(const db::Db& db, Company company);
Result<std::optional<Company>> load_company(const db::Db& db);

}  // namespace kestrova::database
