#include "library/member_reader.h"

#include "json/describe.h"
#include "json/reader.h"

namespace kestrova::library {
namespace {

using json::Value;

Error fault_at(const std::string& what, json::Position p) { return error(what + json::at_position(p)); }

bool same_position(json::Position a, json::Position b) { return a.line == b.line && a.column == b.column; }

Result<int64_t> read_integer(const Value& v) {
    if (v.is_int()) return v.as_int();
    if (v.is_uint())
        return fault_at("invalid value: integer `" + std::to_string(v.as_uint()) + "`, expected i64", v.position());
    return invalid_type_at(v, "i64");
}

Result<std::vector<std::string>> read_text_list(const Value& v) {
    if (!v.is_array()) return invalid_type_at(v, "a sequence");
    std::vector<std::string> out;
    out.reserve(v.as_array().size());
    for (const auto& item : v.as_array()) {
        if (!item.is_string()) return invalid_type_at(item, "a string");
        out.push_back(item.as_string());
    }
    return out;
}

}  // namespace

Error invalid_type_at(const Value& v, std::string_view expected) {
    return fault_at("invalid type: " + json::describe_unexpected(v) + ", expected " + std::string(expected),
                    v.position());
}

Result<MemberReader> MemberReader::of(const std::vector<RepeatedMember>& repeats, const Value& v,
                                      std::string_view record, std::span<const MemberSpec> members) {
    MemberReader r(v, members);
    if (v.is_array()) {
        const auto& items = v.as_array();
        if (items.size() > members.size())
            return fault_at("invalid length " + std::to_string(items.size()) + ", expected fewer elements in array",
                            v.position());
        for (size_t i = items.size(); i < members.size(); ++i)
            if (!members[i].defaulted)
                return fault_at("invalid length " + std::to_string(items.size()) + ", expected struct " +
                                    std::string(record) + " with " + std::to_string(members.size()) + " elements",
                                v.position());
        for (size_t i = 0; i < items.size(); ++i) r.found_[i] = &items[i];
        return r;
    }
    if (!v.is_object()) return invalid_type_at(v, "struct " + std::string(record));
    for (size_t i = 0; i < members.size(); ++i) r.found_[i] = v.find(std::string(members[i].name));
    for (const auto& repeat : repeats) {
        if (!same_position(repeat.object_end, v.position())) continue;
        for (const auto& m : members)
            if (m.name == repeat.name) return fault_at("duplicate field `" + repeat.name + "`", repeat.at);
    }
    return r;
}

Result<const Value*> MemberReader::required(size_t i, std::string_view expected) const {
    if (found_[i] == nullptr)
        return fault_at("missing field `" + std::string(members_[i].name) + "`", whole_.position());
    if (found_[i]->is_null()) return invalid_type_at(*found_[i], expected);
    return found_[i];
}

bool MemberReader::absent(size_t i) const { return found_[i] == nullptr || found_[i]->is_null(); }

Result<std::string> MemberReader::text(size_t i) const {
    auto v = required(i, "a string");
    if (!v) return v.take_error();
    if (!(*v)->is_string()) return invalid_type_at(**v, "a string");
    return (*v)->as_string();
}

Result<std::string> MemberReader::text_or_empty(size_t i) const {
    if (found_[i] == nullptr) return std::string();
    return text(i);
}

Result<std::optional<std::string>> MemberReader::opt_text(size_t i) const {
    if (absent(i)) return std::optional<std::string>{};
    if (!found_[i]->is_string()) return invalid_type_at(*found_[i], "a string");
    return std::optional<std::string>(found_[i]->as_string());
}

Result<int64_t> MemberReader::integer(size_t i) const {
    auto v = required(i, "i64");
    if (!v) return v.take_error();
    return read_integer(**v);
}

Result<std::optional<int64_t>> MemberReader::opt_integer(size_t i) const {
    if (absent(i)) return std::optional<int64_t>{};
    auto n = read_integer(*found_[i]);
    if (!n) return n.take_error();
    return std::optional<int64_t>(*n);
}

Result<std::vector<std::string>> MemberReader::text_list(size_t i) const {
    auto v = required(i, "a sequence");
    if (!v) return v.take_error();
    return read_text_list(**v);
}

Result<std::optional<std::vector<std::string>>> MemberReader::opt_text_list(size_t i) const {
    if (absent(i)) return std::optional<std::vector<std::string>>{};
    auto list = read_text_list(*found_[i]);
    if (!list) return list.take_error();
    return std::optional<std::vector<std::string>>(std::move(*list));
}

Result<const json::Array*> MemberReader::list(size_t i) const {
    if (found_[i] == nullptr) return static_cast<const json::Array*>(nullptr);
    if (!found_[i]->is_array()) return invalid_type_at(*found_[i], "a sequence");
    return &found_[i]->as_array();
}

}  // namespace kestrova::library
