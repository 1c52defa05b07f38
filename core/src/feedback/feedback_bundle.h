#pragma once
// The feedback bundle: a ZIP of manifest.json, feedback.json, diagnostic.json and
// the item's attached files, written where the user chose.
#include <filesystem>
#include <string>
#include <vector>

#include "base/services.h"
#include "database/sqlite.h"
#include "feedback/feedback_records.h"
#include "json/value.h"

namespace kestrova::feedback {

// {app_version, category, created_at, exported_at, format, id, machine_id}.
json::Value bundle_manifest(const FeedbackItem& item, const std::string& exported_at);

// "attachments/01-<name>"; the name is the stored path's last part, else "file".
std::string attachment_entry_name(size_t number, const std::string& file_path);

// Writes the bundle of the item as it stands and only then marks the item SENT_LOCAL.
// The destination must not be the database or inside the program's folders, its
// folder must exist, and a failed write leaves nothing there and the item unchanged.
Status export_feedback_bundle(const db::Db& db, const Services& services, const std::string& feedback_id,
                              const std::filesystem::path& destination);

}  // namespace kestrova::feedback
