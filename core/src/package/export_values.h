#pragma once
// Stored records as generic JSON values, the form the package documents are built
// from: every field under its key, absent ones as null, members in byte-wise key
// order whatever the record's own order.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "assessment/response_row.h"
#include "assessment/session.h"
#include "assessment/session_stats.h"
#include "base/record.h"
#include "database/company.h"
#include "json/value.h"

namespace kestrova::package {

template <class T>
json::Value field_value(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return json::Value(v);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return json::Value(v);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!std::isfinite(v)) return json::Value(nullptr);
        return json::Value(v);
    } else {
        static_assert(std::is_same_v<T, std::optional<typename T::value_type>>, "no JSON value for this field type");
        if (!v) return json::Value(nullptr);
        return field_value(*v);
    }
}

// One object member per field of a described record.
template <record::Described S>
json::Value record_value(const S& s) {
    json::Object out;
    record::for_each_field<S>([&](const auto& f, size_t) { out[std::string(f.key)] = field_value(s.*(f.member)); });
    return json::Value(std::move(out));
}

json::Value session_json_value(const assessment::Session& session);
json::Value company_json_value(const database::Company& company);
json::Value session_stats_json_value(const assessment::SessionStats& stats);
json::Value json_string_value(std::string_view text);
// The answers in the order given, one object each.
json::Value response_row_to_value(const std::vector<assessment::ResponseRow>& rows);

}  // namespace kestrova::package
