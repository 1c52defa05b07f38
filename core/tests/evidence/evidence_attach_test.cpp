/*
 * Tests cmd_attach_evidence from end to end. An attach replies with the stored row, copies the
 * file into the open answer's folder as its id plus the source's extension, and logs an UPLOAD
 * audit entry. The file type, display name and storage name all derive from the source name.
 * Videos have a size cap and other files do not. Every refusal writes no row, no audit entry and
 * no folder. A copy whose row or audit insert fails is removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "evidence/evidence_copy.h"
#include "evidence_fixture.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

// Adds nothing to EvidenceFixture.
class AttachEvidence : public EvidenceFixture {};

TEST_F(AttachEvidence, RepliesTheStoredRowAndCopiesTheFileUnderItsIdWithTheCaseOfItsExtension) {
    auto src = source("Photo.JPG", "jpeg bytes");
    ::chmod(src.c_str(), 0755);
    json::Value args = attach_args("r-open", src);
    // The spaces are kept: the reply echoes " 01/02/2026 " exactly as given.
    args.as_object()["issuedDate"] = json::Value(" 01/02/2026 ");
    args.as_object()["uploadedBy"] = json::Value("Lan");
    std::string body = ok("cmd_attach_evidence", args);

    // The id is "id-1", and the stored name keeps ".JPG" in its original case.
    fs::path stored = fs::absolute(open_folder()) / "id-1.JPG";
    // Read back from the row, so the expected reply uses the same timestamp the command stored.
    std::string uploaded_at = one("SELECT uploaded_at FROM evidence WHERE id = 'id-1'");
    // file_size_bytes is 10, the length of "jpeg bytes". Fields not given, such as expiry_date and
    // notes, are null.
    EXPECT_EQ(body, R"({"id":"id-1","response_id":"r-open","file_name":"Photo.JPG","file_path":")" + stored.string() +
                        R"(","file_hash":")" + evidence::sha256_hex("jpeg bytes") + R"(","uploaded_at":")" +
                        uploaded_at +
                        R"(","issued_date":" 01/02/2026 ","expiry_date":null,"file_type":"IMAGE",)"
                        R"("display_name":"Photo.JPG","storage_name":"id-1.JPG","original_file_name":"Photo.JPG",)"
                        R"("file_size_bytes":10,"notes":null,"uploaded_by":"Lan"})");
    EXPECT_EQ(ok("cmd_list_evidence", R"({"responseId":"r-open"})"), "[" + body + "]");
    EXPECT_EQ(read_file(stored), "jpeg bytes");
    EXPECT_EQ(fs::status(stored).permissions() & fs::perms::owner_exec, fs::perms::none);
    // The audit row carries the evidence id, response, session, the action UPLOAD, and the file
    // name as detail.
    EXPECT_EQ(audit_rows(), "id-1|r-open|s-open|UPLOAD|Photo.JPG;");
}

TEST_F(AttachEvidence, NamesTypesAndStorageNamesFollowTheSourceName) {
    struct Case {
        std::string name;
        const char* file_type;
        const char* extension;
    };
    // Only the last extension counts: "report.pdf.exe" becomes ".exe". "README" and ".md" get no
    // extension, though ".md" is typed MARKDOWN. "x.p&f" and a 40-character extension lose theirs.
    // Backslashes in a name stay in file_name, yet the stored name is only the id plus ".pdf". An
    // invalid UTF-8 byte replaces the name with "evidence.bin".
    const Case cases[] = {
        {"Clip.MP4", "VIDEO", ".MP4"},
        {"README", "FILE", ""},
        {".md", "MARKDOWN", ""},
        {"report.pdf.exe", "FILE", ".exe"},
        {"notes.md.txt", "TEXT", ".txt"},
        {"a\\..\\..\\b.pdf", "PDF", ".pdf"},
        {"x.p&f", "FILE", ""},
        {std::string(200, 'n') + ".docx", "WORD", ".docx"},
        {"n." + std::string(40, 'e'), "FILE", ""},
        {"bad\xff.pdf", "FILE", ".bin"},
    };
    for (const auto& c : cases) {
        auto reply = reply_value("cmd_attach_evidence", attach_args("r-open", source(c.name, "x")));
        std::string id = member(reply, "id");
        // Only the invalid name is replaced. Every other case keeps its source name as both
        // file_name and display_name.
        std::string name = c.name == "bad\xff.pdf" ? "evidence.bin" : c.name;
        EXPECT_EQ(member(reply, "file_name"), name);
        EXPECT_EQ(member(reply, "display_name"), name);
        EXPECT_EQ(member(reply, "file_type"), c.file_type) << name;
        EXPECT_EQ(member(reply, "storage_name"), id + c.extension) << name;
        // file_path is always the open folder joined with the storage name.
        EXPECT_EQ(member(reply, "file_path"), (fs::absolute(open_folder()) / (id + c.extension)).string());
        EXPECT_EQ(read_file(member(reply, "file_path")), "x") << name;
    }
}

// No deduplication: identical content gets two ids and two stored copies that share one hash.
TEST_F(AttachEvidence, TheSameFileTwiceGivesTwoItemsWithOneHash) {
    auto src = source("a.pdf", "same");
    auto first = reply_value("cmd_attach_evidence", attach_args("r-open", src));
    auto second = reply_value("cmd_attach_evidence", attach_args("r-open", src));
    EXPECT_NE(member(first, "id"), member(second, "id"));
    EXPECT_NE(member(first, "storage_name"), member(second, "storage_name"));
    EXPECT_EQ(member(first, "file_hash"), member(second, "file_hash"));
}

TEST_F(AttachEvidence, VideosUpToFiftyMebibytesAndOtherFilesOfAnySize) {
    // Creates an empty source, then resize_file extends it to the given size, padded with zero
    // bytes.
    auto sized = [&](const std::string& name, int64_t size) {
        auto p = source(name, "");
        fs::resize_file(p, static_cast<uintmax_t>(size));
        return p;
    };
    // 52,428,800 bytes is 50 × 1,048,576. A video of exactly that size is accepted.
    auto at_limit = reply_value("cmd_attach_evidence", attach_args("r-open", sized("limit.mov", 52'428'800)));
    EXPECT_EQ(member(at_limit, "file_size_bytes"), "52428800");
    // A 60,000,000-byte PDF is accepted, since the cap applies to videos only.
    auto pdf = reply_value("cmd_attach_evidence", attach_args("r-open", sized("big.pdf", 60'000'000)));
    EXPECT_EQ(member(pdf, "file_size_bytes"), "60000000");

    // One byte over the cap is refused, even with the extension in upper case as ".MP4".
    auto over = call("cmd_attach_evidence", attach_args("r-open", sized("over.MP4", 52'428'801)));
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.body, "Video vượt quá 50 MB.");
    // Only the two accepted files have rows and copies; the refused video left neither.
    EXPECT_EQ(one("SELECT COUNT(*) FROM evidence"), "2");
    EXPECT_EQ(files_in(open_folder()).size(), 2u);
}

TEST_F(AttachEvidence, RefusalsWriteNothing) {
    // A folder and a FIFO both end in ".pdf", yet both are refused as not regular files.
    fs::create_directories(sources.path() / "folder.pdf");
    ASSERT_EQ(::mkfifo((sources.path() / "pipe.pdf").c_str(), 0600), 0);
    auto file = source("ok.pdf", "x");
    // "r-escape" belongs to a session whose id climbs out of the data folder. "r-orphan" points to
    // session "s-gone", which is never inserted.
    exec("INSERT INTO sessions (id, name, period_label, created_at, updated_at) VALUES ('../../escape', 'n', 'p', 't', 't');"
         "INSERT INTO responses (id, session_id, stable_key, updated_at) VALUES ('r-escape', '../../escape', 'K', 't');"
         "INSERT INTO responses (id, session_id, stable_key, updated_at) VALUES ('r-orphan', 's-gone', 'K', 't');");
    struct Case {
        const char* response_id;
        fs::path path;
        const char* text;
    };
    // Appending "" gives "ok.pdf/" with a trailing separator. A file path written that way is
    // reported as missing.
    const Case cases[] = {
        {"r-open", sources.path() / "missing.pdf", "File không tồn tại."},
        {"r-open", sources.path() / "ok.pdf" / "", "File không tồn tại."},
        {"r-open", sources.path() / "folder.pdf", "Chỉ đính kèm được tệp thông thường."},
        {"r-open", sources.path() / "pipe.pdf", "Chỉ đính kèm được tệp thông thường."},
        {"r-unknown", file, "Không tìm thấy câu trả lời để đính kèm bằng chứng."},
        {"r-closed", file, "Phiên đánh giá đã đóng — chỉ xem, không chỉnh sửa."},
        {"r-orphan", file, "Không tìm thấy phiên đánh giá."},
        {"r-escape", file, "Mã định danh không hợp lệ."},
    };
    for (const auto& c : cases) {
        auto r = call("cmd_attach_evidence", attach_args(c.response_id, c.path));
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.body, c.text) << c.path;
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM evidence"), "0");
    EXPECT_EQ(audit_rows(), "");
    // No refusal creates the evidence folder, and the escaping session id creates no "escape"
    // folder in the data directory.
    EXPECT_FALSE(fs::exists(evidence_dir()));
    EXPECT_FALSE(fs::exists(env.data_dir() / "escape"));
}

TEST_F(AttachEvidence, ACopyWhoseRowIsNotStoredIsRemoved) {
    // The first trigger makes the audit insert fail and the second makes the evidence insert fail.
    // In each case the reply is the trigger's message, and neither a row nor the copied file
    // remains.
    for (const char* trigger :
         {"CREATE TRIGGER refuse BEFORE INSERT ON evidence_audit_log BEGIN SELECT RAISE(ABORT, 'audit down'); END;",
          "CREATE TRIGGER refuse BEFORE INSERT ON evidence BEGIN SELECT RAISE(ABORT, 'audit down'); END;"}) {
        exec(trigger);
        auto r = call("cmd_attach_evidence", attach_args("r-open", source("a.pdf", "x")));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, "audit down");
        EXPECT_EQ(one("SELECT COUNT(*) FROM evidence"), "0");
        EXPECT_EQ(audit_rows(), "");
        EXPECT_EQ(files_in(open_folder()), std::vector<std::string>{});
        // Dropping the trigger makes each pass start from a store that accepts inserts.
        exec("DROP TRIGGER refuse");
    }
}

TEST_F(AttachEvidence, ArgumentsAreReadByTheDispatcher) {
    auto r = call("cmd_attach_evidence", R"({"responseId":"r-open"})");
    EXPECT_FALSE(r.ok);
    // The missing key is reported by the dispatcher, naming both the argument and the command.
    EXPECT_EQ(r.body, "invalid args `sourcePath` for command `cmd_attach_evidence`: command cmd_attach_evidence missing required key "
              "sourcePath");
}

}  // namespace
}  // namespace kestrova::testing
