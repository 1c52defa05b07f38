#include "database/swap_journal_text.h"

#include <charconv>
#include <vector>

namespace kestrova::database {
namespace {

// The journal is a list of records, each ended by a NUL, which no name holds: the format,
// the data folder's staging folder, then the places in order. A place is an "@" followed
// by its link's name, "/" and its staging folder's name (nothing for the data folder); a
// linked place's next record is "=" and the resolved path of the folder its link led to.
// Then one record per step: "+" for a staged file or "-" for a file that only moves aside,
// "o" when a file stood there, "n" when none did or "u" when that is not known, and its
// path. Before its steps, a place has a record "d" and a folder's path for each folder the
// swap makes in it, a folder before those below it. Paths below a folder have "/" between
// their parts.
constexpr std::string_view kFormat = "kestrova-swap-5";
// The previous releases': without marks in the linked folders and without the folders
// made; then also without marks in the staging folders, and a folder's inode
// number before its path ("=" inode ":" path); then also steps without what stood there
// and links without their folder; in the first one a linked place's staging folder named
// after its link alone.
constexpr std::string_view kFormatWithStagingMarks = "kestrova-swap-4";
constexpr std::string_view kFormatWithInodes = "kestrova-swap-3";
constexpr std::string_view kFormatWithoutFolders = "kestrova-swap-2";
constexpr std::string_view kFormatOfLinkNamedStaging = "kestrova-swap-1";

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : "/") + part;
    return text;
}

// Only plain names below a folder are ever written.
std::optional<std::vector<std::string>> split(std::string_view path) {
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
    return place.folder.is_absolute() && place.folder.lexically_normal() == place.folder;
}

std::optional<Stood> stood_of(char letter, bool knows_unknown) {
    if (letter == 'o') return Stood::file;
    if (letter == 'n') return Stood::nothing;
    if (letter == 'u' && knows_unknown) return Stood::unknown;
    return std::nullopt;
}

// A previous release's steps without what stood there are read as not known.
std::optional<SwapStep> parse_step(std::string_view record, bool records_before, bool knows_unknown) {
    const std::size_t kind_size = records_before ? 2 : 1;
    if (record.size() <= kind_size || (record[0] != '+' && record[0] != '-')) return std::nullopt;
    const auto stood = records_before ? stood_of(record[1], knows_unknown) : std::optional(Stood::unknown);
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

// The text of the marks stays as the release that first left them wrote it.
std::string swap_mark(const Swap& swap) { return std::string(kFormatWithStagingMarks) + ":" + joined(swap.staging); }

std::string journal_text(const Swap& swap) {
    std::string text(kFormat);
    text += '\0' + joined(swap.staging) + '\0';
    for (const auto& place : swap.places) {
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
    if (!whole || records.size() < 3) return std::nullopt;
    const auto& format = records[0];
    if (format != kFormat && format != kFormatWithStagingMarks && format != kFormatWithInodes &&
        format != kFormatWithoutFolders && format != kFormatOfLinkNamedStaging)
        return std::nullopt;
    JournalledSwap journalled;
    journalled.folder_marked = format == kFormat;
    journalled.staging_marked = journalled.folder_marked || format == kFormatWithStagingMarks;
    journalled.records_before = journalled.staging_marked || format == kFormatWithInodes;
    Swap& swap = journalled.swap;
    auto staging = split(records[1]);
    if (!staging) return std::nullopt;
    swap.staging = std::move(*staging);
    swap.places.push_back(SwapPlace{});
    for (std::size_t i = 2; i < records.size(); ++i) {
        const std::string_view record = records[i];
        if (record.starts_with('@')) {
            auto place = parse_place(record.substr(1), format != kFormatOfLinkNamedStaging);
            if (!place) return std::nullopt;
            if (journalled.records_before && !place->link.empty()) {
                if (++i == records.size() || !records[i].starts_with('=')) return std::nullopt;
                if (!parse_folder(records[i].substr(1), format == kFormatWithInodes, *place)) return std::nullopt;
            }
            swap.places.push_back(std::move(*place));
            continue;
        }
        if (record.starts_with('d') && journalled.folder_marked) {
            auto folder = split(record.substr(1));
            if (!folder || !swap.places.back().steps.empty()) return std::nullopt;
            swap.places.back().made.push_back(std::move(*folder));
            continue;
        }
        auto step = parse_step(record, journalled.records_before, journalled.staging_marked);
        if (!step) return std::nullopt;
        swap.places.back().steps.push_back(std::move(*step));
    }
    std::erase_if(swap.places, [](const SwapPlace& place) { return place.steps.empty(); });
    if (swap.places.empty() || !swap.places.back().link.empty() || !swap.places.back().steps.back().staged)
        return std::nullopt;
    return journalled;
}

}  // namespace kestrova::database
