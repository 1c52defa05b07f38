// The image preview serves only IMAGE items stored under a raster image name
// inside the evidence folder.
#include "evidence/evidence_preview_image.h"
#include "evidence/evidence_view_fixture.h"

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

class EvidencePreviewImage : public EvidenceViewFixture {
protected:
    Result<evidence::PreviewImage> preview(const std::string& id) {
        return evidence::preview_image_of(*conn, env.services, id);
    }
};

TEST_F(EvidencePreviewImage, ServesStoredImagesWithTheirContentType) {
    const std::string png("\x89PNG\r\n\x1a\n\0\x01", 10);
    add_item("e-png", "e-png.png", "IMAGE", png);
    add_item("e-jpg", "e-jpg.JPEG", "IMAGE", "jpeg bytes");
    auto p = preview("e-png");
    ASSERT_TRUE(p.ok()) << p.error_text();
    EXPECT_EQ(p->content_type, "image/png");
    EXPECT_EQ(p->bytes, png);
    auto j = preview("e-jpg");
    ASSERT_TRUE(j.ok()) << j.error_text();
    EXPECT_EQ(j->content_type, "image/jpeg");
}

TEST_F(EvidencePreviewImage, NothingElseIsServed) {
    add_item("e-pdf", "a.pdf", "PDF", "%PDF");
    add_item("e-svg", "b.svg", "IMAGE", "<svg onload='x'/>");  // a row claiming IMAGE for a script-capable file
    auto gone = add_item("e-gone", "c.png", "IMAGE", "x");
    fs::remove(gone);
    const auto outside = env.root.path() / "outside.png";
    write_file(outside, "secret");
    add_row("e-outside", "r-1", "outside.png", "IMAGE", outside.string());
    add_row("e-dotdot", "r-1", "x.png", "IMAGE", (root() / ".." / ".." / "outside.png").string());

    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"e-pdf", evidence::kNotAnImage},
        {"e-svg", evidence::kNotAnImage},
        {"e-gone", "No such file or directory"},
        {"e-outside", "No such file or directory"},
        {"e-dotdot", "No such file or directory"},
        {"unknown", "Không tìm thấy bằng chứng."},
    };
    for (const auto& c : cases) {
        auto p = preview(c.id);
        ASSERT_FALSE(p.ok()) << c.id;
        EXPECT_EQ(p.error_text(), c.text) << c.id;
    }
}

}  // namespace
}  // namespace kestrova::testing
