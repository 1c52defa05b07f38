#pragma once
// Reading catalog documents and the two JSON text columns of a stored requirement.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "library/catalog.h"

namespace kestrova::library {

// Strict reading: required members present and not null, exact types, unknown
// members skipped; a refusal names the fault and its line and column.
Result<ReportCatalog> parse_report_catalog(std::string_view text);

// An absent or unreadable text gives an empty list.
std::vector<std::string> parse_string_list_json(const std::optional<std::string>& text);
// An absent or unreadable text gives none.
std::optional<LegalCitation> parse_legal_citation_json(const std::optional<std::string>& text);

}  // namespace kestrova::library
