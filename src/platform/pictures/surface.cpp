/*
 * Keeps a control-like pixel surface whose drawing area sits inside an optional border. Reallocate
 * rebuilds the pixel buffer whenever the size or border changes, Clear repaints it from the back
 * colour and picture, and BoxFill, Print and the BitBlt transfers draw on it. Every change to
 * pixels or geometry ends in Touch, so the generation counter tells the presenter to redraw.
 * BitBlt first narrows its rectangle with Clip, then copies rows or combines them through the rows
 * kernels.
 */
#include "platform/pictures/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/pictures/row_ops.h"
#include "platform/pictures/system_font.h"

namespace plat {

namespace {
// Row kernels: restrict lets the compiler use vector instructions; callers never pass overlapping rows.
void MaskRow(uint32_t* __restrict p, uint32_t c, int n) {
    for (int k = 0; k < n; ++k) p[k] &= c;
}
void InvertRow(uint32_t* __restrict p, int n) {
    // Masks the result to 24 bits so an inverted pixel keeps a zero top byte, like every colour
    // BoxFill writes.
    for (int k = 0; k < n; ++k) p[k] = ~p[k] & 0xFFFFFFu;
}
}  // namespace

Surface::Surface(int width, int height, bool border) : width_(width), height_(height), border_(border) {
    Reallocate();
}

void Surface::SetGeometry(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    // Only a size change rebuilds the buffer; a pure move keeps the pixels but still bumps the
    // generation, because the window must redraw the surface at its new spot.
    if (width != width_ || height != height_) {
        width_ = std::max(width, 0);
        height_ = std::max(height, 0);
        Reallocate();
    }
    Touch();
}

void Surface::SetBorder(bool border) {
    if (border == border_) return;
    border_ = border;
    Reallocate();
}

void Surface::Reallocate() {
    // The border takes kBorder pixels on each side, so a 100 x 50 control with a border has a 96 x
    // 46 drawing area.
    int b = border_ ? 2 * kBorder : 0;
    area_w_ = std::max(width_ - b, 0);
    area_h_ = std::max(height_ - b, 0);
    px_.assign(size_t(area_w_) * area_h_, back_color);
    // A resized control repaints with its background and picture.
    if (picture_) Clear();
    Touch();
}

void Surface::SetBackColor(uint32_t c) {
    back_color = c;
    Clear();
}

void Surface::Clear() {
    std::fill(px_.begin(), px_.end(), back_color);
    if (picture_) {
        // The picture is clipped to the area and never scaled; any part outside the area is not
        // shown.
        int cw = std::min(area_w_, picture_->w), ch = std::min(area_h_, picture_->h);
        for (int y = 0; y < ch; ++y)
            std::memcpy(row(y), picture_->px.data() + size_t(y) * picture_->w, size_t(cw) * 4);
    }
    Touch();
}

void Surface::SetPicture(std::shared_ptr<const Image> picture) {
    picture_ = std::move(picture);
    if (auto_size && picture_) {
        int b = border_ ? 2 * kBorder : 0;
        width_ = picture_->w + b;
        height_ = picture_->h + b;
        area_w_ = picture_->w;
        area_h_ = picture_->h;
        px_.assign(size_t(area_w_) * area_h_, back_color);
    }
    Clear();
}

void Surface::AdoptPicture(Image&& picture) {
    // The pixels can be taken over only when they make up the whole drawing area: with auto_size
    // and no border the area becomes the picture's size, and without auto_size the sizes must
    // already match.
    const bool fits = auto_size ? !border_ : picture.w == area_w_ && picture.h == area_h_;
    if (!fits) {
        // Otherwise the picture goes through SetPicture, which paints it in through Clear, and is
        // then dropped so no copy stays behind.
        SetPicture(std::make_shared<const Image>(std::move(picture)));
        picture_.reset();
        return;
    }
    width_ = area_w_ = picture.w;
    height_ = area_h_ = picture.h;
    px_ = std::move(picture.px);
    picture_.reset();
    Touch();
}

void Surface::BoxFill(int x1, int y1, int x2, int y2) { BoxFill(x1, y1, x2, y2, fore_color); }

void Surface::BoxFill(int x1, int y1, int x2, int y2, uint32_t color) {
    // Corners may come in either order and are both included: (10,5)-(3,8) becomes x 3..10 and y
    // 5..8, eight pixels per row, before clipping to the area.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, area_w_ - 1);
    y2 = std::min(y2, area_h_ - 1);
    if (x1 > x2 || y1 > y2) return;
    const int n = x2 - x1 + 1;
    color &= 0xFFFFFF;
    for (int y = y1; y <= y2; ++y) {
        uint32_t* p = row(y) + x1;
        switch (draw_mode) {
            case kInvert:
                InvertRow(p, n);
                break;
            case kMaskPen:
                MaskRow(p, color, n);
                break;
            // kCopyPen and any unlisted mode paint the colour; kInvert ignores the colour.
            default:
                std::fill(p, p + n, color);
                break;
        }
    }
    Touch();
}

void Surface::SetFontName(const std::string& name) { font_name_ = name; }

void Surface::Print(const std::string& utf8) {
    // An unset font name prints in the Gothic face.
    SystemFont::Get(font_name_.empty() ? kGothic : font_name_).Draw(*this, 0, 0, utf8, fore_color);
    Touch();
}

namespace {
// Clips the source rectangle to the source, then the destination to the destination; false
// when nothing is left.
bool Clip(int& x, int& y, int& w, int& h, int& sx, int& sy, int src_w, int src_h, const Surface& dst) {
    // A negative source origin shifts the destination too: sx = -2, x = 5, w = 10 gives sx = 0, x
    // = 7, w = 8.
    if (sx < 0) { x -= sx; w += sx; sx = 0; }
    if (sy < 0) { y -= sy; h += sy; sy = 0; }
    if (x < 0) { sx -= x; w += x; x = 0; }
    if (y < 0) { sy -= y; h += y; y = 0; }
    w = std::min({w, src_w - sx, dst.w() - x});
    h = std::min({h, src_h - sy, dst.h() - y});
    return w > 0 && h > 0;
}
}  // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Sheet& src, int sx, int sy) {
    if (!Clip(x, y, w, h, sx, sy, src.w(), src.h(), dst)) return;
    for (int r = 0; r < h; ++r) src.ReadRow(sx, sy + r, w, dst.row(y + r) + x);
    dst.Touch();
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
    if (!Clip(x, y, w, h, sx, sy, src.w(), src.h(), dst)) return;

