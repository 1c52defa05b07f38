#pragma once
// Screen capture on X11: the first screen of the display, as an RGBA PNG file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace kestrova::platform {

// Rows top to bottom, 4 bytes a pixel: red, green, blue, alpha.
struct RgbaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
};

// The whole first screen of the display (nullptr: $DISPLAY); every pixel opaque.
// "Không tìm thấy màn hình." when no display can be opened.
Result<RgbaImage> capture_first_screen(const char* display_name = nullptr);

// Encodes the image as PNG at the path, creating its folders; written beside the path
// and renamed over it, so a failed write leaves no partial file.
Status write_png(const RgbaImage& image, const std::filesystem::path& path);

// Captures and writes; the path as text.
Result<std::string> capture_screen_png(const std::filesystem::path& path, const char* display_name = nullptr);

}  // namespace kestrova::platform
