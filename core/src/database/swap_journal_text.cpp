/*
 * Turns a Swap into journal text in the current format and reads back text in any format from 1 to
 * the current one; it also picks each format's mark text and folder-mark name. parse_journal
 * splits the text into NUL-ended records. It takes the format from the first and the data folder's
 * staging path from the second, then hands each later record to the place, folder or step parser
 * by its first character. Folders and steps attach to the last place read. A single record that
 * does not parse rejects the whole journal, so no part of it is ever kept.
 */
#include "database/swap_journal_text.h"

#include <charconv>
#include <vector>

namespace kestrova::database {
namespace {

constexpr std::string_view kFormatPrefix = "kestrova-swap-";

std::string format_name(int number) { return std::string(kFormatPrefix) + std::to_string(number); }

// Names carry no padding, and only 1 through kCurrent are matched, so a journal naming a later
// format is refused.
std::optional<JournalFormat> format_named(std::string_view record) {
    for (int number = 1; number <= JournalFormat::kCurrent; ++number)
        if (record == format_name(number)) return JournalFormat{number};
    return std::nullopt;
}

// Joins with "/" between parts only: {"db","x"} gives "db/x", and an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : "/") + part;
    return text;
}

// Only plain names below a folder are ever written.
std::optional<std::vector<std::string>> split(std::string_view path) {
    // Any empty part fails, so an empty path, a leading or trailing "/" or a "//" is refused, as
    // are "." and "..": "a/b" gives {"a","b"}, "a/../b" gives none.
    std::vector<std::string> parts;
    while (true) {
        const auto slash = path.find('/');
        std::string part(path.substr(0, slash));
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        parts.push_back(std::move(part));
        if (slash == std::string_view::npos) return parts;
        path.remove_prefix(slash + 1);
    }
}

// A place's record after its "@"; in the first format a linked place's staging folder is
// the prefix and its link's name. None for a record that no swap wrote, or one whose
// staging folder is not a restore's.
std::optional<SwapPlace> parse_place(std::string_view record, bool names_staging) {
    // An empty record is the data folder's own place, with no link and no staging folder.
    if (record.empty()) return SwapPlace{};
    const auto parts = split(record);
    if (!parts || parts->size() != (names_staging ? 2u : 1u)) return std::nullopt;
    SwapPlace place{.link = parts->front(),
                    .staging = names_staging ? parts->back() : std::string(kLinkedStagingPrefix) + parts->front()};
    if (!place.staging.starts_with(kLinkedStagingPrefix) || place.staging.size() == kLinkedStagingPrefix.size())
        return std::nullopt;
    return place;
}

// The record after "=": the folder's absolute path, after its inode number and ":" in the
// format that has them.
bool parse_folder(std::string_view record, bool with_inode, SwapPlace& place) {
    // The inode digits must form one whole unsigned number; the value is checked, then dropped.
    if (with_inode) {
        const auto colon = record.find(':');
        if (colon == std::string_view::npos) return false;
        const auto digits = record.substr(0, colon);
        unsigned long long inode = 0;
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), inode);
        if (failure != std::errc() || end != digits.data() + digits.size() || digits.empty()) return false;
        record.remove_prefix(colon + 1);
    }
    place.folder = std::string(record);
    // Only an absolute path already in normal form is kept: "/m/./e" normalises to "/m/e" and is
    // refused.
    return place.folder.is_absolute() && place.folder.lexically_normal() == place.folder;
}

std::optional<Stood> stood_of(char letter, JournalFormat format) {
    if (letter == 'o') return Stood::file;
    if (letter == 'n') return Stood::nothing;
    // 'u' is accepted from format 4 on; in format 3 it makes the step unreadable.
    if (letter == 'u' && format.may_not_know_what_stood()) return Stood::unknown;
    return std::nullopt;
}

// Steps of a format that does not say what stood there are read as not known.
std::optional<SwapStep> parse_step(std::string_view record, JournalFormat format) {
    // Formats 1 and 2 put only '+' or '-' before the path; later ones add the stood letter, so
    // "+ndb/x" is a staged file at db/x where nothing stood.
    const std::size_t kind_size = format.says_what_stood() ? 2 : 1;
    if (record.size() <= kind_size || (record[0] != '+' && record[0] != '-')) return std::nullopt;
    const auto stood = format.says_what_stood() ? stood_of(record[1], format) : std::optional(Stood::unknown);
    if (!stood) return std::nullopt;
    auto parts = split(record.substr(kind_size));
    if (!parts) return std::nullopt;
    return SwapStep{std::move(*parts), record[0] == '+', *stood};
}

