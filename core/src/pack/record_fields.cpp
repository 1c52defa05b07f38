#include "pack/record_fields.h"

#include "commands/args.h"
#include "json/reader.h"

namespace kestrova::pack {
namespace {

Error fault_at(const std::string& what, json::Position p) { return error(what + json::at_position(p)); }

bool same_position(json::Position a, json::Position b) { return a.line == b.line && a.column == b.column; }

}  // namespace

Error invalid_type_at(const json::Value& v, std::string_view expected) {
    return fault_at("invalid type: " + commands::describe_unexpected(v) + ", expected " + std::string(expected),
                    v.position());
}

Result<RecordFields> RecordFields::of(const std::vector<library::RepeatedMember>& repeats, const json::Value& v,
                                      std::string_view record, const std::vector<RecordField>& fields) {
    RecordFields r(v, fields);
    if (v.is_array()) {
        const auto& items = v.as_array();
        if (items.size() > fields.size())
            return fault_at("invalid length " + std::to_string(items.size()) + ", expected fewer elements in array",
                            v.position());
        for (size_t i = items.size(); i < fields.size(); ++i)
            if (!fields[i].defaulted)
                return fault_at("invalid length " + std::to_string(items.size()) + ", expected struct " +
                                    std::string(record) + " with " + std::to_string(fields.size()) + " elements",
                                v.position());
        for (size_t i = 0; i < items.size(); ++i) r.found_[i] = &items[i];
        return r;
    }
    if (!v.is_object()) return invalid_type_at(v, "struct " + std::string(record));
    for (size_t i = 0; i < fields.size(); ++i) r.found_[i] = v.find(std::string(fields[i].key));
    for (const auto& repeat : repeats) {
        if (!same_position(repeat.object_end, v.position())) continue;
        for (const auto& f : fields)
            if (f.key == repeat.name) return fault_at("duplicate field `" + repeat.name + "`", repeat.at);
    }
    return r;
}

Result<const json::Value*> RecordFields::required(size_t i, std::string_view expected) const {
    if (found_[i] == nullptr) return fault_at("missing field `" + std::string(fields_[i].key) + "`", whole_.position());
    if (found_[i]->is_null()) return invalid_type_at(*found_[i], expected);
    return found_[i];
}

Result<std::string> RecordFields::text(size_t i) const {
    auto v = required(i, "a string");
    if (!v) return v.take_error();
    if (!(*v)->is_string()) return invalid_type_at(**v, "a string");
    return (*v)->as_string();
}

Result<std::string> RecordFields::text_or_empty(size_t i) const {
    if (found_[i] == nullptr) return std::string();
    return text(i);
}

Result<std::optional<std::string>> RecordFields::opt_text(size_t i) const {
    if (found_[i] == nullptr || found_[i]->is_null()) return std::optional<std::string>{};
    if (!found_[i]->is_string()) return invalid_type_at(*found_[i], "a string");
    return std::optional<std::string>(found_[i]->as_string());
}

Result<const json::Array*> RecordFields::list(size_t i) const {
    if (found_[i] == nullptr) return static_cast<const json::Array*>(nullptr);
    if (!found_[i]->is_array()) return invalid_type_at(*found_[i], "a sequence");
    return &found_[i]->as_array();
}

}  // namespace kestrova::pack
