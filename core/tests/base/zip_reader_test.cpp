#include "base/zip_reader.h"

#include <gtest/gtest.h>

#include "base/zip_layout.h"
#include "base/zip_writer.h"
#include "test_support.h"

using namespace kestrova;
using kestrova::testing::le32;
using kestrova::testing::read_file;
using kestrova::testing::TempDir;
using kestrova::testing::write_file;

namespace {

namespace fs = std::filesystem;

fs::path write_archive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    auto zip = ZipWriter::create(path);
    EXPECT_TRUE(zip.ok());
    for (const auto& [name, bytes] : entries) EXPECT_TRUE(zip->add_bytes(name, bytes).ok());
    EXPECT_TRUE(zip->finish().ok());
    return path;
}

void put_le32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

TEST(ZipReader, ListsEntriesInArchiveOrder) {
    TempDir dir;
    auto archive = write_archive(dir.path() / "a.zip", {{"z.txt", "last name first"}, {"a/b.txt", ""}, {"m.bin", "12345"}});
    auto reader = ZipReader::open(archive);
    ASSERT_TRUE(reader.ok());
    auto entries = reader->entries();
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, "z.txt");
    EXPECT_EQ((*entries)[0].size, 15u);
    EXPECT_EQ((*entries)[1].name, "a/b.txt");
    EXPECT_EQ((*entries)[2].name, "m.bin");
    EXPECT_EQ((*entries)[2].size, 5u);
}

TEST(ZipReader, SizeLimitHoldsWhileInflatingEvenWhenTheArchiveUnderstates) {
    TempDir dir;
    const std::string big(200000, 'a');
    auto archive = write_archive(dir.path() / "a.zip", {{"big.txt", big}});
    {
        auto reader = ZipReader::open(archive);
        ASSERT_TRUE(reader.ok());
        EXPECT_EQ(*reader->read("big.txt", big.size()), big);
        auto over = reader->read("big.txt", big.size() - 1);
        ASSERT_FALSE(over.ok());
        EXPECT_EQ(over.error_text(), "ZIP entry big.txt is larger than 199999 bytes");
    }
    // The same entry claiming 10 bytes in both headers.
    std::string bytes = read_file(archive);
    put_le32(bytes, 22, 10);
    size_t central = le32(bytes, bytes.size() - 22 + 16);
    put_le32(bytes, central + 24, 10);
    write_file(archive, bytes);
    auto reader = ZipReader::open(archive);
    ASSERT_TRUE(reader.ok()) << reader.error_text();
    auto lied = reader->read("big.txt", 1000);
    ASSERT_FALSE(lied.ok());
    EXPECT_EQ(lied.error_text(), "ZIP entry big.txt is larger than 1000 bytes");
}

TEST(ZipReader, FailuresCarryTheLibraryText) {
    TempDir dir;
    auto good = write_archive(dir.path() / "good.zip", {{"a.txt", std::string(1000, 'q')}});
    std::string damaged = read_file(good);
    put_le32(damaged, 14, 0xDEADBEEF);  // the local header's CRC
    size_t central = le32(damaged, damaged.size() - 22 + 16);
    put_le32(damaged, central + 16, 0xDEADBEEF);
    write_file(dir.path() / "crc.zip", damaged);
    write_file(dir.path() / "text.zip", "this is not an archive at all, just some words");

    struct Case {
        const char* archive;
        const char* entry;
        const char* text;
    } cases[] = {
        {"missing.zip", nullptr, "No such file"},
        {"text.zip", nullptr, "Not a zip archive"},
        {"good.zip", "b.txt", "No such file"},
        {"crc.zip", "a.txt", "CRC error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        auto reader = ZipReader::open(dir.path() / c.archive);
        if (c.entry == nullptr) {
            ASSERT_FALSE(reader.ok());
            EXPECT_EQ(reader.error_text(), c.text);
            continue;
        }
        ASSERT_TRUE(reader.ok());
        auto read = reader->read(c.entry, 1 << 20);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error_text(), c.text);
    }
}

}  // namespace
