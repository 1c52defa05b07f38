#include "pack/pack_manifest.h"

#include "json/reader.h"
#include "json/writer.h"
#include "library/member_reader.h"

namespace kestrova::pack {
namespace {

using library::MemberReader;
using library::MemberSpec;
using Repeats = std::vector<library::RepeatedMember>;

constexpr MemberSpec kManifestMembers[]{{"format"},    {"version_label"}, {"pack_type", true},
                                        {"issued_at"}, {"signature"},     {"changelog", true}};
constexpr MemberSpec kItemMembers[]{{"itemType"}, {"stableKey"}, {"docCode"}, {"summaryVi"}, {"detailVi"}};

Result<PackChangelogItem> read_item(const Repeats& repeats, const json::Value& v, std::string_view record) {
    auto f = MemberReader::of(repeats, v, record, kItemMembers);
    if (!f) return f.take_error();
    PackChangelogItem item;
    KV_READ(item.item_type, f->opt_text(0));
    KV_READ(item.stable_key, f->opt_text(1));
    KV_READ(item.doc_code, f->opt_text(2));
    KV_READ(item.summary_vi, f->text(3));
    KV_READ(item.detail_vi, f->opt_text(4));
    return item;
}

Result<std::vector<PackChangelogItem>> read_items(const Repeats& repeats, const json::Array& items,
                                                  std::string_view record) {
    std::vector<PackChangelogItem> out;
    out.reserve(items.size());
    for (const auto& v : items) {
        auto item = read_item(repeats, v, record);
        if (!item) return item.take_error();
        out.push_back(std::move(*item));
    }
    return out;
}

void write_item(json::Writer& w, const PackChangelogItem& item) {
    w.begin_object();
    w.field("itemType", item.item_type);
    w.field("stableKey", item.stable_key);
    w.field("docCode", item.doc_code);
    w.field("summaryVi", item.summary_vi);
    w.field("detailVi", item.detail_vi);
    w.end_object();
}

}  // namespace

Result<PackManifest> parse_pack_manifest(std::string_view text) {
    auto v = json::parse(text);
    if (!v) return v.take_error();
    Repeats repeats = library::repeated_members(text);
    auto f = MemberReader::of(repeats, *v, "PackManifest", kManifestMembers);
    if (!f) return f.take_error();
    PackManifest m;
    KV_READ(m.format, f->text(0));
    KV_READ(m.version_label, f->text(1));
    KV_READ(m.pack_type, f->text_or_empty(2));
    KV_READ(m.issued_at, f->text(3));
    KV_READ(m.signature, f->opt_text(4));
    auto changelog = f->list(5);
    if (!changelog) return changelog.take_error();
    if (*changelog) KV_READ(m.changelog, read_items(repeats, **changelog, "PackChangelogItem"));
    return m;
}

Result<std::vector<PackChangelogItem>> parse_changelog_json(std::string_view text) {
    auto v = json::parse(text);
    if (!v) return v.take_error();
    if (!v->is_array()) return library::invalid_type_at(*v, "a sequence");
    return read_items(library::repeated_members(text), v->as_array(), "ManifestChangelogItem");
}

std::string signed_text(const PackManifest& m) {
    json::Object signed_members{{"format", m.format},
                                {"issued_at", m.issued_at},
                                {"pack_type", m.pack_type},
                                {"version_label", m.version_label}};
    return json::to_compact(json::Value(std::move(signed_members)));
}

std::string pack_manifest_json(const PackManifest& m) {
    json::Writer w(json::Writer::Style::Indented);
    w.begin_object();
    w.field("format", m.format);
    w.field("version_label", m.version_label);
    w.field("pack_type", m.pack_type);
    w.field("issued_at", m.issued_at);
    if (m.signature) w.field("signature", *m.signature);
    w.key("changelog");
    w.begin_array();
    for (const auto& item : m.changelog) write_item(w, item);
    w.end_array();
    w.end_object();
    return w.take();
}

}  // namespace kestrova::pack
