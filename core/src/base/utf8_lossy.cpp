#include "base/utf8_lossy.h"

namespace kestrova {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool continuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// The length of the sequence a lead byte starts and the range of its second byte;
// length 0 for a byte that starts none.
struct Lead {
    int length;
    unsigned char low, high;
};

Lead lead(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    return {0, 0, 0};
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        Lead l = lead(b);
        if (l.length == 0) {
            out.append(kReplacement);
            ++i;
            continue;
        }
        // How many bytes from i belong to a valid, possibly cut short, sequence.
        std::size_t good = 1;
        if (i + 1 < bytes.size()) {
            auto second = static_cast<unsigned char>(bytes[i + 1]);
            if (second >= l.low && second <= l.high) {
                good = 2;
                while (good < static_cast<std::size_t>(l.length) && i + good < bytes.size() &&
                       continuation(static_cast<unsigned char>(bytes[i + good])))
                    ++good;
            }
        }
        if (good == static_cast<std::size_t>(l.length)) out.append(bytes.substr(i, good));
        else out.append(kReplacement);
        i += good;
    }
    return out;
}

}  // namespace kestrova
