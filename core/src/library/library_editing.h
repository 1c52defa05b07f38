#pragma once
// Editing company libraries in place. Library-level edits refuse any library
// that is not a COMPANY library; a requirement edit refuses a locked requirement.
#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"
#include "library/edit_inputs.h"
#include "library/library_records.h"

namespace kestrova::library {

Result<LibraryModule> add_library_module(const db::Db& db, const Services& services, const AddModuleInput& input);
Result<Requirement> add_custom_requirement(const db::Db& db, const Services& services,
                                           const CustomRequirementInput& input);
Result<Requirement> update_requirement(const db::Db& db, const UpdateRequirementInput& input);
// Positions from 1 in list order, written to sort_order and sequence_no; all or nothing.
Status reorder_requirements(const db::Db& db, const ReorderInput& input);
Result<LibraryRow> update_library_meta(const db::Db& db, const UpdateLibraryMetaInput& input);

// One more than the number a MAX query over the library's rows gives (its one
// parameter is the library id); a failed read counts as 0.
int64_t next_after_max(const db::Db& db, const char* sql, std::string_view library_id);

// The library when it exists and is a COMPANY library; otherwise
// "Không tìm thấy thư viện." or `refusal`.
Result<LibraryRow> company_library(const db::Db& db, std::string_view library_id, const char* refusal);

}  // namespace kestrova::library
