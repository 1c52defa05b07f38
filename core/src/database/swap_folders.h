#pragma once
// The folders a swap works in, each opened once: the data folder and, for each place, its
// own folder and its staging folder with the staged tree "new" and the aside folder "old".
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"
#include "database/swap_journal.h"

namespace kestrova::database {

// The folder a path below a place lies in, as its parts.
std::vector<std::string> folder_of(const std::vector<std::string>& parts);

std::filesystem::path below(std::filesystem::path folder, const std::vector<std::string>& parts);

// The failure with the path it concerns before its text.
Error naming(Error failure, const std::filesystem::path& path);

// A failure in one of a swap's places, with that place's index in the swap. The data
// folder's own staging folder and journal count as the data folder's place, the last.
struct PlaceFailure {
    std::size_t place;
    Error error;
};

// The outcome of work across a swap's places: nothing, or the failure with its place.
class [[nodiscard]] PlacesStatus {
public:
    PlacesStatus() = default;
    // The outcome of one place's work.
    PlacesStatus(std::size_t place, Status status) {
        if (!status) failure_ = PlaceFailure{place, status.take_error()};
    }
    explicit operator bool() const { return !failure_; }
    PlaceFailure take_failure() { return std::move(*failure_); }
    // The failure's text alone, for work that needs no place.
    Status status() && { return failure_ ? Status(std::move(failure_->error)) : Status(); }

private:
    std::optional<PlaceFailure> failure_;
};

// A place's own folder and its staging folder with the two in it, and their paths for texts.
struct PlaceFolders {
    Fd folder;
    Fd staging;
    Fd staged;  // "new"
    Fd aside;   // "old"
    std::filesystem::path path;
    std::filesystem::path staging_path;
};

struct SwapFolders {
    Fd data;
    Fd staging;  // the data folder's
    std::vector<PlaceFolders> places;
    std::filesystem::path data_path;
    std::filesystem::path staging_path;
};

// The folder below a root that the last step lay in, kept open for the next steps in the
// same folder: a swap's steps come folder by folder.
class FolderBelow {
public:
    explicit FolderBelow(const Fd& root) : root_(root) {}
    // The folder `parts` below the root, links not followed; none when one of them is absent.
    Result<const Fd*> present(const std::vector<std::string>& parts);
    // The same, when it must be there.
    Result<const Fd*> open(const std::vector<std::string>& parts);

private:
    const Fd& root_;
    std::optional<std::vector<std::string>> parts_;  // of the folder last looked for
    std::optional<Fd> folder_;
};

// A linked place's staging folder, beside its folder.
std::filesystem::path staging_of(const SwapPlace& place);

// The data folder and its staging folder, the places' folders not yet opened.
Result<SwapFolders> open_data_folders(const std::filesystem::path& data_dir, const Swap& swap);

// Opens the folders of each place of the swap into `f`, in order.
PlacesStatus open_places(SwapFolders& f, const Swap& swap);

// Flushes the staged trees to their disks, with the staging folders and the folders that
// hold them, before a journal relies on them: each disk once, whole, rather than folder by
// folder, which would cost a flush of the disk's cache for each.
Status flush_staged(const SwapFolders& f);

}  // namespace kestrova::database