    const bool same = &dst == &src;
    std::vector<uint32_t> tmp;
    // Overlapping self-transfers that combine pixels read a snapshot of the source first.
    if (same && rop != SRCCOPY) {
        tmp.resize(size_t(w) * h);
        for (int r = 0; r < h; ++r) std::memcpy(&tmp[size_t(r) * w], src.row(sy + r) + sx, size_t(w) * 4);
    }
    auto srow = [&](int r) -> const uint32_t* {
        return tmp.empty() ? src.row(sy + r) + sx : &tmp[size_t(r) * w];
    };
    // Rows in the direction that never reads a row already overwritten.
    const bool up = !(same && y > sy);
    for (int i = 0; i < h; ++i) {
        // Example: on the same surface with sy = 5 and y = 10, up is false, so row h-1 is written
        // first and each source row is read before the rows below overwrite it; within a row,
        // memmove copes with horizontal overlap.
        const int r = up ? i : h - 1 - i;
        uint32_t* d = dst.row(y + r) + x;
        const uint32_t* s = srow(r);
        switch (rop) {
            case SRCAND:
                // The row kernels require non-overlapping rows; for self-transfers they read the
                // snapshot instead.
                rows::And(d, s, w);
                break;
            case SRCINVERT:
                rows::Xor(d, s, w);
                break;
            default:
                std::memmove(d, s, size_t(w) * 4);
                break;
        }
    }
    dst.Touch();
}

}  // namespace plat
