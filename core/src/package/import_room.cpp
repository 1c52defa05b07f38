#include "package/import_room.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <set>

#include "base/no_follow.h"

namespace kestrova::package {
namespace {

constexpr uint64_t kMebibyte = uint64_t{1} << 20;

// The need rounded up and the room rounded down, so that a need over the room never
// shows as equal to it.
std::string mebibytes_up(uint64_t bytes) { return std::to_string(bytes / kMebibyte + (bytes % kMebibyte != 0)) + " MiB"; }
std::string mebibytes_down(uint64_t bytes) { return std::to_string(bytes / kMebibyte) + " MiB"; }

uint64_t saturating_add(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace

uint64_t bytes_to_write(const WorkspaceArchive& archive, const std::vector<const CheckedWorkspace*>& workspaces) {
    uint64_t total = 0;
    for (const CheckedWorkspace* workspace : workspaces) {
        std::set<std::string> answered;
        for (const auto& answer : workspace->assessment.responses) answered.insert(answer.stable_key);
        for (const auto& file : workspace->manifest.evidence_files) {
            const SafeEntry* entry = archive.find(file.zip_path);
            if (entry != nullptr && answered.count(file.stable_key) != 0) total = saturating_add(total, entry->size);
        }
    }
    for (const char* report : kRootReports)
        if (const SafeEntry* entry = archive.find(report)) total = saturating_add(total, entry->size);
    return total;
}

Status check_import_room(uint64_t needed, uint64_t limit, const std::filesystem::path& data_dir) {
    const std::string need = "Dữ liệu cần ghi (" + mebibytes_up(needed) + ")";
    if (needed > limit) return error(need + " vượt quá giới hạn của một lần nhập (" + mebibytes_down(limit) + ").");
    struct statvfs disk {};
    if (::statvfs(data_dir.c_str(), &disk) != 0) return system_error_text(errno);
    const uint64_t available = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
    if (needed > available)
        return error(need + " vượt quá dung lượng còn trống trên ổ đĩa của thư mục dữ liệu (" +
                     mebibytes_down(available) + ").");
    return {};
}

}  // namespace kestrova::package
