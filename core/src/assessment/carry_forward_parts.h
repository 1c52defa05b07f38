#pragma once
// Whether a requirement lies in the parts that a session's context names
// (`active_parts`). A requirement's part is its item's part in the session's
// catalog: the catalog snapshot, else the framework's shipped catalog, as the
// checklist scopes it. The third "::" segment of the stable key stands in only
// for a key that neither catalog knows.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assessment/session.h"
#include "base/result.h"
#include "base/services.h"

namespace kestrova::assessment {

// Stable key -> the item's part; none for an item without one.
using CatalogParts = std::unordered_map<std::string, std::optional<std::string>>;

class PartScope {
public:
    // Narrows nothing without a session, or when its context is blank or not JSON,
    // has no `active_parts` array of texts, or names "ALL".
    static PartScope of_session(const std::optional<Session>& session, const Services& services);

    // A part matches when it contains the upper-case form of an active part. An
    // item without a part lies outside; an unknown key of fewer than three
    // segments lies inside.
    bool covers(const std::string& stable_key) const;

private:
    bool matches(std::string_view part) const;

    bool narrowed_ = false;
    std::vector<std::string> active_upper_;
    CatalogParts snapshot_;
    CatalogParts shipped_;
};

}  // namespace kestrova::assessment
