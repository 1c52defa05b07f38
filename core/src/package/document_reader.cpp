#include "package/document_reader.h"

#include "json/describe.h"
#include "json/reader.h"

namespace kestrova::package {
namespace {

// The 1-based line and column of the byte at `index`.
json::Position position_of(std::string_view text, size_t index) {
    json::Position p{1, 0};
    size_t line_start = 0;
    for (size_t i = 0; i < index; ++i)
        if (text[i] == '\n') {
            ++p.line;
            line_start = i + 1;
        }
    p.column = static_cast<uint32_t>(index + 1 - line_start);
    return p;
}

// Where the first bracket deeper than the limit opens, outside strings.
std::optional<size_t> too_deep_at(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDocumentDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

Error fault_at(const std::string& what, json::Position at) { return error(what + json::at_position(at)); }

Error invalid_type_at(const json::Value& v, std::string_view expected) {
    return fault_at("invalid type: " + json::describe_unexpected(v) + ", expected " + std::string(expected),
                    v.position());
}

Result<DocumentReader> DocumentReader::parse(std::string_view text) {
    if (auto at = too_deep_at(text)) return fault_at("recursion limit exceeded", position_of(text, *at));
    KV_ASSIGN(auto root, json::parse(text));
    return DocumentReader(std::move(root), library::repeated_members(text));
}

Result<int64_t> DocumentReader::read_integer(const json::Value& v) {
    if (v.is_int()) return v.as_int();
    if (v.is_uint()) return fault_at("invalid value: integer `" + json::integer_text(v) + "`, expected i64", v.position());
    return invalid_type_at(v, "i64");
}

std::vector<const library::RepeatedMember*> DocumentReader::repeats_of(json::Position end) const {
    std::vector<const library::RepeatedMember*> out;
    for (const auto& r : repeats_)
        if (r.object_end.line == end.line && r.object_end.column == end.column) out.push_back(&r);
    return out;
}

}  // namespace kestrova::package
