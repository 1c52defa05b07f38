#include "base/entry_name.h"

namespace kestrova {

std::optional<std::vector<std::string>> entry_name_parts(std::string_view name) {
    auto is_separator = [](char c) { return c == '/' || c == '\\'; };
    if (name.empty() || is_separator(name.front())) return std::nullopt;
    std::vector<std::string> parts;
    bool first = true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !is_separator(name[end])) ++end;
        std::string_view part = name.substr(start, end - start);
        if (first && part.find(':') != std::string_view::npos) return std::nullopt;
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.emplace_back(part);
        first = false;
        start = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    return parts;
}

}  // namespace kestrova
