#include "commands/args.h"

#include <limits>

#include "json/describe.h"

namespace kestrova::commands {
namespace {

using json::Value;

Error invalid_type(const Value& v, std::string_view expected) {
    return error("invalid type: " + describe_unexpected(v) + ", expected " + std::string(expected));
}

std::string record_expectation(const RecordSpec& spec) { return "struct " + std::string(spec.name); }

Result<Value> read_text(const Value& v) {
    if (!v.is_string()) return invalid_type(v, "a string");
    return v;
}

Result<Value> read_int(const Value& v) {
    if (v.is_int()) return v;
    if (v.is_uint()) return error("invalid value: integer `" + json::integer_text(v) + "`, expected i64");
    return invalid_type(v, "i64");
}

Result<Value> read_bool(const Value& v) {
    if (!v.is_bool()) return invalid_type(v, "a boolean");
    return v;
}

Result<Value> read_real(const Value& v) {
    if (!v.is_number()) return invalid_type(v, "f64");
    return Value(v.as_number());
}

Result<Value> read_text_list(const Value& v) {
    if (!v.is_array()) return invalid_type(v, "a sequence");
    for (const auto& item : v.as_array())
        if (!item.is_string()) return invalid_type(item, "a string");
    return v;
}

Result<Value> read_bytes(const Value& v) {
    if (!v.is_array()) return invalid_type(v, "a sequence");
    for (const auto& item : v.as_array()) {
        if (item.is_uint() || (item.is_int() && (item.as_int() < 0 || item.as_int() > 255)))
            return error("invalid value: integer `" + json::integer_text(item) + "`, expected u8");
        if (!item.is_int()) return invalid_type(item, "u8");
    }
    return v;
}

Result<Value> read_choice(const Value& v, std::span<const std::string_view> choices) {
    const std::string* name = nullptr;
    if (v.is_string()) {
        name = &v.as_string();
    } else if (v.is_object() && v.as_object().size() == 1 && v.as_object().begin()->second.is_null()) {
        name = &v.as_object().begin()->first;
    } else {
        return invalid_type(v, "string or map");
    }
    for (std::string_view choice : choices)
        if (*name == choice) return Value(*name);
    std::string expected;
    for (std::string_view choice : choices) expected += (expected.empty() ? "`" : ", `") + std::string(choice) + "`";
    return error("unknown variant `" + *name + "`, expected one of " + expected);
}

Result<Value> read_record_list(const Value& v, const RecordSpec& spec) {
    if (!v.is_array()) return invalid_type(v, "a sequence");
    json::Array out;
    for (const auto& item : v.as_array()) {
        auto r = read_record(item, spec);
        if (!r) return r;
        out.push_back(std::move(*r));
    }
    return Value(std::move(out));
}

Result<Value> read_present(const Value& v, const FieldSpec& field) {
    switch (field.kind) {
        case Kind::Text: return read_text(v);
        case Kind::Int: return read_int(v);
        case Kind::Bool: return read_bool(v);
        case Kind::Real: return read_real(v);
        case Kind::TextList: return read_text_list(v);
        case Kind::Bytes: return read_bytes(v);
        case Kind::Record: return read_record(v, *field.record);
        case Kind::RecordList: return read_record_list(v, *field.record);
        case Kind::Choice: return read_choice(v, field.choices);
    }
    return error("unknown field kind");
}

}  // namespace

Result<Value> read_field(const Value* v, const FieldSpec& field) {
    if (v == nullptr) {
        if (field.presence == Presence::Optional || field.presence == Presence::Omitted) return Value();
        if (field.presence == Presence::Defaulted) return Value(false);
        return error("missing field `" + std::string(field.key) + "`");
    }
    if (v->is_null() && (field.presence == Presence::Optional || field.presence == Presence::Omitted)) return Value();
    return read_present(*v, field);
}

Result<Value> read_record(const Value& v, const RecordSpec& spec) {
    const auto& fields = spec.fields;
    if (v.is_array()) {
        const auto& items = v.as_array();
        size_t required = fields.size();
        while (required > 0 && fields[required - 1].presence == Presence::Defaulted) --required;
        if (items.size() < required)
            return error("invalid length " + std::to_string(items.size()) + ", expected " + record_expectation(spec) +
                         " with " + std::to_string(fields.size()) + " elements");
        if (items.size() > fields.size())
            return error("invalid length " + std::to_string(items.size()) + ", expected fewer elements in array");
        json::Array out;
        for (size_t i = 0; i < fields.size(); ++i) {
            auto r = read_field(i < items.size() ? &items[i] : nullptr, fields[i]);
            if (!r) return r;
            out.push_back(std::move(*r));
        }
        return Value(std::move(out));
    }
    if (!v.is_object()) return invalid_type(v, record_expectation(spec));

    json::Array out(fields.size());
    std::vector<bool> seen(fields.size(), false);
    // Members in byte-wise key order, so the first wrong one in that order is reported.
    for (const auto& [key, member] : v.as_object()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].key != key) continue;
            auto r = read_field(&member, fields[i]);
            if (!r) return r;
            out[i] = std::move(*r);
            seen[i] = true;
            break;
        }
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (seen[i]) continue;
        auto r = read_field(nullptr, fields[i]);
        if (!r) return r;
        out[i] = std::move(*r);
    }
    return Value(std::move(out));
}

std::optional<std::string> Args::opt_text(size_t i) const { return commands::opt_text(at(i)); }
std::optional<bool> Args::opt_bool(size_t i) const { return commands::opt_bool(at(i)); }
std::optional<double> Args::opt_real(size_t i) const {
    if (at(i).is_null()) return std::nullopt;
    return at(i).as_number();
}

Result<Args> read_args(const Payload& payload, std::string_view command, const std::vector<FieldSpec>& specs) {
    auto refuse = [&](std::string_view key, const std::string& reason) {
        return error("invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + reason);
    };
    json::Array values;
    for (const auto& spec : specs) {
        if (std::holds_alternative<std::vector<uint8_t>>(payload))
            return refuse(spec.key, "command " + std::string(command) + " expected a value for key " +
                                        std::string(spec.key) + " but the IPC call used a bytes payload");
        const Value* v = std::get<Value>(payload).find(std::string(spec.key));
        if (v == nullptr && spec.presence == Presence::Required)
            return refuse(spec.key, "command " + std::string(command) + " missing required key " + std::string(spec.key));
        auto r = read_field(v, spec);
        if (!r) return refuse(spec.key, r.error_text());
        values.push_back(std::move(*r));
    }
    return Args(std::move(values));
}

std::optional<std::string> opt_text(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return v.as_string();
}

std::optional<int64_t> opt_int(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return v.as_int();
}

std::optional<bool> opt_bool(const Value& v) {
    if (v.is_null()) return std::nullopt;
    return v.as_bool();
}

std::vector<std::string> text_list(const Value& v) {
    std::vector<std::string> out;
    for (const auto& item : v.as_array()) out.push_back(item.as_string());
    return out;
}

std::vector<uint8_t> bytes(const Value& v) {
    std::vector<uint8_t> out;
    out.reserve(v.as_array().size());
    for (const auto& item : v.as_array()) out.push_back(static_cast<uint8_t>(item.as_int()));
    return out;
}

}  // namespace kestrova::commands
