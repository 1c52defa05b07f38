#include "platform/screen_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#undef Status  // Xlib's macro would hide kestrova::Status

#include <bit>
#include <memory>

#include "base/utf8_lossy.h"
#include "base/uuid.h"

namespace kestrova::platform {
namespace {

// Xlib reports failed requests through a process-wide handler whose default ends
// the program; a capture counts them instead while it runs.
thread_local int failed_requests = 0;
int count_failure(Display*, XErrorEvent*) {
    ++failed_requests;
    return 0;
}

class ErrorCounter {
public:
    ErrorCounter() : previous_(XSetErrorHandler(count_failure)) { failed_requests = 0; }
    ~ErrorCounter() { XSetErrorHandler(previous_); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    bool failed() const { return failed_requests > 0; }

private:
    XErrorHandler previous_;
};

struct CloseDisplay {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct DestroyImage {
    void operator()(XImage* i) const { XDestroyImage(i); }
};

// One channel of a pixel scaled to 8 bits, whatever the visual's mask.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    unsigned long value = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
    return static_cast<uint8_t>(value * 255 / ((1UL << bits) - 1));
}

RgbaImage to_rgba(XImage& image) {
    RgbaImage out{static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height), {}};
    out.pixels.resize(size_t{out.width} * out.height * 4);
    uint8_t* p = out.pixels.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            unsigned long pixel = XGetPixel(&image, x, y);
            *p++ = channel(pixel, image.red_mask);
            *p++ = channel(pixel, image.green_mask);
            *p++ = channel(pixel, image.blue_mask);
            *p++ = 255;  // the fourth byte of a 32-bit pixel is padding, never alpha
        }
    return out;
}

}  // namespace

Result<RgbaImage> capture_first_screen(const char* display_name) {
    std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(display_name));
    if (!display || ScreenCount(display.get()) < 1) return error("Không tìm thấy màn hình.");
    ErrorCounter errors;
    Screen* screen = ScreenOfDisplay(display.get(), 0);
    std::unique_ptr<XImage, DestroyImage> image(XGetImage(display.get(), RootWindowOfScreen(screen), 0, 0,
                                                          static_cast<unsigned>(WidthOfScreen(screen)),
                                                          static_cast<unsigned>(HeightOfScreen(screen)), AllPlanes,
                                                          ZPixmap));
    XSync(display.get(), False);
    if (!image || errors.failed()) return error("Get RGBA data failed");
    return to_rgba(*image);
}

Status write_png(const RgbaImage& image, const std::filesystem::path& path) {
    if (image.pixels.size() < size_t{image.width} * image.height * 4) return error("buffer not big enough");
    std::error_code ec;
    auto folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return error(ec.message());
    auto temporary = path;
    temporary += "." + new_uuid_v4() + ".tmp";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, temporary.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        std::string message = png.message;
        std::filesystem::remove(temporary, ec);
        return error(message);
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        auto message = ec.message();
        std::filesystem::remove(temporary, ec);
        return error(message);
    }
    return {};
}

Result<std::string> capture_screen_png(const std::filesystem::path& path, const char* display_name) {
    KV_ASSIGN(auto image, capture_first_screen(display_name));
    KV_TRY(write_png(image, path));
    return utf8_lossy(path.string());
}

}  // namespace kestrova::platform
