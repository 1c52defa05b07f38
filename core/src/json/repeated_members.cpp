#include "json/repeated_members.h"

#include <algorithm>

#include "json/reader.h"

namespace kestrova::json {
namespace {

struct Frame {
    bool is_object;
    bool expecting_key;
    std::vector<std::string> names;
    // Repeats found in this object, completed with its end when it closes.
    std::vector<RepeatedMember> repeats;
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    std::vector<RepeatedMember> run() {
        std::vector<RepeatedMember> out;
        std::vector<Frame> stack;
        for (i_ = 0; i_ < s_.size(); ++i_) {
            char c = s_[i_];
            switch (c) {
                case '\n':
                    ++line_;
                    line_start_ = i_ + 1;
                    break;
                case '{':
                    stack.push_back(Frame{true, true, {}, {}});
                    break;
                case '[':
                    stack.push_back(Frame{false, false, {}, {}});
                    break;
                case '}':
                case ']': {
                    Frame done = std::move(stack.back());
                    stack.pop_back();
                    for (auto& r : done.repeats) {
                        r.object_end = here();
                        out.push_back(std::move(r));
                    }
                    break;
                }
                case ',':
                    if (!stack.empty() && stack.back().is_object) stack.back().expecting_key = true;
                    break;
                case '"': {
                    size_t start = i_;
                    skip_string();
                    if (stack.empty() || !stack.back().is_object || !stack.back().expecting_key) break;
                    Frame& f = stack.back();
                    f.expecting_key = false;
                    std::string name = decode(s_.substr(start, i_ - start + 1));
                    if (std::find(f.names.begin(), f.names.end(), name) != f.names.end())
                        f.repeats.push_back(RepeatedMember{{}, name, here()});
                    else
                        f.names.push_back(std::move(name));
                    break;
                }
                default:
                    break;
            }
        }
        std::sort(out.begin(), out.end(), [](const RepeatedMember& a, const RepeatedMember& b) { return a.at < b.at; });
        return out;
    }

private:
    // Leaves i_ on the closing quote.
    void skip_string() {
        for (++i_; i_ < s_.size() && s_[i_] != '"'; ++i_)
            if (s_[i_] == '\\') ++i_;
    }
    Position here() const { return {line_, static_cast<uint32_t>(i_ - line_start_ + 1)}; }
    // A quoted name as the reader reads it; escapes are rare, so only they go through the reader.
    static std::string decode(std::string_view quoted) {
        if (quoted.find('\\') == std::string_view::npos) return std::string(quoted.substr(1, quoted.size() - 2));
        auto v = parse(quoted);
        return v && v->is_string() ? v->as_string() : std::string(quoted);
    }

    std::string_view s_;
    size_t i_ = 0;
    uint32_t line_ = 1;
    size_t line_start_ = 0;
};

}  // namespace

std::vector<RepeatedMember> repeated_members(std::string_view text) { return Scanner(text).run(); }

}  // namespace kestrova::json
