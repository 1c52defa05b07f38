#include "templates/template_record.h"

#include "library/column_reader.h"

namespace kestrova::templates {

void write_json(json::Writer& w, const Template& t) {
    w.begin_object();
    w.field("id", t.id);
    w.field("code", t.code);
    w.field("name_vi", t.name_vi);
    w.field("name_en", t.name_en);
    w.field("category", t.category);
    w.field("description", t.description);
    w.field("template_level", t.template_level);
    w.field("template_type", t.template_type);
    w.field("language", t.language);
    w.field("version_label", t.version_label);
    w.field("file_path", t.file_path);
    w.field("library_id", t.library_id);
    w.field("replaces_code", t.replaces_code);
    w.field("sort_order", t.sort_order);
    w.field("updated_at", t.updated_at);
    w.end_object();
}

std::string template_columns(std::string_view sort_order) {
    return "t.id, t.code, t.name_vi, t.name_en, t.category, t.description, t.template_level, t.template_type, "
           "t.language, t.version_label, t.file_path, t.library_id, t.replaces_code, " +
           std::string(sort_order) + ", t.updated_at";
}

Result<Template> read_template_row(const db::Stmt& stmt) {
    library::ColumnReader c(stmt);
    Template t{c.text(), c.text(), c.text(), c.opt_text(), c.text(),     c.opt_text(), c.text(), c.text(),
               c.text(), c.text(), c.text(), c.opt_text(), c.opt_text(), c.integer(),  c.text()};
    KV_TRY(c.status());
    return t;
}

}  // namespace kestrova::templates
