#pragma once
// Writes JSON compactly (replies) or with a two-space indent (files). Records
// write their members in field order; generic values in byte-wise key order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"

namespace kestrova::json {

class Writer {
public:
    enum class Style { Compact, Indented };
    explicit Writer(Style style = Style::Compact) : style_(style) {}

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    void key(std::string_view k);

    void null();
    void boolean(bool b);
    void integer(int64_t n);
    void count(uint64_t n);
    void real(double d);
    void string(std::string_view s);
    void value(const Value& v);
    // Inserts already-written JSON text as one value.
    void raw(std::string_view json_text);

    // One member "key": value; an absent optional is written as null.
    void field(std::string_view k, std::string_view s) { key(k); string(s); }
    void field(std::string_view k, const std::string& s) { key(k); string(s); }
    void field(std::string_view k, const char* s) { key(k); string(s); }
    void field(std::string_view k, const std::optional<std::string>& s);
    void field(std::string_view k, bool b) { key(k); boolean(b); }
    void field(std::string_view k, int64_t n) { key(k); integer(n); }
    void field(std::string_view k, int n) { key(k); integer(n); }
    void field(std::string_view k, const std::optional<int64_t>& n);
    void field(std::string_view k, double d) { key(k); real(d); }
    void field(std::string_view k, const std::optional<double>& d);
    void field(std::string_view k, const std::vector<std::string>& list);

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void before_value();
    void newline_indent();
    void close(char bracket);

    Style style_;
    std::string out_;
    // One entry per open container: whether it has a member yet.
    std::vector<bool> has_member_;
    bool after_key_ = false;
};

// Shortest form that reads back to the same double, always with a fraction
// or an exponent ("100.0", "1e16"); not finite gives "null".
std::string format_real(double d);
// The same digits, written out without an exponent ("100.0", "0.0000001").
std::string format_real_plain(double d);
void append_escaped(std::string& out, std::string_view s);

std::string to_compact(const Value& v);
std::string to_indented(const Value& v);

// Writes a record (anything with a write_json(Writer&, const T&) overload).
template <typename T>
std::string compact(const T& record) {
    Writer w;
    write_json(w, record);
    return w.take();
}
template <typename T>
std::string indented(const T& record) {
    Writer w(Writer::Style::Indented);
    write_json(w, record);
    return w.take();
}

}  // namespace kestrova::json
