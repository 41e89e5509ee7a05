#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "game/form1.h"

namespace {

constexpr int kFieldW = 736, kFieldH = 544;

// A row of white to copy from: whole-row copies are far faster than filling pixel by pixel.
const std::array<uint32_t, kFieldW> kWhiteRow = [] {
    std::array<uint32_t, kFieldW> row;
    row.fill(0xFFFFFF);
    return row;
}();

// Rows [y0, y1) of dst = src AND mask over columns [x0, x1).
void AndRows(plat::Surface& dst, const plat::Surface& src, const plat::Surface& mask, int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        uint32_t* d = dst.row(y);
        const uint32_t* s = src.row(y);
        const uint32_t* m = mask.row(y);
        int x = x0;
        for (; x + 2 <= x1; x += 2) {  // two pixels a word
            uint64_t a, k;
            std::memcpy(&a, s + x, 8);
            std::memcpy(&k, m + x, 8);
            a &= k;
            std::memcpy(d + x, &a, 8);
        }
        for (; x < x1; ++x) d[x] = s[x] & m[x];
    }
}

}  // namespace

// The mask of one frame and the background transfer, the AND of the mask and the screen
// rewrite, in one pass over the rows. Inside the play field the mask is black but for the
// white box, so there the background is copied or blanked instead of combined; outside
// it, the mask's pixels are combined as they are. False, with nothing drawn, when the
// surfaces are not the usual full-size ones or the mask does not draw in copy pen.
bool Form1::ComposeThroughWipeMask(bool box, int l, int t, int r, int b) {
    plat::Surface& composite = Buffer1;
    const plat::Surface& background = buffer2;
    plat::Surface& mask = efect;
    plat::Surface& screen = window;
    if (mask.draw_mode != plat::kCopyPen || background.w() != composite.w() || background.h() != composite.h() ||
        mask.w() != composite.w() || mask.h() != composite.h() || composite.w() < kFieldW ||
        composite.h() < kFieldH || &screen == &composite || &mask == &composite || &mask == &background)
        return false;
    // The transfers cover kBlitW x kBlitH pixels from the top left.
    const int w = std::min(composite.w(), kBlitW), h = std::min(composite.h(), kBlitH);

    // The white box clipped to the field; empty when there is none.
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, kFieldW - 1);
    b = std::min(b, kFieldH - 1);
    if (!box || l > r || t > b) {
        l = t = 0;
        r = b = -1;
    }
    const int sw = std::min(screen.w(), w), sh = std::min(screen.h(), h);
    for (int y = 0; y < kFieldH; ++y) {
        uint32_t* m = mask.row(y);
        uint32_t* d = composite.row(y);
        const uint32_t* s = background.row(y);
        if (y >= t && y <= b) {
            std::fill(m, m + l, 0u);
            std::memcpy(m + l, kWhiteRow.data(), size_t(r - l + 1) * 4);
            std::fill(m + r + 1, m + kFieldW, 0u);
            std::fill(d, d + l, 0u);
            std::memcpy(d + l, s + l, size_t(r - l + 1) * 4);
            std::fill(d + r + 1, d + kFieldW, 0u);
        } else {
            std::fill(m, m + kFieldW, 0u);
            std::fill(d, d + kFieldW, 0u);
        }
        AndRows(composite, background, mask, kFieldW, w, y, y + 1);
        if (y < sh) std::memcpy(screen.row(y), d, size_t(sw) * 4);
    }
    AndRows(composite, background, mask, 0, w, kFieldH, h);
    for (int y = kFieldH; y < sh; ++y) std::memcpy(screen.row(y), composite.row(y), size_t(sw) * 4);
    mask.Touch();
    composite.Touch();
    screen.Touch();
    return true;
}

void Form1::画面エフェクト初期(int a) {
    EffectKind = a;
    total.interval = WipeInterval[SpeedClass];
    if (a == 1) EffectPos = 0;
    if (a == 2) EffectPos = 271.5;
}

void Form1::画面エフェクト処理() {
    if (EffectKind != 0) {
        画面エフェクト処理2();
    } else {
        total.interval = 50;
        Step += 1;
    }
}

void Form1::画面エフェクト処理2() {
    if (EffectKind == 0) return;
    const int s = WipeStride[SpeedClass] * 5;
    if (EffectKind == 1) {
        if (EffectPos < 271.5) EffectPos += s;
    } else if (EffectKind == 2) {
        if (EffectPos > 0) EffectPos -= s;
    }
    // The closing wipe's half-pixel corners go to the pixel above and left; the window
    // keeps its size (192 + 2 x EffectPos wide, 2 x EffectPos + 1 high).
    const auto px = [](double v) { return int(std::floor(v)); };
    const int l = px(272 - EffectPos), t = l, r = px(463 + EffectPos), b = px(272 + EffectPos);
    const bool box = EffectKind == 1 || (EffectKind == 2 && EffectPos > 0);
    if (!box) EffectKind = 0;
    // This frame draws the full window already.
    if (EffectKind == 1 && EffectPos > 271.5) EffectKind = 0;

    if (ComposeThroughWipeMask(box, l, t, r, b)) return;
    // The mask relies on efect's own draw mode, copy pen from start-up.
    plat::Surface& mask = efect;
    mask.BoxFill(0, 0, 735, 543, plat::Rgb(0, 0, 0));
    if (box) mask.BoxFill(l, t, r, b, plat::Rgb(255, 255, 255));
    背景転送();
    plat::BitBlt(Buffer1, 0, 0, kBlitW, kBlitH, mask, 0, 0, plat::SRCAND);
    画面描き換え();
}
