#pragma once
// The swap journal's text: written before a swap's first step, read back by the open that
// finishes or undoes a swap cut short.
//
// The journal is a list of records, each ended by a NUL, which no name holds: its format,
// the data folder's staging folder, then the places in order, the data folder's last. A
// place is "@" followed by its link's name, "/" and its staging folder's name (nothing for
// the data folder); a linked place's next record is "=" and the resolved path of the folder
// its link led to. Then a record "d" and a folder's path for each folder the swap makes in
// the place, a folder before those below it; then one record per step: "+" for a staged
// file or "-" for a file that only moves aside, what stood in its place ("o" a file, "n"
// none, "u" not known) and its path. Paths below a folder have "/" between their parts.
//
// Each release wrote a format of its own, and each is read as it was written. A start
// finishes a swap whose commit is in place, flushing what it changed, and undoes any other;
// then it removes the journal, the marks in the linked folders and the staging folders. A
// mark is a file holding "kestrova-swap-", a format's number, ":" and the data folder's
// staging path; a staging folder's mark is its file "mark". What each format's swap left,
// and what the start that finds its journal checks first; a format keeps what the one
// before it did unless it says otherwise:
//
// | Format          | What its swap left                            | What a start checks, and does                |
// |-----------------|-----------------------------------------------|----------------------------------------------|
// | kestrova-swap-1 | A linked place as "@" and its link alone, its | The link leads to a folder with that staging |
// |                 | staging folder ".kestrova-restore-" and the   | folder beside it: the folder it leads to     |
// |                 | link; steps without what stood; no "=", no    | now. Before an undo, what stood is read off  |
// |                 | "d", no mark                                  | the old files aside (fill_in_what_stood),    |
// |                 |                                               | and the marks and the journal are written    |
// |                 |                                               | anew in the current format.                  |
// | kestrova-swap-2 | The staging folder named in "@", its name for | As format 1.                                 |
// |                 | the data folder and the folder                |                                              |
// |                 | (linked_folders.h)                            |                                              |
// | kestrova-swap-3 | "=", an inode number, ":" and the folder;     | The link leads to that folder (the inode is  |
// |                 | steps say "o" or "n"                          | not read), the staging folder beside it.     |
// | kestrova-swap-4 | "=" and the folder alone; "u" may stand; the  | And that mark.                               |
// |                 | staging folder's mark, of format 4            |                                              |
// | kestrova-swap-5 | "d"; the same mark in the linked folder,      | And the folder's mark. The undo removes the  |
// |                 | named ".kestrova-restore-mark"                | folders made. Once the swap is done its      |
// |                 | (kFolderMarkFile) in every data folder's      | folder marks go, each only while it holds    |
// |                 |                                               | the swap's text.                             |
// | kestrova-swap-6 | Marks of format 6; the linked folder's named  | The marks of format 6 under their names. No  |
// |                 | for its staging folder (folder_mark_name), so | other data folder's start or restore removes |
// |                 | that each data folder's is its own            | them.                                        |
#include <optional>
#include <string>
#include <string_view>

#include "database/swap_journal.h"

namespace kestrova::database {

// A journal's format by its number, and what it promises (the table above).
struct JournalFormat {
    static constexpr int kCurrent = 6;
    int number = kCurrent;

    bool names_staging_by_link_alone() const { return number == 1; }
    bool records_folder_inode() const { return number == 3; }
    // What stood in each step's place, and the folder each link led to.
    bool says_what_stood() const { return number >= 3; }
    bool may_not_know_what_stood() const { return number >= 4; }
    bool marks_staging() const { return number >= 4; }
    // A mark in each linked folder too, and the folders it makes.
    bool marks_folders() const { return number >= 5; }
    bool names_folder_marks_for_staging() const { return number >= 6; }
};

struct JournalledSwap {
    Swap swap;
    JournalFormat format;
};

// The mark a swap leaves in each linked place's staging folder, in a file of this name.
inline constexpr const char* kSwapMarkFile = "mark";

// The text of a swap's marks, as its format writes them.
std::string mark_text(const Swap& swap, JournalFormat format = {});

// The name of the mark a swap of `format` leaves in a linked place's folder.
std::string folder_mark_of(const SwapPlace& place, JournalFormat format = {});

// The current format's text.
std::string journal_text(const Swap& swap);

// None for a text that no swap wrote, or one naming a place outside where a swap works.
std::optional<JournalledSwap> parse_journal(std::string_view text);

}  // namespace kestrova::database
