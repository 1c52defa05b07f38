#include "package/export_values.h"

namespace kestrova::package {

json::Value session_json_value(const assessment::Session& session) { return record_value(session); }

json::Value company_json_value(const database::Company& company) { return record_value(company); }

json::Value session_stats_json_value(const assessment::SessionStats& stats) { return record_value(stats); }

json::Value json_string_value(std::string_view text) { return json::Value(std::string(text)); }

json::Value response_row_to_value(const std::vector<assessment::ResponseRow>& rows) {
    json::Array out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(record_value(row));
    return json::Value(std::move(out));
}

}  // namespace kestrova::package
