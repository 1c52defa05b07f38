#include "package/document_reader.h"

#include <optional>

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

Result<DocumentReader> DocumentReader::parse(std::string_view text) {
    if (auto at = too_deep_at(text)) return error("recursion limit exceeded" + json::at_position(position_of(text, *at)));
    KV_ASSIGN(auto root, json::parse(text));
    return DocumentReader(std::move(root), text);
}

}  // namespace kestrova::package
