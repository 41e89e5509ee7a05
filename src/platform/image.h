// The picture loader: BMP, GIF, JPEG (and PNG) recognised by content, whatever the extension.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

constexpr int kMaxPictureSide = 4096;

struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;  // 0x00RRGGBB, row-major, w * h
};

// Loads the file at `real_path`. A missing, truncated or unreadable file, or a picture larger
// than kMaxPictureSide on a side, throws PlatformError whose message names the file and the reason.
Image LoadPicture(const std::string& real_path);

}  // namespace plat
