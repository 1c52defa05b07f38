#include "evidence/evidence_paths.h"

#include <gtest/gtest.h>

#include "evidence/evidence_file_type.h"
#include "test_support.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;
using namespace evidence;

TEST(EvidenceNames, TypeWordsFollowTheLowerCasedEndingOfTheWholeName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Photo.JPG", "IMAGE"},       {"Clip.MP4", "VIDEO"},     {".md", "MARKDOWN"},    {"notes.md.txt", "TEXT"},
        {"report.pdf.exe", "FILE"},   {"README", "FILE"},        {"evidence.bin", "FILE"}, {"a.DOCX", "WORD"},
        {"b.xls", "EXCEL"},           {"page.HTM", "HTML"},      {"logo.svg", "SVG"},    {"x.webm", "VIDEO"},
        {"pdf", "FILE"},              {"Bản vẽ.PDF", "PDF"},     {"guide.MARKDOWN", "MARKDOWN"},
        // U+212A KELVIN SIGN lower-cases to "k".
        {"guide.MAR\u212ADOWN", "MARKDOWN"},
    };
    for (const auto& [name, word] : cases) EXPECT_EQ(evidence_file_type(name), word) << name;
}

TEST(EvidenceNames, ExtensionsAreAsciiLettersAndDigitsOfTheLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"Scan.PDF", ".PDF"},   {"archive.tar.gz", ".gz"}, {"notes", ""},      {".md", ""},
        {"trailing.", ""},      {"..md", ".md"},           {"a.p%f", ""},      {"a.tài", ""},
        {"a.b c", ""},          {"a.mp4", ".mp4"},         {"x.7z", ".7z"},
        {"long.abcdefghijklmnopqrstuvwxyzabcdefgh", ""},
    };
    for (const auto& [name, ext] : cases) EXPECT_EQ(dotted_extension(name), ext) << name;
}

TEST(EvidenceNames, SourceNamesAreTheLastComponentOrEvidenceBin) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/a/Biên bản.pdf", "Biên bản.pdf"},
        {"/tmp/a/b\\..\\c.pdf", "b\\..\\c.pdf"},
        {"/tmp/a/folder/", "folder"},
        {"/", "evidence.bin"},
        {"/tmp/..", "evidence.bin"},
        {std::string("/tmp/bad\xff\xfe.pdf"), "evidence.bin"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(source_file_name(path), name) << path;
}

TEST(EvidenceFolders, RequirementFoldersKeepAsciiLettersDigitsAndHyphens) {
    EXPECT_EQ(requirement_folder_name("VN::ATLĐ::1"), "VN__ATL___1");
    EXPECT_EQ(requirement_folder_name(""), "requirement");
    EXPECT_EQ(requirement_folder_name("../../etc/passwd"), "______etc_passwd");
    EXPECT_EQ(requirement_folder_name(std::string(120, 'a')), std::string(96, 'a'));
    // 96 characters, not bytes: each "Đ" is two bytes and becomes one "_".
    std::string key;
    for (int i = 0; i < 100; ++i) key += "Đ";
    EXPECT_EQ(requirement_folder_name(key), std::string(96, '_'));
}

TEST(EvidenceFolders, OnlyPathSafeSessionIdsNameAFolder) {
    TestServices env;
    auto folder = evidence_folder(env.services, "id-1", "K");
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(*folder, fs::absolute(env.data_dir()) / "evidence" / "id-1" / "K");
    for (const char* id : {"", "..", "../x", "a/b", "a b", ".hidden", "x\\y"}) {
        auto refused = evidence_folder(env.services, id, "K");
        ASSERT_FALSE(refused.ok()) << id;
        EXPECT_EQ(refused.error_text(), kMalformedId);
    }
    EXPECT_TRUE(is_path_safe_id("0b7e4a52-3c1f-4c1e-9d0a-5f6e7d8c9b0a"));
    EXPECT_FALSE(is_path_safe_id(std::string(65, 'a')));
}

TEST(EvidenceFolders, StoredPathsAreTrustedOnlyStrictlyInsideTheEvidenceFolder) {
    TempDir dir;
    fs::path root = dir.path() / "Kestrova" / "evidence";
    write_file(root / "s" / "k" / "a.pdf", "a");
    write_file(dir.path() / "outside.pdf", "o");
    write_file(dir.path() / "Kestrova" / "evidence2" / "b.pdf", "b");
    fs::create_symlink(dir.path() / "outside.pdf", root / "s" / "k" / "link.pdf");
    fs::create_symlink(root / "s" / "k" / "a.pdf", dir.path() / "in-link.pdf");

    const std::pair<std::string, bool> cases[] = {
        {(root / "s" / "k" / "a.pdf").string(), true},
        {(root / "s" / "k" / "gone.pdf").string(), true},
        {(root / "s" / ".." / "s" / "k" / "a.pdf").string(), true},
        {(root / ".." / ".." / "outside.pdf").string(), false},
        {(root / "s" / "k" / "link.pdf").string(), false},
        {(dir.path() / "in-link.pdf").string(), true},
        {(dir.path() / "Kestrova" / "evidence2" / "b.pdf").string(), false},
        {root.string(), false},
        {(root / "").string(), false},
        {"relative/evidence/a.pdf", false},
        {"", false},
    };
    for (const auto& [path, trusted] : cases) EXPECT_EQ(trusted_stored_path(root, path).has_value(), trusted) << path;
}

}  // namespace
}  // namespace kestrova::testing
