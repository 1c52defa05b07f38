#include "library/library_records.h"

#include "library/catalog_writer.h"

namespace kestrova::library {

void write_json(json::Writer& w, const LibraryRow& r) {
    w.begin_object();
    w.field("id", r.id);
    w.field("lib_type", r.lib_type);
    w.field("name", r.name);
    w.field("parent_library_id", r.parent_library_id);
    w.field("version_label", r.version_label);
    w.field("site_label", r.site_label);
    w.field("description", r.description);
    w.field("is_locked", r.is_locked);
    w.field("created_at", r.created_at);
    w.field("requirement_count", r.requirement_count);
    w.end_object();
}

void write_json(json::Writer& w, const LibraryModule& m) {
    w.begin_object();
    w.field("id", m.id);
    w.field("library_id", m.library_id);
    w.field("code", m.code);
    w.field("name_vi", m.name_vi);
    w.field("name_en", m.name_en);
    w.field("sheet_name", m.sheet_name);
    w.field("sort_order", m.sort_order);
    w.end_object();
}

void write_json(json::Writer& w, const Requirement& r) {
    w.begin_object();
    w.field("id", r.id);
    w.field("library_id", r.library_id);
    w.field("module_id", r.module_id);
    w.field("stable_key", r.stable_key);
    w.field("parent_requirement_id", r.parent_requirement_id);
    w.field("title_vi", r.title_vi);
    w.field("category_code", r.category_code);
    w.field("sheet_name", r.sheet_name);
    w.field("section_type", r.section_type);
    w.field("sequence_no", r.sequence_no);
    w.field("applicable_to", r.applicable_to);
    w.field("frequency", r.frequency);
    w.field("legal_references", r.legal_references);
    w.key("legal_citation");
    if (r.legal_citation)
        write_json(w, *r.legal_citation);
    else
        w.null();
    w.field("form_template", r.form_template);
    w.field("recipient", r.recipient);
    w.field("retention", r.retention);
    w.field("notes", r.notes);
    w.field("weight", r.weight);
    w.field("risk_category", r.risk_category);
    w.field("sop_ref", r.sop_ref);
    w.field("is_custom", r.is_custom);
    w.field("is_deleted", r.is_deleted);
    w.field("is_locked", r.is_locked);
    w.field("sort_order", r.sort_order);
    w.end_object();
}

void write_json(json::Writer& w, const Regulation& r) {
    w.begin_object();
    w.field("id", r.id);
    w.field("doc_code", r.doc_code);
    w.field("name_vi", r.name_vi);
    w.field("status", r.status);
    w.end_object();
}

}  // namespace kestrova::library
