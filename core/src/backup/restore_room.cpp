#include "backup/restore_room.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <set>
#include <string>

namespace kestrova::backup {
namespace {

namespace fs = std::filesystem;

// A place's staging folder with its "new" and "old", and the data folder's "received".
constexpr std::uint64_t kStagingFolders = 4;

// What the unpack makes in one place: below the data folder or a linked folder.
struct Made {
    std::vector<std::uint64_t> file_sizes;
    std::set<std::vector<std::string>> folders;  // of the staged tree
};

struct Disk {
    dev_t device;
    std::vector<std::size_t> places;  // the first names the disk
};

std::vector<Made> made_in_places(std::size_t places, const std::vector<TakenEntry>& taken,
                                 const std::vector<Landing>& landings, std::uint64_t empty_schema) {
    std::vector<Made> made(places);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        Made& place = made[landings[i].linked];
        const std::uint64_t size = taken[i].entry->size;
        place.file_sizes.push_back(size);
        if (is_database_entry(taken[i])) place.file_sizes.push_back(size + empty_schema);
        const auto& parts = landings[i].parts;
        for (std::size_t n = 1; n < parts.size(); ++n)
            place.folders.insert(std::vector<std::string>(parts.begin(), parts.begin() + n));
    }
    return made;
}

bool has_room(const std::vector<Made>& made, const Disk& disk, const struct statvfs& info) {
    const std::uint64_t block = std::max<std::uint64_t>({info.f_bsize, info.f_frsize, 1});
    std::uint64_t blocks = 0;
    std::uint64_t entries = 0;
    for (std::size_t place : disk.places) {
        for (std::uint64_t size : made[place].file_sizes) blocks += (size + block - 1) / block;
        const std::uint64_t folders = made[place].folders.size() + kStagingFolders;
        blocks += folders;
        entries += made[place].file_sizes.size() + folders;
    }
    if (blocks * block > static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize) return false;
    // A file system that counts no entries has no limit on them.
    return info.f_files == 0 || entries <= info.f_favail;
}

}  // namespace

Error data_folder_full(const fs::path& data_dir) {
    return error(data_dir.string() + ": " + system_error_text(ENOSPC).text);
}

Status check_room(const fs::path& data_dir, const std::vector<LinkedFolder>& linked,
                  const std::vector<TakenEntry>& taken, const std::vector<Landing>& landings,
                  std::uint64_t empty_schema) {
    const auto made = made_in_places(linked.size() + 1, taken, landings, empty_schema);
    auto folder_of = [&](std::size_t place) -> const fs::path& {
        return place < linked.size() ? linked[place].target : data_dir;
    };
    std::vector<Disk> disks;
    // A linked folder that takes no entry gets no staging folder.
    for (std::size_t place = 0; place <= linked.size(); ++place) {
        if (made[place].file_sizes.empty() && place < linked.size()) continue;
        struct stat info {};
        if (::stat(folder_of(place).c_str(), &info) != 0) return system_error_text(errno);
        auto disk = std::find_if(disks.begin(), disks.end(), [&](const Disk& d) { return d.device == info.st_dev; });
        if (disk == disks.end()) disks.push_back({info.st_dev, {place}});
        else disk->places.push_back(place);
    }
    for (const auto& disk : disks) {
        const std::size_t first = disk.places.front();
        struct statvfs info {};
        if (::statvfs(folder_of(first).c_str(), &info) != 0) return system_error_text(errno);
        if (has_room(made, disk, info)) continue;
        if (first < linked.size()) return linked_folder_refusal(folder_of(first), system_error_text(ENOSPC).text);
        return data_folder_full(data_dir);
    }
    return {};
}

}  // namespace kestrova::backup
