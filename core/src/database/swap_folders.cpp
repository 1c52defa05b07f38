#include "database/swap_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <utility>

#include "database/swap_files.h"

namespace kestrova::database {

namespace fs = std::filesystem;

namespace {

Result<PlaceFolders> open_place(Fd folder, Fd staging, fs::path path, fs::path staging_path) {
    auto staged = open_folders(staging, {"new"}, false);
    if (!staged) return naming(staged.take_error(), staging_path / "new");
    auto aside = open_folders(staging, {"old"}, false);
    if (!aside) return naming(aside.take_error(), staging_path / "old");
    return PlaceFolders{std::move(folder), std::move(staging), std::move(*staged), std::move(*aside), std::move(path),
                        std::move(staging_path)};
}

Result<PlaceFolders> open_linked_place(const SwapPlace& place) {
    auto folder = open_root_folder(place.folder);
    if (!folder) return naming(folder.take_error(), place.folder);
    const fs::path staging_path = staging_of(place);
    auto staging = open_root_folder(staging_path);
    if (!staging) return naming(staging.take_error(), staging_path);
    return open_place(std::move(*folder), std::move(*staging), place.folder, staging_path);
}

// The data folder's own place: the data folder itself, staged in its staging folder.
Result<PlaceFolders> open_data_place(const SwapFolders& f) {
    Fd folder(::dup(f.data.get()));
    Fd staging(::dup(f.staging.get()));
    if (folder.get() < 0 || staging.get() < 0) return system_error_text(errno);
    return open_place(std::move(folder), std::move(staging), f.data_path, f.staging_path);
}

}  // namespace

std::vector<std::string> folder_of(const std::vector<std::string>& parts) {
    return std::vector<std::string>(parts.begin(), parts.end() - 1);
}

fs::path below(fs::path folder, const std::vector<std::string>& parts) {
    for (const auto& part : parts) folder /= part;
    return folder;
}

Error naming(Error failure, const fs::path& path) { return error(path.string() + ": " + failure.text); }

Result<const Fd*> FolderBelow::present(const std::vector<std::string>& parts) {
    if (parts_ != parts) {
        KV_ASSIGN(folder_, open_present_folders(root_, parts));
        parts_ = parts;
    }
    return folder_ ? &*folder_ : nullptr;
}

Result<const Fd*> FolderBelow::open(const std::vector<std::string>& parts) {
    KV_ASSIGN(const Fd* folder, present(parts));
    if (folder == nullptr) return system_error_text(ENOENT);
    return folder;
}

fs::path staging_of(const SwapPlace& place) { return place.folder.parent_path() / place.staging; }

Result<SwapFolders> open_data_folders(const fs::path& data_dir, const Swap& swap) {
    auto data = open_root_folder(data_dir);
    if (!data) return naming(data.take_error(), data_dir);
    auto staging = open_folders(*data, swap.staging, false);
    if (!staging) return naming(staging.take_error(), below(data_dir, swap.staging));
    return SwapFolders{std::move(*data), std::move(*staging), {}, data_dir, below(data_dir, swap.staging)};
}

PlacesStatus open_places(SwapFolders& f, const Swap& swap) {
    for (std::size_t p = 0; p < swap.places.size(); ++p) {
        const auto& place = swap.places[p];
        auto opened = place.link.empty() ? open_data_place(f) : open_linked_place(place);
        if (!opened) return {p, opened.take_error()};
        f.places.push_back(std::move(*opened));
    }
    return {};
}

Status flush_staged(const SwapFolders& f) {
    std::set<dev_t> flushed;
    for (const auto& place : f.places) {
        struct stat info {};
        if (::fstat(place.staging.get(), &info) != 0) return naming(system_error_text(errno), place.staging_path);
        if (!flushed.insert(info.st_dev).second) continue;
        auto done = flush_disk(place.staging);
        if (!done) return naming(done.take_error(), place.staging_path);
    }
    return {};
}

}  // namespace kestrova::database
