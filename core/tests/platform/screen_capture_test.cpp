// Screen capture on a private Xvfb display: size, pixel order, opacity and the PNG file.
#include "platform/screen_capture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "test_support.h"

// Last: Xlib's macros (Status, None, Bool) would clash with the headers above.
#include <X11/Xlib.h>

namespace kestrova::testing {
namespace {

namespace fs = std::filesystem;

// The Xvfb screen is made this size, so the tests can compare it with the captured image. kHeight
// / 2 = 100 splits the screen into rows 0–99 and 100–199.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// An Xvfb server of its own, its top half red and its bottom half blue; -noreset keeps
// the painting when the painting client leaves.
class XvfbScreen {
public:
    // With -displayfd, Xvfb writes its chosen display number and a newline to the given
    // descriptor. If pipe fails or Xvfb does not start, nothing arrives, name_ stays empty and
    // ready() reports false.
    XvfbScreen() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            auto fd = std::to_string(fds[1]);
            auto screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            // This is reached only when execlp fails. _exit leaves the child without running the
            // test process's exit handlers.
            _exit(127);
        }
        // The parent must drop its write end, so that read returns end-of-file if the child dies
        // silently instead of blocking forever.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~XvfbScreen() {
        // pid_ is still -1 when pipe failed, and fork also returns -1 on failure, so there is no
        // process to signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const char* name() const { return name_.c_str(); }
    bool ready() const { return !name_.empty(); }

    // On the 24-bit screen, 0xFF0000 is red and 0x0000FF is blue. XSync waits until the server has
    // drawn both rectangles, before any capture runs.
    void paint_halves() const {
        Display* d = XOpenDisplay(name());
        ASSERT_NE(d, nullptr);
        Window root = DefaultRootWindow(d);
        GC gc = XCreateGC(d, root, 0, nullptr);
        XSetForeground(d, gc, 0xFF0000);
        XFillRectangle(d, root, gc, 0, 0, kWidth, kHeight / 2);
        XSetForeground(d, gc, 0x0000FF);
        XFillRectangle(d, root, gc, 0, kHeight / 2, kWidth, kHeight / 2);
        XFreeGC(d, gc);
        XSync(d, False);
        XCloseDisplay(d);
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Rows are packed RGBA with no padding. For example, in a 320-wide image, (0, 100) starts at (100
// * 320 + 0) * 4 = 128000. size_t{y} widens before the multiply.
std::array<uint8_t, 4> pixel(const platform::RgbaImage& image, uint32_t x, uint32_t y) {
    auto at = (size_t{y} * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

constexpr std::array<uint8_t, 4> kRed{0xFF, 0, 0, 0xFF};
constexpr std::array<uint8_t, 4> kBlue{0, 0, 0xFF, 0xFF};

class ScreenCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips paint_halves and the test body.
        ASSERT_TRUE(screen.ready()) << "Xvfb did not start";
        screen.paint_halves();
    }
    XvfbScreen screen;
};

TEST_F(ScreenCapture, TakesTheWholeScreenTopRowFirstAndOpaque) {
    auto image = platform::capture_first_screen(screen.name());
    ASSERT_TRUE(image.ok()) << image.error_text();
    ASSERT_EQ(image->width, uint32_t{kWidth});
    ASSERT_EQ(image->height, uint32_t{kHeight});
    ASSERT_EQ(image->pixels.size(), size_t{kWidth} * kHeight * 4);
    // The points sit on both sides of row kHeight / 2, so a bottom-row-first image or a wrong
    // channel order fails.
    EXPECT_EQ(pixel(*image, 0, 0), kRed);
    EXPECT_EQ(pixel(*image, kWidth - 1, kHeight / 2 - 1), kRed);
    EXPECT_EQ(pixel(*image, 0, kHeight / 2), kBlue);
    EXPECT_EQ(pixel(*image, kWidth - 1, kHeight - 1), kBlue);
    // Starting at index 3 and stepping by 4 visits each alpha byte. Each one must be 0xFF, though
    // the depth-24 screen has no alpha of its own.
    for (size_t i = 3; i < image->pixels.size(); i += 4) ASSERT_EQ(image->pixels[i], 0xFF) << "pixel " << i / 4;
}

TEST_F(ScreenCapture, WritesAPngCreatingFoldersAndReplacingAFile) {
    TempDir dir;
    const auto path = dir.path() / "new" / "folder" / "shot.png";
    for (int round = 0; round < 2; ++round) {  // the second round replaces the first file
        auto written = platform::capture_screen_png(path, screen.name());
        ASSERT_TRUE(written.ok()) << written.error_text();
        EXPECT_EQ(*written, path.string());
    }
    // The folder holds exactly one entry after two rounds, so the second write replaced the file
    // and left nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << png.message;
    EXPECT_EQ(png.width, uint32_t{kWidth});
    EXPECT_EQ(png.height, uint32_t{kHeight});
    EXPECT_TRUE(png.format & PNG_FORMAT_FLAG_ALPHA);
    // Asking for RGBA makes libpng convert into the layout pixel() reads, and PNG_IMAGE_SIZE then
    // gives width * height * 4 bytes.
    png.format = PNG_FORMAT_RGBA;
    platform::RgbaImage read{png.width, png.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, read.pixels.data(), 0, nullptr)) << png.message;
    EXPECT_EQ(pixel(read, 5, 5), kRed);
    EXPECT_EQ(pixel(read, 5, kHeight - 5), kBlue);
    for (size_t i = 3; i < read.pixels.size(); i += 4) ASSERT_EQ(read.pixels[i], 0xFF) << "pixel " << i / 4;
}

TEST(ScreenCaptureFailures, NoDisplayAndShortBuffersWriteNothing) {
    TempDir dir;
    const auto path = dir.path() / "folder" / "shot.png";
    // This display name cannot be opened, so capture must fail before the missing folders are
    // created.
    auto written = platform::capture_screen_png(path, "/nowhere/no-display:0");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error_text(), "Không tìm thấy màn hình.");
    EXPECT_FALSE(fs::exists(path.parent_path()));

    // A 2x2 RGBA image needs 16 bytes. With 15, write_png must refuse and leave no file behind.
    platform::RgbaImage short_image{2, 2, std::vector<uint8_t>(15)};
    auto status = platform::write_png(short_image, path);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error_text(), "buffer not big enough");
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace kestrova::testing
