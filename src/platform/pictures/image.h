// The picture decoder: BMP, GIF, JPEG and PNG recognised by content, whatever the extension.
#pragma once
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// What a picture may hold: 8192 x 8192 pixels. Checked from the header, before anything is
// decoded; it bounds the time a picture decoded to its end may take.
constexpr uint64_t kMaxPicturePixels = uint64_t(8192) * 8192;

// The part of the upright picture that is kept, from its top left corner: rows and columns
// beyond it are never stored, and where the format allows it never decoded.
struct Extent {
    int w = INT_MAX;
    int h = INT_MAX;
};
constexpr Extent kWholePicture{};

struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;  // 0x00RRGGBB, row-major, w * h
};

// A picture that is only copied from, such as the font sheet: one byte a pixel while every
// pixel is grey (R = G = B), xRGB otherwise; the same pixels either way.
class Sheet {
public:
    Sheet() = default;
    // A sheet of w x h black pixels, to be filled row by row.
    Sheet(int w, int h);
    explicit Sheet(const Image& picture);

    int w() const { return w_; }
    int h() const { return h_; }
    bool grey() const { return colour_.empty(); }
    size_t bytes() const { return grey_.size() + colour_.size() * sizeof(uint32_t); }

    // Sets row y from w() xRGB pixels; the first colour that is not grey turns the sheet to xRGB.
    void SetRow(int y, const uint32_t* px);
    // n pixels of row y from column x, as xRGB.
    void ReadRow(int x, int y, int n, uint32_t* out) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> grey_;
    std::vector<uint32_t> colour_;
};

// Decodes the file at `real_path`, turned upright by its EXIF orientation, cut to `keep`. A
// missing, truncated, damaged or unreadable file, or a picture of more than `max_pixels`,
// throws PlatformError whose message names the file and the reason. Whether a file is
// refused does not depend on `keep`, but damage in rows beyond it may go unseen.
Image DecodePicture(const std::string& real_path, uint64_t max_pixels = kMaxPicturePixels,
                    Extent keep = kWholePicture);
// The same pixels as a Sheet, row by row, never whole as xRGB unless turned or interlaced.
Sheet DecodeSheet(const std::string& real_path, uint64_t max_pixels = kMaxPicturePixels);

}  // namespace plat
