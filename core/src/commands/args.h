#pragma once
// Reading command arguments and record arguments from JSON, with the refusal
// texts callers see ("missing field `name`", "invalid type: integer `5`, expected a string").
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/describe.h"
#include "json/value.h"
#include "base/record.h"
#include "base/result.h"

namespace kestrova::commands {

// Choice: one of a fixed set of names, sent as the name or as a map {name: null}.
enum class Kind { Text, Int, Bool, Real, TextList, Bytes, Record, RecordList, Choice };
using record::Presence;

struct RecordSpec;

struct FieldSpec {
    std::string_view key;
    Kind kind;
    Presence presence = Presence::Required;
    const RecordSpec* record = nullptr;
    std::span<const std::string_view> choices = {};
};

struct RecordSpec {
    std::string_view name;
    std::vector<FieldSpec> fields;
};

// Reads one value by its field's rules. The result is normalised: null for none,
// a record as an array of its fields in declaration order.
Result<json::Value> read_field(const json::Value* v, const FieldSpec& field);
Result<json::Value> read_record(const json::Value& v, const RecordSpec& spec);

using json::describe_unexpected;

// What a command call carries: a JSON object of arguments, or raw bytes.
using Payload = std::variant<json::Value, std::vector<uint8_t>>;

// The arguments of one call, in declared order, normalised as read_field gives them.
class Args {
public:
    explicit Args(json::Array values) : values_(std::move(values)) {}
    const json::Value& at(size_t i) const { return values_.at(i); }
    const std::string& text(size_t i) const { return at(i).as_string(); }
    std::optional<std::string> opt_text(size_t i) const;
    int64_t integer(size_t i) const { return at(i).as_int(); }
    bool boolean(size_t i) const { return at(i).as_bool(); }
    std::optional<bool> opt_bool(size_t i) const;
    std::optional<double> opt_real(size_t i) const;
    const json::Array& record(size_t i) const { return at(i).as_array(); }

private:
    json::Array values_;
};

// Reads a command's arguments; a refusal is the complete text the caller sees:
// "invalid args `key` for command `name`: reason".
Result<Args> read_args(const Payload& payload, std::string_view command, const std::vector<FieldSpec>& specs);

// Field readers over a normalised record.
std::optional<std::string> opt_text(const json::Value& v);
std::optional<int64_t> opt_int(const json::Value& v);
std::optional<bool> opt_bool(const json::Value& v);
std::vector<std::string> text_list(const json::Value& v);
std::vector<uint8_t> bytes(const json::Value& v);

}  // namespace kestrova::commands
