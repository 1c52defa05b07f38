#include "pack/version_order.h"

#include <algorithm>

namespace kestrova::pack {
namespace {

bool is_number(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int sign(int n) { return (n > 0) - (n < 0); }

// Digits of any length, leading zeros ignored.
int compare_numbers(std::string_view a, std::string_view b) {
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

int compare_segments(std::string_view a, std::string_view b) {
    if (is_number(a) && is_number(b)) return compare_numbers(a, b);
    return sign(a.compare(b));
}

// The segment before the next dot, taken off the front of `rest`.
std::string_view next_segment(std::string_view& rest) {
    size_t dot = rest.find('.');
    std::string_view segment = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    return segment;
}

}  // namespace

int compare_versions(std::string_view a, std::string_view b) {
    while (true) {
        bool a_last = a.find('.') == std::string_view::npos;
        bool b_last = b.find('.') == std::string_view::npos;
        int c = compare_segments(next_segment(a), next_segment(b));
        if (c != 0) return c;
        if (a_last || b_last) return a_last == b_last ? 0 : (a_last ? -1 : 1);
    }
}

}  // namespace kestrova::pack
