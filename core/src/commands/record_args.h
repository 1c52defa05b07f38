#pragma once
// Argument forms of described records: the field specs derived from a record's
// description, and the record filled from the fields that read_record normalised.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/record.h"
#include "commands/args.h"

namespace kestrova::commands {

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

template <record::Described S>
const RecordSpec& record_spec();

template <record::Enumerated E>
std::span<const std::string_view> choice_names() {
    static constexpr auto names = [] {
        constexpr auto c = record::choices_of<E>();
        std::array<std::string_view, c.names.size()> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = c.names[i].second;
        return out;
    }();
    return names;
}

// The argument form of one value of type T under `key`.
template <class T>
FieldSpec field_spec(std::string_view key, record::Presence presence) {
    if constexpr (is_optional<T>::value) {
        return field_spec<typename T::value_type>(key, presence);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {key, Kind::Text, presence};
    } else if constexpr (std::is_same_v<T, bool>) {
        return {key, Kind::Bool, presence};
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return {key, Kind::Int, presence};
    } else if constexpr (std::is_same_v<T, double>) {
        return {key, Kind::Real, presence};
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        return {key, Kind::TextList, presence};
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        return {key, Kind::Bytes, presence};
    } else if constexpr (record::Enumerated<T>) {
        return {key, Kind::Choice, presence, nullptr, choice_names<T>()};
    } else if constexpr (record::Described<T>) {
        return {key, Kind::Record, presence, &record_spec<T>()};
    } else {
        static_assert(is_vector<T>::value && record::Described<typename T::value_type>, "no argument form for this type");
        return {key, Kind::RecordList, presence, &record_spec<typename T::value_type>()};
    }
}

template <record::Described S>
const RecordSpec& record_spec() {
    static const RecordSpec spec = [] {
        RecordSpec out{record::description_of<S>().name, {}};
        record::for_each_field<S>([&](const auto& f, size_t) {
            using T = typename std::remove_cvref_t<decltype(f)>::Type;
            out.fields.push_back(field_spec<T>(f.key, f.presence));
        });
        return out;
    }();
    return spec;
}

// A command argument holding one record.
template <record::Described S>
FieldSpec record_arg(std::string_view key, record::Presence presence = record::Presence::Required) {
    return field_spec<S>(key, presence);
}

template <record::Described S>
S record_from(const json::Array& fields);

template <class T>
T value_from(const json::Value& v) {
    if constexpr (is_optional<T>::value) {
        if (v.is_null()) return std::nullopt;
        return value_from<typename T::value_type>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.as_string();
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.as_bool();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return v.as_int();
    } else if constexpr (std::is_same_v<T, double>) {
        return v.as_number();
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        return text_list(v);
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        return bytes(v);
    } else if constexpr (record::Enumerated<T>) {
        return *record::choices_of<T>().value_of(v.as_string());
    } else if constexpr (record::Described<T>) {
        return record_from<T>(v.as_array());
    } else {
        T out;
        for (const auto& item : v.as_array()) out.push_back(value_from<typename T::value_type>(item));
        return out;
    }
}

// The record from the fields, in declared order, that read_record gave.
template <record::Described S>
S record_from(const json::Array& fields) {
    S out{};
    record::for_each_field<S>([&](const auto& f, size_t i) {
        using T = typename std::remove_cvref_t<decltype(f)>::Type;
        out.*(f.member) = value_from<T>(fields[i]);
    });
    return out;
}

// The record argument at position i of a call.
template <record::Described S>
S record_arg_value(const Args& args, size_t i) {
    return record_from<S>(args.record(i));
}

}  // namespace kestrova::commands
