// The picture decoder: BMP, GIF, JPEG and PNG recognised by content, whatever the extension.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// What a decoded picture may hold: 8192 x 8192 pixels, a quarter of a gigabyte as an Image.
// Checked from the header, before anything is decoded.
constexpr uint64_t kMaxPicturePixels = uint64_t(8192) * 8192;

struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;  // 0x00RRGGBB, row-major, w * h
};

// Decodes the file at `real_path`, turned upright by its EXIF orientation. A missing,
// truncated, damaged or unreadable file, or a picture of more than `max_pixels`, throws
// PlatformError whose message names the file and the reason.
Image DecodePicture(const std::string& real_path, uint64_t max_pixels = kMaxPicturePixels);

}  // namespace plat
