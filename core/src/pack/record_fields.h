#pragma once
// Reads one record of a pack document: from a JSON object by its keys (unknown keys
// skipped, a repeated key refused) or from an array holding the fields in declaration
// order. Every refusal ends with the line and column of the fault.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"
#include "lib/result.h"
#include "library/repeated_members.h"

namespace kestrova::pack {

struct RecordField {
    std::string_view key;
    // Absent reads as its default (empty text or list); null is still refused.
    bool defaulted = false;
};

class RecordFields {
public:
    static Result<RecordFields> of(const std::vector<library::RepeatedMember>& repeats, const json::Value& v,
                                   std::string_view record, const std::vector<RecordField>& fields);

    Result<std::string> text(size_t i) const;
    // A defaulted text: absent gives the empty text.
    Result<std::string> text_or_empty(size_t i) const;
    Result<std::optional<std::string>> opt_text(size_t i) const;
    // A defaulted list: absent gives none, else the array itself.
    Result<const json::Array*> list(size_t i) const;

private:
    RecordFields(const json::Value& whole, const std::vector<RecordField>& fields)
        : whole_(whole), fields_(fields), found_(fields.size(), nullptr) {}
    Result<const json::Value*> required(size_t i, std::string_view expected) const;

    const json::Value& whole_;
    std::vector<RecordField> fields_;
    std::vector<const json::Value*> found_;
};

// "invalid type: {what was sent}, expected {expected} at line L column C".
Error invalid_type_at(const json::Value& v, std::string_view expected);

}  // namespace kestrova::pack
