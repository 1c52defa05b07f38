#pragma once
// Reads one record of a JSON document: from an object by member names (any order,
// unknown ones skipped, a repeated one refused) or from an array holding the members
// in declaration order. Every refusal ends with the line and column of the fault.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"
#include "base/result.h"
#include "library/repeated_members.h"

namespace kestrova::library {

struct MemberSpec {
    std::string_view name;
    // Absent reads as its default (empty text or list) and may be missing from the
    // array form; null is still refused.
    bool defaulted = false;
};

class MemberReader {
public:
    // `members` must outlive the reader.
    static Result<MemberReader> of(const std::vector<RepeatedMember>& repeats, const json::Value& v,
                                   std::string_view record, std::span<const MemberSpec> members);

    Result<std::string> text(size_t i) const;
    // A defaulted text: absent gives the empty text.
    Result<std::string> text_or_empty(size_t i) const;
    Result<std::optional<std::string>> opt_text(size_t i) const;
    Result<int64_t> integer(size_t i) const;
    Result<std::optional<int64_t>> opt_integer(size_t i) const;
    Result<std::vector<std::string>> text_list(size_t i) const;
    Result<std::optional<std::vector<std::string>>> opt_text_list(size_t i) const;
    // A defaulted list: absent gives none, else the array itself.
    Result<const json::Array*> list(size_t i) const;
    // A required member; refused when absent, or when null with what was `expected`.
    Result<const json::Value*> required(size_t i, std::string_view expected) const;
    // Absent or null.
    bool absent(size_t i) const;
    const json::Value* member(size_t i) const { return found_[i]; }

private:
    MemberReader(const json::Value& whole, std::span<const MemberSpec> members)
        : whole_(whole), members_(members), found_(members.size(), nullptr) {}

    const json::Value& whole_;
    std::span<const MemberSpec> members_;
    std::vector<const json::Value*> found_;
};

// "invalid type: {what was sent}, expected {expected} at line L column C".
Error invalid_type_at(const json::Value& v, std::string_view expected);

}  // namespace kestrova::library

// Assigns the value of the Result `read` to `target`, or returns its error.
#define KV_READ(target, read)                        \
    do {                                             \
        auto kv_read_ = (read);                      \
        if (!kv_read_) return kv_read_.take_error(); \
        target = std::move(*kv_read_);               \
    } while (0)
