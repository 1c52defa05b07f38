#pragma once
// Keeping bundles: create, list with their files, assign a file, delete, and the
// templates of a framework. Nothing here checks that the answer, bundle or file exists.
#include <optional>
#include <string>
#include <vector>

#include "base/services.h"
#include "database/sqlite.h"
#include "evidence/evidence_bundle.h"

namespace kestrova::evidence {

struct NewBundle {
    std::string response_id;
    std::string name;  // stored as given, neither trimmed nor checked
    std::optional<std::string> template_id;
};

// The bundle as inserted, with no items.
Result<EvidenceBundle> create_bundle(db::Db& db, const Services& services, const NewBundle& bundle);

// The bundles of an answer, oldest first, each with its files, oldest upload first.
Result<std::vector<EvidenceBundle>> list_bundles(db::Db& db, const std::string& response_id);

// Puts the file into the bundle (moving it from any other), or out of every bundle.
Status assign_to_bundle(db::Db& db, const std::string& evidence_id, const std::optional<std::string>& bundle_id);

// Leaves the bundle's files loose, then deletes the bundle, in one transaction.
Status delete_bundle(db::Db& db, const std::string& bundle_id);

// The templates of a framework by name.
Result<std::vector<EvidenceBundleTemplate>> list_bundle_templates(db::Db& db, const std::string& framework_id);

}  // namespace kestrova::evidence
