#pragma once
// Showing a stored evidence file selected in the file manager.
#include <filesystem>
#include <string>
#include <vector>

#include "base/services.h"
#include "evidence/evidence_records.h"

namespace kestrova::evidence {

// The D-Bus call that asks the session's file manager to show the file selected.
std::vector<std::string> show_items_call(const std::filesystem::path& file);

// Asks the file manager over D-Bus and waits briefly for its answer; when none
// answers (no session bus, no file manager), opens the file's folder instead.
Status reveal_evidence_file(const Services& services, const EvidenceRow& item);

}  // namespace kestrova::evidence
