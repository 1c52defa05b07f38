#pragma once
// Reads the JSON documents of an imported archive into described records: an
// object by member names (other keys skipped, a member named twice refused) or an
// array of the members in declaration order. Faults are reported in the order the
// text meets them, each with " at line L column C".
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/record.h"
#include "base/result.h"
#include "json/value.h"
#include "library/repeated_members.h"

namespace kestrova::package {

// Documents nest at most this many levels deep.
inline constexpr int kMaxDocumentDepth = 127;

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;
template <class T>
inline constexpr bool is_list = false;
template <class T>
inline constexpr bool is_list<std::vector<T>> = true;

Error fault_at(const std::string& what, json::Position at);
// "invalid type: {what was sent}, expected {expected}" at the value.
Error invalid_type_at(const json::Value& v, std::string_view expected);

class DocumentReader {
public:
    static Result<DocumentReader> parse(std::string_view text);

    template <class T>
    Result<T> read() const {
        return read_value<T>(root_);
    }

private:
    DocumentReader(json::Value root, std::vector<library::RepeatedMember> repeats)
        : root_(std::move(root)), repeats_(std::move(repeats)) {}

    static Result<int64_t> read_integer(const json::Value& v);
    // The repeated members of the object that ends at `end`.
    std::vector<const library::RepeatedMember*> repeats_of(json::Position end) const;

    template <class T>
    Result<T> read_value(const json::Value& v) const {
        if constexpr (is_optional<T>) {
            if (v.is_null()) return T{};
            auto inner = read_value<typename T::value_type>(v);
            if (!inner) return inner.take_error();
            return T(std::move(*inner));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return invalid_type_at(v, "a string");
            return v.as_string();
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return read_integer(v);
        } else if constexpr (is_list<T>) {
            if (!v.is_array()) return invalid_type_at(v, "a sequence");
            T out;
            out.reserve(v.as_array().size());
            for (const auto& item : v.as_array()) {
                auto read = read_value<typename T::value_type>(item);
                if (!read) return read.take_error();
                out.push_back(std::move(*read));
            }
            return out;
        } else {
            return read_record<T>(v);
        }
    }

    template <record::Described S>
    Result<S> read_record(const json::Value& v) const {
        constexpr auto d = record::description_of<S>();
        const std::string expected = "struct " + std::string(d.name);
        S out{};
        std::optional<Error> failed;
        if (v.is_array()) {
            const auto& items = v.as_array();
            if (items.size() > d.size) return fault_at("trailing characters", items[d.size].position());
            if (items.size() < d.size)
                return fault_at("invalid length " + std::to_string(items.size()) + ", expected " + expected + " with " +
                                    std::to_string(d.size) + " elements",
                                v.position());
            record::for_each_field<S>([&](const auto& f, size_t i) {
                if (!failed) assign(out.*(f.member), items[i], failed);
            });
            if (failed) return std::move(*failed);
            return out;
        }
        if (!v.is_object()) return invalid_type_at(v, expected);

        // Present members and repeated names, in the order the text has them.
        struct Event {
            json::Position at;
            size_t field;
            const json::Value* value;  // none for a repeated name
        };
        std::vector<Event> events;
        std::vector<bool> present(d.size, false);
        record::for_each_field<S>([&](const auto& f, size_t i) {
            const json::Value* member = v.find(std::string(f.key));
            if (member == nullptr) return;
            present[i] = true;
            events.push_back({member->position(), i, member});
            for (const auto* repeat : repeats_of(v.position()))
                if (repeat->name == f.key) events.push_back({repeat->at, i, nullptr});
        });
        std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
        });
        for (const auto& event : events) {
            record::for_each_field<S>([&](const auto& f, size_t i) {
                if (failed || i != event.field) return;
                if (event.value == nullptr) failed = fault_at("duplicate field `" + std::string(f.key) + "`", event.at);
                else assign(out.*(f.member), *event.value, failed);
            });
            if (failed) return std::move(*failed);
        }
        record::for_each_field<S>([&](const auto& f, size_t i) {
            using T = typename std::remove_cvref_t<decltype(f)>::Type;
            if (failed || present[i] || is_optional<T>) return;
            failed = fault_at("missing field `" + std::string(f.key) + "`", v.position());
        });
        if (failed) return std::move(*failed);
        return out;
    }

    template <class T>
    void assign(T& target, const json::Value& v, std::optional<Error>& failed) const {
        auto read = read_value<T>(v);
        if (read) target = std::move(*read);
        else failed = read.take_error();
    }

    json::Value root_;
    std::vector<library::RepeatedMember> repeats_;
};

}  // namespace kestrova::package
