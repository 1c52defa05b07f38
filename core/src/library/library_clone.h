#pragma once
// Making a company library: a copy of the official VN_LAW library.
#include <optional>
#include <string>

#include "base/record.h"
#include "database/sqlite.h"
#include "base/result.h"
#include "base/services.h"
#include "library/library_records.h"

namespace kestrova::library {

struct CloneLibraryInput {
    std::string name;
    std::optional<std::string> site_label;
    std::optional<std::string> description;
};

constexpr auto describe(record::Tag<CloneLibraryInput>) {
    using record::field;
    using record::Optional;
    using I = CloneLibraryInput;
    return record::Description{"CloneLibraryInput",
                               std::tuple{field("name", &I::name), field("site_label", &I::site_label, Optional),
                                          field("description", &I::description, Optional)}};
}

// The copy carries the official library's modules and live requirements (as its
// catalog document gives them), unlocked, with the official library as parent.
Result<LibraryRow> clone_official_library(const db::Db& db, const Services& services, const CloneLibraryInput& input);

}  // namespace kestrova::library
