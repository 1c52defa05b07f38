#pragma once
// Whether demo data are installed, and which profile, as the settings say.
#include <optional>
#include <string>

#include "base/record.h"
#include "database/sqlite.h"

namespace kestrova::demo_dataset {

struct DemoStatus {
    bool demo_mode = false;
    std::optional<std::string> demo_profile;
};

constexpr auto describe(record::Tag<DemoStatus>) {
    using record::field;
    return record::Description{"DemoStatus", std::tuple{field("demo_mode", &DemoStatus::demo_mode),
                                                        field("demo_profile", &DemoStatus::demo_profile,
                                                              record::Optional)}};
}

// `demo_mode` only for the exact text "true"; an empty profile reads as none. A
// setting that cannot be read counts as unset.
DemoStatus get_demo_status(const db::Db& conn);

}  // namespace kestrova::demo_dataset
