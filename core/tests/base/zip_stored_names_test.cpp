// The central directory's names read whole, from the directory the archive library opened:
// ZIP and ZIP64 end records, a comment after them holding records of its own, a count
// past 16 bits, names the library reads otherwise than they are stored, and more names
// than there is memory to hold twice.
#include "base/zip_stored_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "base/safe_unzip.h"
#include "base/zip_directory.h"
#include "base/zip_patch.h"
#include "base/sparse_archive.h"
#include "base/zip_records.h"
#include "base/zip_writer.h"
#include "test_support.h"

using namespace kestrova;
using namespace kestrova::testing;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The `zip` program run in `dir` with `args`; whether it succeeded.
bool zip_program(const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"zip", "-q"});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t child = 0;
    const int started = posix_spawnp(&child, "zip", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Result<std::vector<StoredName>> names_of(const fs::path& archive, std::uint64_t comment_size = 0) {
    Fd file(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    std::vector<StoredName> names;
    KV_TRY(zip_stored_names(file, comment_size, [&](const StoredName& name) -> Status {
        names.push_back(name);
        return {};
    }));
    return names;
}

std::vector<std::string> bytes_of(const std::vector<StoredName>& names) {
    std::vector<std::string> bytes;
    for (const auto& name : names) bytes.push_back(name.bytes);
    return bytes;
}

// What libzip makes of an archive when it checks consistency, as SafeUnzip opens one.
struct LibraryView {
    std::uint64_t comment_size;
    std::vector<std::string> names;
};

std::optional<LibraryView> library_view(const fs::path& archive) {
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (za == nullptr) return std::nullopt;
    int comment_size = 0;
    zip_get_archive_comment(za, &comment_size, ZIP_FL_ENC_RAW);
    LibraryView view{static_cast<std::uint64_t>(comment_size), {}};
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        view.names.emplace_back(zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    zip_discard(za);
    return view;
}

std::vector<std::string> numbered(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back("e/" + std::to_string(i));
    return names;
}

std::vector<RecordEntry> numbered_entries(std::size_t count) {
    std::vector<RecordEntry> entries;
    for (auto& name : numbered(count)) entries.push_back({std::move(name), "", ""});
    return entries;
}

const std::vector<RecordEntry> kWithNul{{std::string("evidence/S/a\0b.jpg", 18), "jpeg", ""}};
const std::vector<RecordEntry> kCleanCopy{{"evidence/S/a b.jpg", "jpeg", ""}};

// The directory with the NUL name stated by the archive's end record, and a clean copy of it
// in the comment, stated by an end record of its own that ends the file.
std::string clean_copy_behind_a_second_end_record() {
    const std::string locals = local_records(kWithNul);
    const std::string directory = central_directory(kWithNul);
    const std::string copy = central_directory(kCleanCopy);
    const std::string comment = copy + end_record(1, copy.size(), locals.size() + directory.size() + 22, 0);
    return locals + directory + end_record(1, directory.size(), locals.size(), comment.size()) + comment;
}

// The ZIP64 end record states the directory with the NUL name, the plain one a clean copy.
std::string clean_copy_in_the_plain_end_record() {
    const std::string locals = local_records(kWithNul);
    const std::string copy = central_directory(kCleanCopy);
    const std::string directory = central_directory(kWithNul);
    const std::uint64_t at = locals.size() + copy.size() + directory.size();
    return locals + copy + directory + zip64_end_records(1, directory.size(), locals.size() + copy.size(), at) +
           end_record(1, copy.size(), locals.size(), 0);
}

// A ZIP64 end record and its locator held in the last entry's comment, the directory they
// state running over them to the plain end record. The library lets a ZIP64 directory run
// past its record when the file is longer than the 64 KiB it reads from the end: the first
// entry makes it so.
std::string zip64_records_in_the_last_comment() {
    const std::vector<RecordEntry> entries{{"a.txt", std::string(100'000, 'a'), ""}, {"b.txt", "beta", ""}};
    const std::string locals = local_records(entries);
    std::string directory = central_directory(entries);
    const std::size_t records_size = 56 + 20;
    const std::size_t last_entry = directory.size() - 46 - entries.back().name.size();
    directory.replace(last_entry + 32, 2, le(records_size, 2));
    const std::uint64_t records_at = locals.size() + directory.size();
    directory += zip64_end_records(2, directory.size() + records_size, locals.size(), records_at);
    return locals + directory + end_record(0xFFFF, 0xFFFF'FFFF, 0xFFFF'FFFF, 0);
}

// A file of one entry named "x.txt" whose Unicode Path field, made for that name, holds `text`.
std::string unicode_path_for_x(const std::string& text) {
    return zip_of({{"x.txt", "x", unicode_path_field(text, crc_of("x.txt"))}});
}

TEST(ZipStoredNames, AreReadWholeFromEachLayout) {
    const std::vector<std::string> expected{"a.txt", "d/b.txt"};
    const struct {
        const char* name;
        std::vector<std::string> flags;
    } cases[] = {
        {"ZIP end records", {}},
        {"ZIP64 end records", {"-fz"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write_file(dir.path() / "a.txt", "alpha");
        write_file(dir.path() / "d" / "b.txt", "beta");
        auto args = c.flags;
        args.insert(args.end(), {"made.zip", "a.txt", "d/b.txt"});
        ASSERT_TRUE(zip_program(dir.path(), args));
        auto names = names_of(dir.path() / "made.zip");
        ASSERT_TRUE(names.ok()) << names.error_text();
        EXPECT_EQ(bytes_of(*names), expected);

        // A comment after the end record, with the bytes of one in it.
        std::string bytes = read_file(dir.path() / "made.zip");
        const std::string comment = "PK\x05\x06 in a comment";
        bytes[bytes.size() - 2] = static_cast<char>(comment.size());
        write_file(dir.path() / "commented.zip", bytes + comment);
        auto commented = names_of(dir.path() / "commented.zip", comment.size());
        ASSERT_TRUE(commented.ok()) << commented.error_text();
        EXPECT_EQ(bytes_of(*commented), expected);
    }
}

// Each archive libzip opens is read from the directory it read, each name as it names the
// entry; SafeUnzip, checking the two against each other, opens it with the library's names
// or refuses the name that holds a NUL.
TEST(ZipStoredNames, AreThoseOfTheDirectoryTheLibraryOpened) {
    TempDir dir;
    const std::string nul_name("evidence/S/a\0b.jpg", 18);
    {
        auto zip = ZipWriter::create(dir.path() / "written.zip");
        ASSERT_TRUE(zip.ok());
        for (const auto& name : numbered(65'535)) ASSERT_TRUE(zip->add_bytes(name, "").ok());
        ASSERT_TRUE(zip->finish().ok());
    }
    const std::string written = read_file(dir.path() / "written.zip");
    ASSERT_NE(written.compare(written.size() - 22 - 20, 4, "PK\x06\x07"), 0) << "a ZIP64 locator";
    ASSERT_EQ(le16(written, written.size() - 12), 0xFFFF);
    const std::vector<std::string> x{"x.txt"};
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> stored;
        std::vector<std::string> named;  // by libzip
    } cases[] = {
        {"65,535 entries in a plain end record, as the program's writer makes them", written, numbered(65'535),
         numbered(65'535)},
        {"65,537 entries counted modulo 65,536, as Info-ZIP counts them", zip_of(numbered_entries(65'537)),
         numbered(65'537), numbered(65'537)},
        {"an end record in the comment that states no directory",
         zip_of({{"a.txt", "alpha", ""}}, end_record(0, 0, 0, 0)), {"a.txt"}, {"a.txt"}},
        {"a clean copy of the directory behind a second end record in the comment",
         clean_copy_behind_a_second_end_record(), {nul_name}, {"evidence/S/a b.jpg"}},
        {"a clean copy of the directory in the plain end record, beside a ZIP64 one", clean_copy_in_the_plain_end_record(),
         {nul_name}, {"evidence/S/a b.jpg"}},
        {"a ZIP64 directory running over its end records, held in its last entry's comment",
         zip64_records_in_the_last_comment(), {"a.txt", "b.txt"}, {"a.txt", "b.txt"}},
        {"a Unicode Path field made for the stored name", unicode_path_for_x("bi\xC3\xAAn.txt"), x, {"bi\xC3\xAAn.txt"}},
        // The library takes the field only for a text that is not empty and that it reads as
        // UTF-8, by its own test; else it keeps the stored name.
        {"a Unicode Path field holding no name", unicode_path_for_x(""), x, x},
        {"a Unicode Path field holding a control byte", unicode_path_for_x("a\x01.txt"), x, x},
        {"a Unicode Path field holding a NUL", unicode_path_for_x(std::string("a\0.txt", 6)), x, x},
        {"a Unicode Path field ending inside a character", unicode_path_for_x("bi\xC3"), x, x},
        {"a Unicode Path field breaking off a character", unicode_path_for_x("bi\xC3n.txt"), x, x},
        {"a Unicode Path field starting with a continuation byte", unicode_path_for_x("\xAAn.txt"), x, x},
        {"a Unicode Path field holding tabs and DEL, which the library reads as text",
         unicode_path_for_x("a\tb\x7F.txt"), x, {"a\tb\x7F.txt"}},
        {"a Unicode Path field holding an overlong form, which the library reads as UTF-8",
         unicode_path_for_x("a\xC0\xAF.txt"), x, {"a\xC0\xAF.txt"}},
        {"a Unicode Path field too short to hold a checksum",
         zip_of({{"x.txt", "x", le(0x7075, 2) + le(4, 2) + le(1, 1) + le(crc_of("x.txt"), 3)}}), x, x},
        {"a Unicode Path field made for another name",
         zip_of({{"x.txt", "x", unicode_path_field("bi\xC3\xAAn.txt", crc_of("y.txt"))}}), x, x},
        {"a Unicode Path field of another version",
         zip_of({{"x.txt", "x", unicode_path_field("bi\xC3\xAAn.txt", crc_of("x.txt"), 2)}}), x, x},
        {"a Unicode Path field made for a name read with a NUL as a space",
         zip_of({{std::string("x\0.txt", 6), "x", unicode_path_field("y.txt", crc_of("x .txt"))}}),
         {std::string("x\0.txt", 6)}, {"y.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / "archive.zip";
        write_file(path, c.bytes);
        const auto library = library_view(path);
        ASSERT_TRUE(library.has_value());
        ASSERT_EQ(library->names, c.named);
        auto names = names_of(path, library->comment_size);
        ASSERT_TRUE(names.ok()) << names.error_text();
        EXPECT_EQ(bytes_of(*names), c.stored);
        std::vector<std::string> library_names;
        for (const auto& name : *names) library_names.push_back(name.library);
        EXPECT_EQ(library_names, c.named);

        auto opened = SafeUnzip::open(path, UnzipLimits{100'000, 1 << 20, 1 << 20});
        const auto nul = std::find_if(c.stored.begin(), c.stored.end(),
                                      [](const std::string& n) { return n.find('\0') != std::string::npos; });
        if (nul != c.stored.end()) {
            ASSERT_FALSE(opened.ok());
            EXPECT_EQ(opened.error_text(), name_with_nul_text(*nul));
            continue;
        }
        ASSERT_TRUE(opened.ok()) << opened.error_text();
        std::vector<std::string> entry_names;
        for (const auto& entry : opened->entries()) entry_names.push_back(entry.name);
        EXPECT_EQ(entry_names, c.named);
    }
}

// An end record in the comment claims the whole file, 1.5 GB of it, as its directory: the
// library passes it over, and reading it costs no more memory than any other.
TEST(ZipStoredNames, ADirectoryClaimingTheWholeFileIsReadInPieces) {
    TempDir dir;
    const auto path = dir.path() / "sparse.zip";
    constexpr std::uint64_t kPrefix = std::uint64_t{1536} << 20;
    const std::vector<RecordEntry> entries{{"a.txt", "alpha", ""}};
    const std::string locals = local_records(entries);
    const std::string directory = central_directory(entries, kPrefix);
    const std::uint64_t claim_at = kPrefix + locals.size() + directory.size() + 22;
    const std::string claim = end_record(1, claim_at, 0, 0);
    const std::string tail = locals + directory + end_record(1, directory.size(), kPrefix + locals.size(), claim.size()) + claim;
    {
        std::ofstream out(path, std::ios::binary);
    }
    fs::resize_file(path, kPrefix);  // sparse: cheap on disk
    {
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(kPrefix));
        out << tail;
    }
    const auto library = library_view(path);
    ASSERT_TRUE(library.has_value());
    EXPECT_EQ(library->comment_size, claim.size());

    const pid_t child = ::fork();
    if (child == 0) {
        // Far less room than the claimed directory.
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (256 << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        try {
            // The claim read as the directory, and the archive opened as the library opens it.
            auto claimed = names_of(path, 0);
            auto opened = SafeUnzip::open(path, UnzipLimits{4, 1 << 20, 1 << 20});
            const bool as_expected = !claimed.ok() && claimed.error_text() == inconsistent_archive().text &&
                                     opened.ok() && opened->entries().size() == 1 && opened->entries()[0].name == "a.txt";
            ::_exit(as_expected ? 0 : 1);
        } catch (...) {  // out of memory
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The names of the large archives below, 60 KB each.
constexpr std::size_t kNameSize = 60'000;

// The library holds every name once; the reader checks the entry count before it reads any
// name, and checks the names one at a time without gathering them; a failure to allocate
// is a refusal. The archives hold 180 MB of names, read with room for half as much again.
TEST(ZipStoredNames, ALargeArchiveIsReadWithinTheRoomTheLibraryNeeds) {
    constexpr std::size_t kCount = 3'000;
    TempDir dir;
    const auto unique = dir.path() / "unique.zip";
    const auto repeated = dir.path() / "repeated.zip";
    write_sparse_archive(unique, kCount, kNameSize, false);
    write_sparse_archive(repeated, kCount, kNameSize, true);
    ASSERT_FALSE(HasFatalFailure());

    // The case that failed, from 1.
    expect_within_room(kCount * kNameSize * 3 / 2 + (32 << 20), [&] {
        constexpr UnzipLimits kFewer{kCount - 1, 1 << 20, 1 << 20};
        constexpr UnzipLimits kAll{kCount, 1 << 20, 1 << 20};
        const std::string too_many = too_many_entries_text(kCount - 1);
        std::string first_name = "0";
        first_name.resize(kNameSize, '\0');
        // Too many; the first name holding NULs, refused before the next is read; one name
        // twice, whose search holds every name again.
        const struct {
            const fs::path& archive;
            UnzipLimits limits;
            std::string text;
        } cases[] = {
            {unique, kFewer, too_many},
            {unique, kAll, name_with_nul_text(first_name)},
            {repeated, kFewer, too_many},
            {repeated, kAll, kNotEnoughMemory},
        };
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            auto opened = SafeUnzip::open(cases[i].archive, cases[i].limits);
            if (opened.ok() || opened.error_text() != cases[i].text) return static_cast<int>(1 + i);
        }
        return 0;
    });
}

TEST(ZipStoredNames, ANameHoldingANulIsRefusedByTheArchiveReaderNamingIt) {
    TempDir dir;
    write_file(dir.path() / "a_b.txt", "alpha");
    ASSERT_TRUE(zip_program(dir.path(), {"made.zip", "a_b.txt"}));
    std::string bytes = read_file(dir.path() / "made.zip");
    set_name(bytes, 0, std::string("a\0b.txt", 7));
    write_file(dir.path() / "made.zip", bytes);
    auto names = names_of(dir.path() / "made.zip");
    ASSERT_TRUE(names.ok()) << names.error_text();
    EXPECT_EQ(bytes_of(*names), std::vector<std::string>{std::string("a\0b.txt", 7)});
    auto opened = SafeUnzip::open(dir.path() / "made.zip", UnzipLimits{4, 1 << 20, 1 << 20});
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error_text(), "Một mục của tệp ZIP có tên chứa byte NUL: a\\x00b.txt");
}

TEST(ZipStoredNames, WhatIsNoArchiveFails) {
    TempDir dir;
    for (const std::string& bytes : {std::string(), std::string("PK\x05\x06", 4), std::string(100, 'x')}) {
        write_file(dir.path() / "no.zip", bytes);
        EXPECT_FALSE(names_of(dir.path() / "no.zip").ok());
    }
}

}  // namespace
