#pragma once
// What a restore takes of an archive: data.db and the files below the backed-up folders.
// Folder entries, symbolic links, names that would leave the data folder, names with a
// part that is one of a restore's own staging folders or marks (database::is_swap_own_name)
// and any other name are passed over, without a word: the program keeps no log.
#include <filesystem>
#include <string>
#include <vector>

#include "backup/linked_folders.h"
#include "base/result.h"
#include "base/safe_unzip.h"

namespace kestrova::backup {

struct TakenEntry {
    const SafeEntry* entry;
    std::vector<std::string> parts;  // the path below the data folder
};

// In archive order.
std::vector<TakenEntry> taken_entries(const SafeUnzip& zip);

bool is_database_entry(const TakenEntry& taken);

// Every taken entry's name must be UTF-8 text, as the backup writes names: one that is not
// would come back from the next backup under another name. The first that is not is
// refused with "Một mục của tệp ZIP có tên không phải văn bản UTF-8: " + its name with
// those bytes shown as "\xNN" (base/utf8_escaped.h).
Status check_names_are_text(const std::vector<TakenEntry>& taken);

// Every taken entry's path in `data_dir` must be one the system can name: no part longer
// than NAME_MAX bytes and the whole shorter than PATH_MAX, which counts the ending NUL.
// The first entry beyond is refused with "Một mục của tệp ZIP có đường dẫn quá dài (tối đa
// 255 byte mỗi phần, 4095 byte cả đường dẫn trong thư mục dữ liệu): " + its name.
Status check_path_lengths(const std::filesystem::path& data_dir, const std::vector<TakenEntry>& taken);

// No two taken entries may name one path once their names are read ("data.db" and
// "./data.db", say): the second is refused with "Tệp ZIP có hai mục cùng một đường dẫn: " +
// its name.
Status check_paths_unique(const std::vector<TakenEntry>& taken);

// No folder entry may name a taken entry's file or a path below one ("evidence/p/x/" beside
// "evidence/p/x"): the folder entry is refused with "Not a directory: " + its name.
Status check_folder_entries(const SafeUnzip& zip, const std::vector<TakenEntry>& taken);

// Where a taken entry lands: below the data folder, or below the folder that one of its
// linked folders points to.
struct Landing {
    std::size_t linked;              // the linked folder's index; linked.size() for the data folder
    std::vector<std::string> parts;  // below that folder
};

// Each taken entry's landing, in the same order.
std::vector<Landing> landings_of(const std::vector<TakenEntry>& taken, const std::vector<LinkedFolder>& linked);

// Refuses the first taken entry that could not be put in place, naming it, before anything
// is made: one below another entry's file, or below a file or link that stands in the way,
// with "Not a directory: " + its name; one whose place holds a folder with "Is a directory: "
// + its name.
Status check_entries_fit(const std::filesystem::path& data_dir, const std::vector<LinkedFolder>& linked,
                         const std::vector<TakenEntry>& taken, const std::vector<Landing>& landings);

}  // namespace kestrova::backup
