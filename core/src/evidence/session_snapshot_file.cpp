#include "evidence/session_snapshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "database/clock.h"
#include "evidence/evidence_paths.h"

namespace kestrova::evidence {
namespace {

namespace fs = std::filesystem;

// Closes enough for any run of closes within one second.
constexpr int kMaxNamesPerStamp = 1000;

std::string file_name(const std::string& stamp, int n) {
    return "snapshot-" + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".json";
}

Error errno_error(const std::string& what) { return error(what + ": " + std::strerror(errno)); }

// The session's folder, created; refused when it resolves anywhere but directly
// inside `snapshots` (a link put in its place).
Result<fs::path> session_folder(const Services& services, const std::string& session_id) {
    if (!is_path_safe_id(session_id)) return error(kMalformedId);
    const fs::path root = snapshots_dir(services);
    const fs::path folder = root / session_id;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return error(ec.message());
    fs::path real_folder = fs::canonical(folder, ec);
    if (ec) return error(ec.message());
    fs::path real_root = fs::canonical(root, ec);
    if (ec) return error(ec.message());
    if (real_folder.parent_path() != real_root) return error(kMalformedId);
    return folder;
}

// Creates the file only when no file has its name; false when one has.
Result<bool> write_new_file(const fs::path& path, const std::string& text) {
    std::FILE* out = std::fopen(path.c_str(), "wbx");
    if (!out) {
        if (errno == EEXIST) return false;
        return errno_error(path.string());
    }
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    written = std::fclose(out) == 0 && written;
    if (!written) {
        Error failed = errno_error(path.string());
        std::error_code ec;
        fs::remove(path, ec);
        return failed;
    }
    return true;
}

}  // namespace

fs::path snapshots_dir(const Services& services) { return services.app_data_dir() / "snapshots"; }

std::string format_snapshot_timestamp(Instant t) { return database::file_stamp(t); }

Result<fs::path> write_snapshot_file(const Services& services, const std::string& session_id, const std::string& stamp,
                                     const std::string& text) {
    KV_ASSIGN(auto folder, session_folder(services, session_id));
    for (int n = 1; n <= kMaxNamesPerStamp; ++n) {
        fs::path path = folder / file_name(stamp, n);
        KV_ASSIGN(bool written, write_new_file(path, text));
        if (written) return path;
    }
    return error("snapshot-" + stamp + ": too many snapshots in one second");
}

}  // namespace kestrova::evidence
