// The text preview: the type judged first, the 512 KiB limit at its edge, the
// bytes returned unchanged, and the system's texts for files that cannot be read.
#include <sys/stat.h>

#include "evidence/evidence_view_fixture.h"
#include "json/writer.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

class EvidenceReadText : public EvidenceViewFixture {
protected:
    static std::string as_json(const std::string& text) {
        json::Writer w;
        w.string(text);
        return w.take();
    }
};

TEST_F(EvidenceReadText, TextIsReturnedUnchangedUpToTheLimit) {
    struct Case {
        const char* type;
        std::string content;
    };
    const Case cases[] = {
        {"TEXT", std::string(524288, 'a')},
        {"MARKDOWN", "\xEF\xBB\xBF# Tiêu đề\r\nDòng hai\n"},
        {"TEXT", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string id = "e-" + std::to_string(++n);
        add_item(id, id + ".txt", c.type, c.content);
        EXPECT_EQ(ok("cmd_read_evidence_text", R"({"evidenceId":")" + id + R"("})"), as_json(c.content)) << id;
    }
}

TEST_F(EvidenceReadText, RefusalsCarryTheirTexts) {
    add_item("e-big", "big.txt", "TEXT", std::string(524289, 'a'));
    add_item("e-utf16", "u16.txt", "TEXT", std::string("\xFF\xFE" "a\0b\0", 6));
    auto gone = add_item("e-gone", "gone.txt", "TEXT", "x");
    fs::remove(gone);
    const auto outside = env.root.path() / "outside.txt";
    write_file(outside, "secret");
    add_row("e-outside", "r-1", "outside.txt", "TEXT", outside.string());
    fs::create_directories(root() / "s-1" / "K1" / "dir.txt");
    add_row("e-dir", "r-1", "dir.txt", "TEXT", (root() / "s-1" / "K1" / "dir.txt").string());
    const auto fifo = root() / "s-1" / "K1" / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    add_row("e-fifo", "r-1", "fifo.txt", "TEXT", fifo.string());
    // The type is judged before the file is looked at: these files do not exist.
    add_row("e-word", "r-1", "a.docx", "WORD", "/missing/a.docx");
    add_row("e-pdf", "r-1", "a.pdf", "PDF", "/missing/a.pdf");
    add_row("e-lower", "r-1", "a.txt", "text", "/missing/a.txt");
    add_row("e-untyped", "r-1", "a", std::nullopt, "/missing/a");

    struct Case {
        const char* id;
        std::string text;
    };
    const Case cases[] = {
        {"e-big", "File văn bản quá lớn để xem trước (tối đa 512 KB)."},
        {"e-utf16", "the file is not valid UTF-8 text"},
        {"e-gone", "No such file or directory"},
        {"e-outside", "No such file or directory"},
        {"e-dir", "Is a directory"},
        {"e-fifo", "Invalid argument"},
        {"e-word", "Chỉ hỗ trợ đọc file TXT/Markdown."},
        {"e-pdf", "Chỉ hỗ trợ đọc file TXT/Markdown."},
        {"e-lower", "Chỉ hỗ trợ đọc file TXT/Markdown."},
        {"e-untyped", "Chỉ hỗ trợ đọc file TXT/Markdown."},
        {"unknown", "Không tìm thấy bằng chứng."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refused("cmd_read_evidence_text", R"({"evidenceId":")" + std::string(c.id) + R"("})"), c.text) << c.id;
}

}  // namespace
}  // namespace kestrova::testing
