#pragma once
// A swap's steps: each old file set aside, then each staged file put in its place; their
// undo, their flushes, and what a journal leaves unsaid of them read off the files.
#include <cstddef>
#include <vector>

#include "base/result.h"
#include "database/swap_folders.h"
#include "database/swap_journal.h"

namespace kestrova::database {

// A step by its place, in the order the swap runs them.
struct StepAt {
    std::size_t place;
    std::size_t index;  // within its place
};

std::vector<StepAt> steps_in_order(const Swap& swap);

// A step's first half: the old file set aside, by a second name in the aside folder or,
// where hard links are not to be had (FAT, exFAT) or the step only moves it aside, moved
// there; whether it left its folder. A file that came or went since the swap began fails
// its step, and the swap is undone. `in_place` opens folders below the place's own.
Result<bool> set_aside(const PlaceFolders& f, FolderBelow& in_place, const SwapStep& step, std::size_t index);

// A step's second half: the staged file put in its place; `staged` opens folders below the
// place's staged tree.
Status put_in_place(FolderBelow& in_place, FolderBelow& staged, const SwapStep& step);

// The first `count` steps in order, undone from the last down; all of them tried, the first
// failure returned, naming the step's file. Run again, at any point of a kill, it changes
// nothing more, and it removes no file but one the swap staged.
PlacesStatus undo_steps(const SwapFolders& f, const Swap& swap, std::size_t count);

// Flushes to their disks the folders that the steps from `first` to before `end` change, or
// that their undo changes: the file's own folder, its staged folder and the aside folder.
PlacesStatus flush_steps(const SwapFolders& f, const Swap& swap, std::size_t first, std::size_t end);

// Flushes the folders that setting the old files aside changed: each place's aside folder,
// and the folder of each step whose file left it (`left`, by step in order), so that no
// file is both aside and in its place on the disk once a staged file replaces it.
Status flush_asides(const SwapFolders& f, const Swap& swap, const std::vector<bool>& left);

// The swap has its commit once the last staged file has left the data folder's staging folder.
Result<bool> committed(const SwapFolders& f, const Swap& swap);

// What a journal that does not say what stood in each place leaves unsaid, read off the
// files before anything is undone: a file stood in a step's place when its old content is
// aside. Where nothing is aside, none stood there if a later step still has its old content
// aside, since an undo runs from the last step down; after the last such step an undo may
// already have put the old file back, and what stood there is not known.
PlacesStatus fill_in_what_stood(const SwapFolders& f, Swap& swap);

}  // namespace kestrova::database
