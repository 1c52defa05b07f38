#pragma once
// Writes described records as JSON objects in field order: any record with a
// description gets write_json, so json::compact and json::indented take it.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/record.h"
#include "json/writer.h"

namespace kestrova::json {

template <record::Described S>
void write_json(Writer& w, const S& s);

inline void write_value(Writer& w, const std::string& s) { w.string(s); }
inline void write_value(Writer& w, bool b) { w.boolean(b); }
inline void write_value(Writer& w, int64_t n) { w.integer(n); }
inline void write_value(Writer& w, double d) { w.real(d); }
inline void write_value(Writer& w, const Value& v) { w.value(v); }

template <record::Enumerated E>
void write_value(Writer& w, E e) {
    w.string(record::choices_of<E>().name_of(e));
}

template <record::Described S>
void write_value(Writer& w, const S& s) {
    write_json(w, s);
}

template <class T>
void write_value(Writer& w, const std::optional<T>& v) {
    if (v) write_value(w, *v);
    else w.null();
}

template <class A, class B>
void write_value(Writer& w, const std::pair<A, B>& p) {
    w.begin_array();
    write_value(w, p.first);
    write_value(w, p.second);
    w.end_array();
}

inline void write_value(Writer& w, const std::vector<uint8_t>& bytes) {
    w.begin_array();
    for (uint8_t b : bytes) w.integer(b);
    w.end_array();
}

template <class T>
void write_value(Writer& w, const std::vector<T>& items) {
    w.begin_array();
    for (const auto& item : items) write_value(w, item);
    w.end_array();
}

template <class T>
bool is_absent(const T&) { return false; }
template <class T>
bool is_absent(const std::optional<T>& v) { return !v.has_value(); }

template <record::Described S>
void write_json(Writer& w, const S& s) {
    w.begin_object();
    record::for_each_field<S>([&](const auto& f, size_t) {
        if (f.presence == record::Presence::Omitted && is_absent(s.*(f.member))) return;
        w.key(f.key);
        write_value(w, s.*(f.member));
    });
    w.end_object();
}

// A list of records (or values) as one JSON array.
template <class T>
std::string compact_list(const std::vector<T>& items) {
    Writer w;
    write_value(w, items);
    return w.take();
}

}  // namespace kestrova::json
