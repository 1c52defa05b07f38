#pragma once
// Writing catalog documents: members in table order, absent optionals as null.
#include "json/writer.h"
#include "library/catalog.h"

namespace kestrova::library {

void write_json(json::Writer& w, const LegalCitation& c);
// A list of texts as one compact JSON array.
std::string compact_text_list(const std::vector<std::string>& items);
void write_json(json::Writer& w, const ReportCatalog& doc);

}  // namespace kestrova::library
