#include "library/record_reader.h"

#include "json/describe.h"
#include "json/reader.h"

namespace kestrova::library {

RecordReader::RecordReader(std::string_view text, LeftOut left_out)
    : left_out_(left_out), positioned_(true), repeats_(repeated_members(text)) {}

Error RecordReader::fault(const std::string& what, json::Position at) const {
    return error(positioned_ ? what + json::at_position(at) : what);
}

Error RecordReader::invalid_type(const json::Value& v, std::string_view expected) const {
    return fault("invalid type: " + json::describe_unexpected(v) + ", expected " + std::string(expected), v.position());
}

Result<int64_t> RecordReader::read_integer(const json::Value& v) const {
    if (v.is_int()) return v.as_int();
    if (v.is_uint()) return fault("invalid value: integer `" + json::integer_text(v) + "`, expected i64", v.position());
    return invalid_type(v, "i64");
}

std::vector<const RepeatedMember*> RecordReader::repeats_of(json::Position end) const {
    std::vector<const RepeatedMember*> out;
    for (const auto& repeat : repeats_)
        if (repeat.object_end.line == end.line && repeat.object_end.column == end.column) out.push_back(&repeat);
    return out;
}

}  // namespace kestrova::library
