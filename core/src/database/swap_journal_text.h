#pragma once
// The swap journal's text: written before a swap's first step, read back by the open that
// finishes or undoes a swap cut short.
#include <optional>
#include <string>
#include <string_view>

#include "database/swap_journal.h"

namespace kestrova::database {

struct JournalledSwap {
    Swap swap;
    // Whether the journal says what stood in each place and which folder each link led to;
    // the first previous releases' journals say neither.
    bool records_before = false;
    // Whether each linked place's staging folder holds the swap's mark; the previous
    // releases' swaps left none.
    bool staging_marked = false;
    // Whether each linked place's folder holds the swap's mark too, and the journal names
    // the folders the swap makes; the previous releases' say neither.
    bool folder_marked = false;
};

// The mark a swap leaves in each linked place's staging folder, in a file of this name, and
// in the linked folder itself (kFolderMarkFile).
inline constexpr const char* kSwapMarkFile = "mark";
std::string swap_mark(const Swap& swap);

std::string journal_text(const Swap& swap);

// None for a text that no swap wrote, or one naming a place outside where a swap works.
std::optional<JournalledSwap> parse_journal(std::string_view text);

}  // namespace kestrova::database
