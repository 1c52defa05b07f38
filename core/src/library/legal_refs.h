#pragma once
// Helpers on legal-reference texts, shared by library building and requirement resources.
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::library {

// True when the text cites Decree 06/2021/NĐ-CP.
bool is_decree06_citation(std::string_view text);

// The texts that do not cite Decree 06/2021, in their order.
std::vector<std::string> drop_decree06_references(const std::vector<std::string>& refs);

// The normalised document code of a reference: its first word, ASCII letters in
// upper case, ";" and "," trimmed from both ends ("  39/2016/nđ-cp; x" gives "39/2016/Nđ-CP").
std::string normalize_ref_code(std::string_view text);

// The code a reference links to: the text before its first "(", "," or line feed, trimmed.
std::string reference_link_code(std::string_view text);

}  // namespace kestrova::library
