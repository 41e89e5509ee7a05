// A picture surface: a 32-bit xRGB pixel buffer with the properties a panel of the old
// window toolkit had (position, sunken border, visibility, colours, draw mode, picture).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pictures/image.h"

namespace plat {

class SystemFont;

constexpr uint32_t Rgb(int r, int g, int b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

enum DrawMode : int { kInvert = 6, kMaskPen = 9, kCopyPen = 13 };
enum Rop : uint32_t { SRCCOPY = 0x00CC0020, SRCAND = 0x008800C6, SRCINVERT = 0x00660046 };

constexpr int kBorder = 2;

class Surface {
public:
    explicit Surface(int width = 1, int height = 1, bool border = false);

    // Geometry: outer position and size; the drawing area is inside the border.
    void SetGeometry(int left, int top, int width, int height);
    void SetBorder(bool border);
    int left() const { return left_; }
    int top() const { return top_; }
    int outer_width() const { return width_; }
    int outer_height() const { return height_; }
    bool border() const { return border_; }
    int w() const { return area_w_; }
    int h() const { return area_h_; }

    bool visible = false;
    bool auto_size = false;
    uint32_t back_color = 0;
    uint32_t fore_color = 0;
    int draw_mode = kCopyPen;

    // Sets the background colour and clears, as setting it on a control did.
    void SetBackColor(uint32_t c);

    // Fills the drawing area with the background colour, then the picture at the top left.
    void Clear();
    // Box (x1,y1)-(x2,y2), both corners included, combined by the draw mode.
    void BoxFill(int x1, int y1, int x2, int y2);
    void BoxFill(int x1, int y1, int x2, int y2, uint32_t color);
    // Text at the top left of the drawing area in the surface's font and fore colour.
    void Print(const std::string& utf8);
    // Typeface of Print: "ＭＳ Ｐゴシック" or "ＭＳ Ｐ明朝", 24 point.
    void SetFontName(const std::string& name);
    const std::string& font_name() const { return font_name_; }

    // The picture shown under the drawing (null removes it). With auto_size the surface
    // takes its size.
    void SetPicture(std::shared_ptr<const Image> picture);
    const std::shared_ptr<const Image>& picture() const { return picture_; }
    // For a sheet that is only copied from: takes the picture's pixels as its drawing (sized
    // to them with auto_size, as SetPicture would), without a second copy kept to redraw.
    void AdoptPicture(Image&& picture);

    uint32_t* row(int y) { return px_.data() + size_t(y) * area_w_; }
    const uint32_t* row(int y) const { return px_.data() + size_t(y) * area_w_; }
    uint32_t at(int x, int y) const { return px_[size_t(y) * area_w_ + x]; }
    std::vector<uint32_t>& pixels() { return px_; }
    const std::vector<uint32_t>& pixels() const { return px_; }

    // Bumped by every change of pixels or visibility, so the window knows when to present.
    uint64_t generation() const { return generation_; }
    void Touch() { ++generation_; }

private:
    void Reallocate();

    int left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    bool border_ = false;
    int area_w_ = 1, area_h_ = 1;
    std::vector<uint32_t> px_;
    std::shared_ptr<const Image> picture_;
    std::string font_name_;
    uint64_t generation_ = 0;
};

// Block transfer of (x,y,w,h) from src (sx,sy) with a raster operation, clipped to both
// surfaces. Copying a surface onto itself with overlapping rows behaves like memmove.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop);
// The same transfer with SRCCOPY from a sheet.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Sheet& src, int sx, int sy);

}  // namespace plat
