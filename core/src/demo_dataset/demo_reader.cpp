#include "demo_dataset/demo_reader.h"

#include "json/describe.h"
#include "json/reader.h"

namespace kestrova::demo_dataset {

DemoReader::DemoReader(std::string_view text) : positioned_(true), repeats_(library::repeated_members(text)) {}

Error DemoReader::fault(const std::string& what, json::Position at) const {
    return error(positioned_ ? what + json::at_position(at) : what);
}

Error DemoReader::invalid_type(const json::Value& v, std::string_view expected) const {
    return fault("invalid type: " + json::describe_unexpected(v) + ", expected " + std::string(expected), v.position());
}

Result<int64_t> DemoReader::read_integer(const json::Value& v) const {
    if (v.is_int()) return v.as_int();
    if (v.is_uint()) return fault("invalid value: integer `" + json::integer_text(v) + "`, expected i64", v.position());
    return invalid_type(v, "i64");
}

std::vector<const library::RepeatedMember*> DemoReader::repeats_of(json::Position end) const {
    std::vector<const library::RepeatedMember*> out;
    for (const auto& repeat : repeats_)
        if (repeat.object_end.line == end.line && repeat.object_end.column == end.column) out.push_back(&repeat);
    return out;
}

}  // namespace kestrova::demo_dataset
