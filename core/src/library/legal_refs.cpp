#include "library/legal_refs.h"

#include <initializer_list>

#include "library/unicode_case.h"

namespace kestrova::library {
namespace {

bool contains_any(const std::string& text, std::initializer_list<std::string_view> patterns) {
    for (auto p : patterns)
        if (text.find(p) != std::string::npos) return true;
    return false;
}

}  // namespace

bool is_decree06_citation(std::string_view text) {
    std::string lower = to_lower(text);
    std::string compact = remove_unicode_space(lower);
    if (contains_any(compact, {"06/2021/nđ-cp", "06/2021/nd-cp", "06-2021/nđ-cp", "06:2021/nđ-cp"})) return true;
    if (contains_any(lower, {"nghị định 06", "nghị định06", "nđ 06/2021", "nđ06/2021", "phụ lục iii, nđ 06",
                             "phụ lục iii,nđ 06", "decree no. 06/2021", "decree no 06/2021", "circular no. 06/2021"}))
        return true;
    return contains_any(lower, {"nđ 06", "nđ06"}) && contains_any(lower, {"2021", "/21"});
}

std::vector<std::string> drop_decree06_references(const std::vector<std::string>& refs) {
    std::vector<std::string> kept;
    for (const auto& r : refs)
        if (!is_decree06_citation(r)) kept.push_back(r);
    return kept;
}

std::string normalize_ref_code(std::string_view text) {
    std::string word(first_word(trim_unicode_space(text)));
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    size_t start = word.find_first_not_of(";,");
    if (start == std::string::npos) return "";
    size_t end = word.find_last_not_of(";,");
    return word.substr(start, end - start + 1);
}

std::string reference_link_code(std::string_view text) {
    size_t cut = text.find_first_of("(,\n");
    return std::string(trim_unicode_space(text.substr(0, cut == std::string_view::npos ? text.size() : cut)));
}

}  // namespace kestrova::library
