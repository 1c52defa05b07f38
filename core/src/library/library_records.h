#pragma once
// The records through which libraries, modules, requirements and regulations
// leave the store, with their reply forms.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/writer.h"
#include "library/catalog.h"

namespace kestrova::library {

struct LibraryRow {
    std::string id;
    std::string lib_type;
    std::string name;
    std::optional<std::string> parent_library_id;
    std::optional<std::string> version_label;
    std::optional<std::string> site_label;
    std::optional<std::string> description;
    bool is_locked = false;
    std::string created_at;
    // The library's live requirements.
    int64_t requirement_count = 0;
};

struct LibraryModule {
    std::string id;
    std::string library_id;
    std::string code;
    std::string name_vi;
    std::optional<std::string> name_en;
    std::optional<std::string> sheet_name;
    int64_t sort_order = 0;
};

struct Requirement {
    std::string id;
    std::string library_id;
    std::optional<std::string> module_id;
    std::string stable_key;
    std::optional<std::string> parent_requirement_id;
    std::string title_vi;
    std::string category_code;
    std::optional<std::string> sheet_name;
    std::optional<std::string> section_type;
    std::optional<int64_t> sequence_no;
    std::optional<std::string> applicable_to;
    std::optional<std::string> frequency;
    std::vector<std::string> legal_references;
    std::optional<LegalCitation> legal_citation;
    std::optional<std::string> form_template;
    std::optional<std::string> recipient;
    std::optional<std::string> retention;
    std::optional<std::string> notes;
    std::optional<int64_t> weight;
    std::optional<std::string> risk_category;
    std::optional<std::string> sop_ref;
    bool is_custom = false;
    bool is_deleted = false;
    bool is_locked = false;
    int64_t sort_order = 0;
};

struct Regulation {
    std::string id;
    std::string doc_code;
    std::optional<std::string> name_vi;
    std::string status;
};

void write_json(json::Writer& w, const LibraryRow& r);
void write_json(json::Writer& w, const LibraryModule& m);
void write_json(json::Writer& w, const Requirement& r);
void write_json(json::Writer& w, const Regulation& r);

// A list of records as one JSON array.
template <typename T>
std::string compact_list(const std::vector<T>& items) {
    json::Writer w;
    w.begin_array();
    for (const auto& item : items) write_json(w, item);
    w.end_array();
    return w.take();
}

}  // namespace kestrova::library
