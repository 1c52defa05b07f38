#pragma once
// Reads JSON documents into described records: an object by member names (other keys
// skipped, a known member named twice refused) or an array of the members in
// declaration order. Reading a text words every fault with " at line L column C";
// converting a value held from an earlier read words it bare.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "json/value.h"
#include "library/repeated_members.h"

namespace kestrova::library {

template <class T>
inline constexpr bool is_optional_v = false;
template <class T>
inline constexpr bool is_optional_v<std::optional<T>> = true;
template <class T>
inline constexpr bool is_list_v = false;
template <class T>
inline constexpr bool is_list_v<std::vector<T>> = true;
template <class T>
inline constexpr bool is_map_v = false;
template <class T>
inline constexpr bool is_map_v<std::map<std::string, T>> = true;

// Which members a document may leave out.
enum class LeftOut {
    // Only members of an optional type, and only from the object form.
    OptionalTypes,
    // Members the description does not require; from the array form, trailing ones.
    AsDescribed,
};

class RecordReader {
public:
    // For a value held from an earlier read: bare faults, no repeat check.
    explicit RecordReader(LeftOut left_out) : left_out_(left_out) {}
    // For the text just parsed into the value about to be read.
    RecordReader(std::string_view text, LeftOut left_out);

    template <class T>
    Result<T> read(const json::Value& v) const {
        if constexpr (is_optional_v<T>) {
            if (v.is_null()) return T{};
            KV_ASSIGN(auto inner, read<typename T::value_type>(v));
            return T(std::move(inner));
        } else if constexpr (std::is_same_v<T, json::Value>) {
            return v;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return invalid_type(v, "a string");
            return v.as_string();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_bool()) return invalid_type(v, "a boolean");
            return v.as_bool();
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return read_integer(v);
        } else if constexpr (is_list_v<T>) {
            if (!v.is_array()) return invalid_type(v, "a sequence");
            T out;
            out.reserve(v.as_array().size());
            for (const auto& item : v.as_array()) {
                KV_ASSIGN(auto one, read<typename T::value_type>(item));
                out.push_back(std::move(one));
            }
            return out;
        } else if constexpr (is_map_v<T>) {
            if (!v.is_object()) return invalid_type(v, "a map");
            T out;
            for (const auto& [key, item] : v.as_object()) {
                KV_ASSIGN(auto one, read<typename T::mapped_type>(item));
                out.emplace(key, std::move(one));
            }
            return out;
        } else {
            return read_record<T>(v, "struct");
        }
    }

    // `word` names the kind of record in refusals: "struct" or "struct variant".
    template <record::Described S>
    Result<S> read_record(const json::Value& v, std::string_view word) const {
        constexpr auto d = record::description_of<S>();
        const std::string expected = std::string(word) + " " + std::string(d.name);
        if (v.is_array()) return read_from_array<S>(v, expected);
        if (!v.is_object()) return invalid_type(v, expected);
        return read_from_object<S>(v);
    }

    Error fault(const std::string& what, json::Position at) const;
    Error invalid_type(const json::Value& v, std::string_view expected) const;

private:
    Result<int64_t> read_integer(const json::Value& v) const;
    // Names of members repeated in the object that ends at `end`.
    std::vector<const RepeatedMember*> repeats_of(json::Position end) const;

    template <class T>
    bool may_leave_out(record::Presence presence) const {
        if (left_out_ == LeftOut::OptionalTypes) return is_optional_v<T>;
        return presence != record::Presence::Required;
    }

    template <record::Described S>
    Result<S> read_from_array(const json::Value& v, const std::string& expected) const {
        constexpr auto d = record::description_of<S>();
        const auto& items = v.as_array();
        if (items.size() > d.size) {
            if (positioned_) return fault("trailing characters", items[d.size].position());
            return error("invalid length " + std::to_string(items.size()) + ", expected fewer elements in array");
        }
        S out{};
        std::optional<Error> failed;
        record::for_each_field<S>([&](const auto& f, size_t i) {
            if (failed) return;
            if (i < items.size()) assign(out.*(f.member), items[i], failed);
            else if (left_out_ == LeftOut::OptionalTypes || f.presence == record::Presence::Required)
                failed = fault("invalid length " + std::to_string(items.size()) + ", expected " + expected + " with " +
                                   std::to_string(d.size) + " elements",
                               v.position());
        });
        if (failed) return std::move(*failed);
        return out;
    }

    template <record::Described S>
    Result<S> read_from_object(const json::Value& v) const {
        constexpr auto d = record::description_of<S>();
        // Present members and repeated names, met in the order of the text.
        struct Event {
            json::Position at;
            size_t field;
            const json::Value* value;  // none for a repeated name
        };
        std::vector<Event> events;
        std::vector<bool> present(d.size, false);
        const auto repeats = repeats_of(v.position());
        record::for_each_field<S>([&](const auto& f, size_t i) {
            const json::Value* member = v.find(std::string(f.key));
            if (member == nullptr) return;
            present[i] = true;
            events.push_back({member->position(), i, member});
            for (const auto* repeat : repeats)
                if (repeat->name == f.key) events.push_back({repeat->at, i, nullptr});
        });
        std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
        });
        S out{};
        std::optional<Error> failed;
        for (const auto& event : events) {
            record::for_each_field<S>([&](const auto& f, size_t i) {
                if (failed || i != event.field) return;
                if (event.value == nullptr) failed = fault("duplicate field `" + std::string(f.key) + "`", event.at);
                else assign(out.*(f.member), *event.value, failed);
            });
            if (failed) return std::move(*failed);
        }
        record::for_each_field<S>([&](const auto& f, size_t i) {
            using T = typename std::remove_cvref_t<decltype(f)>::Type;
            if (failed || present[i] || may_leave_out<T>(f.presence)) return;
            failed = fault("missing field `" + std::string(f.key) + "`", v.position());
        });
        if (failed) return std::move(*failed);
        return out;
    }

    template <class T>
    void assign(T& target, const json::Value& v, std::optional<Error>& failed) const {
        auto one = read<T>(v);
        if (one) target = std::move(*one);
        else failed = one.take_error();
    }

    LeftOut left_out_;
    bool positioned_ = false;
    std::vector<RepeatedMember> repeats_;
};

}  // namespace kestrova::library