std::vector<std::string_view> records_of(std::string_view text, bool& whole) {
    std::vector<std::string_view> records;
    whole = true;
    while (!text.empty()) {
        const auto end = text.find('\0');
        // Text after the last NUL, as a write cut off would leave, marks the text not whole, and
        // parse_journal refuses it.
        if (end == std::string_view::npos) {
            whole = false;
            return records;
        }
        records.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return records;
}

}  // namespace

std::string mark_text(const Swap& swap, JournalFormat format) {
    // The marks of formats 4 and 5 both name format 4, which first left them.
    return format_name(format.names_folder_marks_for_staging() ? format.number : 4) + ":" + joined(swap.staging);
}

std::string folder_mark_of(const SwapPlace& place, JournalFormat format) {
    // Formats before 6 use the one fixed mark name in every linked folder.
    return format.names_folder_marks_for_staging() ? folder_mark_name(place.staging) : kFolderMarkFile;
}

std::string journal_text(const Swap& swap) {
    std::string text = format_name(JournalFormat::kCurrent);
    text += '\0' + joined(swap.staging) + '\0';
    for (const auto& place : swap.places) {
        // The data folder's place is "@" alone with no "=" record after it.
        text += "@" + (place.link.empty() ? "" : place.link + "/" + place.staging) + '\0';
        if (!place.link.empty()) text += "=" + place.folder.string() + '\0';
        for (const auto& folder : place.made) text += "d" + joined(folder) + '\0';
        for (const auto& step : place.steps)
            text += std::string(step.staged ? "+" : "-") + static_cast<char>(step.stood) + joined(step.parts) + '\0';
    }
    return text;
}

std::optional<JournalledSwap> parse_journal(std::string_view text) {
    bool whole = false;
    const auto records = records_of(text, whole);
    // The format, the staging path and at least one more record are needed; an empty text yields
    // no records and fails here.
    if (!whole || records.size() < 3) return std::nullopt;
    const auto format = format_named(records[0]);
    if (!format) return std::nullopt;
    JournalledSwap journalled{{}, *format};
    Swap& swap = journalled.swap;
    auto staging = split(records[1]);
    if (!staging) return std::nullopt;
    swap.staging = std::move(*staging);
    // An unnamed data-folder place takes any records before the first "@" and is dropped below if
    // it gets no steps.
    swap.places.push_back(SwapPlace{});
    for (std::size_t i = 2; i < records.size(); ++i) {
        const std::string_view record = records[i];
        if (record.starts_with('@')) {
            auto place = parse_place(record.substr(1), !format->names_staging_by_link_alone());
            if (!place) return std::nullopt;
            if (format->says_what_stood() && !place->link.empty()) {
                // From format 3 a linked place must be followed at once by its "=" record; in
                // formats 1 and 2 its folder stays empty, and an "=" record reaches parse_step and
                // is refused.
                if (++i == records.size() || !records[i].starts_with('=')) return std::nullopt;
                if (!parse_folder(records[i].substr(1), format->records_folder_inode(), *place)) return std::nullopt;
            }
            swap.places.push_back(std::move(*place));
            continue;
        }
        // Folder records must come before the place's steps; before format 5 a "d" record falls
        // through to parse_step and is refused.
        if (record.starts_with('d') && format->marks_folders()) {
            auto folder = split(record.substr(1));
            if (!folder || !swap.places.back().steps.empty()) return std::nullopt;
            swap.places.back().made.push_back(std::move(*folder));
            continue;
        }
        auto step = parse_step(record, *format);
        if (!step) return std::nullopt;
        swap.places.back().steps.push_back(std::move(*step));
    }
    // Places without steps are dropped along with any folder records they held, which removes the
    // place pushed above when the journal opens with "@".
    std::erase_if(swap.places, [](const SwapPlace& place) { return place.steps.empty(); });
    // The last place must be the data folder and its last step a staged file, the commit.
    if (swap.places.empty() || !swap.places.back().link.empty() || !swap.places.back().steps.back().staged)
        return std::nullopt;
    return journalled;
}

}  // namespace kestrova::database
