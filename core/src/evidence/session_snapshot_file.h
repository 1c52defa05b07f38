#pragma once
// Where snapshot files go: data folder / "snapshots" / session id /
// "snapshot-<UTC stamp>.json", a further "-2", "-3", … before ".json" when a
// snapshot of the same second is there already.
#include <filesystem>
#include <string>

#include "base/result.h"
#include "base/services.h"

namespace kestrova::evidence {

// The data folder's "snapshots" folder; not created.
std::filesystem::path snapshots_dir(const Services& services);

// "%Y%m%d-%H%M%S" in UTC.
std::string format_snapshot_timestamp(Instant t);

// Writes the text to a new file of the session's snapshot folder (created with
// its parents) and returns its path; never replaces a file. The session id must
// be path-safe, and the folder must resolve directly inside `snapshots`.
Result<std::filesystem::path> write_snapshot_file(const Services& services, const std::string& session_id,
                                                  const std::string& stamp, const std::string& text);

}  // namespace kestrova::evidence
