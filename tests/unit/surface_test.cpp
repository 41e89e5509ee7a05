/*
 * Checks the pixel surface and the BitBlt copy: how box fills combine with the draw mode, clipping
 * of fills and copies at every edge, how a picture shows under Clear and sizes an auto-sized
 * surface, the three raster operations, overlapping copies within one surface, the row kernels at
 * both widths, and copying from a Sheet against copying from a Surface with the same pixels.
 * Expected values are worked out by hand from the plain per-pixel rules, so each case also records
 * the rule.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/pictures/row_ops.h"
#include "platform/pictures/surface.h"

using namespace plat;

namespace {

// Returns a surface with every pixel c, by setting the background colour and clearing with no
// picture set.
Surface Filled(int w, int h, uint32_t c) {
    Surface s(w, h);
    s.back_color = c;
    s.Clear();
    return s;
}

}  // namespace

TEST(Surface, DrawModesCombineBoxFills) {
    // kMaskPen ANDs the colour into what is there (0x808080 & 0xFF00FF = 0x800080); kInvert flips
    // what is there and ignores the colour (0x0F0F0F becomes 0xF0F0F0).
    struct Case {
        int mode;
        uint32_t under, colour, want;
    } cases[] = {
        {kCopyPen, 0x123456, 0xABCDEF, 0xABCDEF},
        {kMaskPen, 0xFFFFFF, 0x00FFFF, 0x00FFFF},
        {kMaskPen, 0x808080, 0xFF00FF, 0x800080},
        {kInvert, 0x000000, 0x123456, 0xFFFFFF},
        {kInvert, 0x0F0F0F, 0x000000, 0xF0F0F0},
    };
    for (const auto& c : cases) {
        Surface s = Filled(4, 4, c.under);
        s.draw_mode = c.mode;
        s.BoxFill(1, 1, 2, 2, c.colour);
        EXPECT_EQ(s.at(1, 1), c.want) << "mode " << c.mode;
        EXPECT_EQ(s.at(2, 2), c.want) << "both corners are included";
        EXPECT_EQ(s.at(3, 3), c.under) << "outside the box";
        EXPECT_EQ(s.at(0, 1), c.under);
    }
}

TEST(Surface, BoxFillIsClippedAndUsesForeColourByDefault) {
    Surface s = Filled(5, 5, 0);
    s.draw_mode = kCopyPen;
    s.fore_color = 0x00FF00;
    // With no colour given the fill uses fore_color; the box from -10,3 to 100,100 on a 5 by 5
    // surface is cut to rows 3 and 4 across the full width, so row 2 is untouched.
    s.BoxFill(-10, 3, 100, 100);
    EXPECT_EQ(s.at(0, 3), 0x00FF00u);
    EXPECT_EQ(s.at(4, 4), 0x00FF00u);
    EXPECT_EQ(s.at(4, 2), 0u);
}

TEST(Surface, ClearPutsPictureOnBackColour) {
    auto pic = std::make_shared<Image>();
    pic->w = 2;
    pic->h = 1;
    pic->px = {0x111111, 0x222222};
    Surface s(4, 3);
    s.SetPicture(pic);
    s.back_color = 0x0000FF;
    s.Clear();
    EXPECT_EQ(s.at(0, 0), 0x111111u);
    EXPECT_EQ(s.at(1, 0), 0x222222u);
    EXPECT_EQ(s.at(2, 0), 0x0000FFu);
    EXPECT_EQ(s.at(0, 1), 0x0000FFu);
    // Setting the picture repaints the surface, so with no picture every pixel shows the
    // background colour without another Clear.
    s.SetPicture(nullptr);
    EXPECT_EQ(s.at(0, 0), 0x0000FFu) << "removing the picture leaves the background colour";
}

TEST(Surface, AutoSizeTakesPictureSizeInsideBorder) {
    auto pic = std::make_shared<Image>();
    pic->w = 10;
    pic->h = 7;
    pic->px.assign(70, 0xABCDEF);
    // The third argument gives the surface a border; with auto_size the inner size becomes the
    // picture's 10 by 7 and the outer width adds two pixels per side, 10 + 4 = 14.
    Surface s(100, 100, true);
    s.auto_size = true;
    s.SetPicture(pic);
    EXPECT_EQ(s.w(), 10);
    EXPECT_EQ(s.h(), 7);
    EXPECT_EQ(s.outer_width(), 14);
}

TEST(BitBlt, RasterOperations) {
    // SRCAND and SRCINVERT are bitwise AND and XOR of destination with source: 0xF0F0F0 & 0x3C3C3C
    // = 0x303030 and 0xF0F0F0 ^ 0x3C3C3C = 0xCCCCCC; SRCCOPY just replaces.
    struct Case {
        Rop rop;
        uint32_t dst, src, want;
    } cases[] = {
        {SRCCOPY, 0xFFFFFF, 0x123456, 0x123456},
        {SRCAND, 0xF0F0F0, 0x3C3C3C, 0x303030},
        {SRCAND, 0xABCDEF, 0x000000, 0x000000},
        {SRCINVERT, 0xF0F0F0, 0x3C3C3C, 0xCCCCCC},
        {SRCINVERT, 0x123456, 0x000000, 0x123456},
    };
    for (const auto& c : cases) {
        Surface d = Filled(3, 3, c.dst);
        Surface s = Filled(3, 3, c.src);
        BitBlt(d, 0, 0, 3, 3, s, 0, 0, c.rop);
        EXPECT_EQ(d.at(1, 1), c.want);
    }
}

TEST(BitBlt, ClipsAtEveryEdgeAndNegativePositions) {
    // Source pixel value encodes its own position so a shifted copy shows where it came from.
    Surface src(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) src.row(y)[x] = uint32_t(y * 16 + x + 1);
    // Each case traces one probe back to its source value y*16+x+1: with sx -2 the first two
    // destination columns stay 0 and column 2 gets source 0,0 (1); from 4,4, destination 1,1 reads
    // source 5,5 (86), while 2,2 would need source 6,6 and stays 0.
    struct Case {
        int x, y, w, h, sx, sy;
        int probe_x, probe_y;
        uint32_t want;  // 0: untouched
    } cases[] = {
        {-2, 0, 6, 6, 0, 0, 0, 0, 3},          // left: source column 2 lands at 0
        {0, -3, 6, 6, 0, 0, 0, 0, 3 * 16 + 1},  // top
        {3, 0, 100, 100, 0, 0, 4, 0, 2},        // right edge clips the width
        {0, 4, 100, 100, 0, 0, 0, 5, 16 + 1},   // bottom edge clips the height
        {0, 0, 6, 6, -2, 0, 2, 0, 1},           // negative source x shifts the destination
        {0, 0, 6, 6, 4, 4, 1, 1, 5 * 16 + 6},   // source runs out at its edge
        {0, 0, 6, 6, 4, 4, 2, 2, 0},
        {7, 7, 5, 5, 0, 0, 3, 3, 0},            // entirely outside
    };
    for (const auto& c : cases) {
        // The destination is 5 wide and 6 high, so right-edge clipping is set by it, not by the
        // 6-wide source.
        Surface d = Filled(5, 6, 0);
        BitBlt(d, c.x, c.y, c.w, c.h, src, c.sx, c.sy, SRCCOPY);
        EXPECT_EQ(d.at(c.probe_x, c.probe_y), c.want)
            << "x " << c.x << " y " << c.y << " sx " << c.sx << " sy " << c.sy;
    }
}

TEST(BitBlt, OversizedTransferBetweenPlayFieldSurfaces) {
    // The requested size exceeds both surfaces; the copy is cut to the smaller destination, so its
    // far corner 730,543 is still filled.
    Surface a = Filled(785, 587, 0x00AA00), b = Filled(731, 544, 0);
    BitBlt(b, 0, 0, 800, 576, a, 0, 0, SRCCOPY);
    EXPECT_EQ(b.at(730, 543), 0x00AA00u);
}

TEST(BitBlt, SelfCopyOneRowUpBehavesLikeMemmove) {
    for (Rop rop : {SRCCOPY, SRCAND, SRCINVERT}) {
        Surface s(4, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x) s.row(y)[x] = uint32_t(0x10 * (y + 1) + x);
        // Each row takes the one below it; AND and XOR must read each source row before it is
        // overwritten, so row y combines its own original with row y+1's original.
        BitBlt(s, 0, 0, 800, 576, s, 0, 1, rop);
        for (int y = 0; y < 4; ++y) {
            uint32_t before = uint32_t(0x10 * (y + 1)), from = uint32_t(0x10 * (y + 2));
            uint32_t want = rop == SRCCOPY ? from : rop == SRCAND ? (before & from) : (before ^ from);
            EXPECT_EQ(s.at(0, y), want) << "rop " << rop << " row " << y;
        }
        EXPECT_EQ(s.at(0, 4), 0x50u) << "the last row has no source below it";
    }
    // And downwards, which needs the rows copied from the bottom up.
    Surface s(2, 4);
    for (int y = 0; y < 4; ++y) s.row(y)[0] = s.row(y)[1] = uint32_t(y + 1);
    // Copying from the top down would overwrite row 1 before reading it and smear 1 into every
    // row; bottom-up gives row 1 = 1 and row 3 = 3, with the height cut to three rows.
    BitBlt(s, 0, 1, 2, 4, s, 0, 0, SRCCOPY);
    EXPECT_EQ(s.at(0, 0), 1u);
    EXPECT_EQ(s.at(0, 1), 1u);
    EXPECT_EQ(s.at(0, 3), 3u);
}

// The vector kernels against the plain definition: every length around the vector and prefetch
// steps, at every 4-byte offset, with both kernel widths, and nothing past the row touched.
TEST(BitBlt, RowKernelsMatchThePlainDefinition) {
    // The current kernel width is saved and put back at the end, so later tests run with the same
    // choice as before.
    const bool was = plat::rows::Wide();
    for (bool wide : {true, false}) {
        plat::rows::SetWide(wide);
        for (int n : {0, 1, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 785}) {
            for (int off = 0; off < 8; ++off) {
                // Sixteen spare elements leave room after the row at every offset of 0 to 7
                // elements (4 bytes each); comparing whole vectors shows nothing outside
                // off..off+n changed.
                std::vector<uint32_t> d(n + 16), s(n + 16);
                for (size_t k = 0; k < d.size(); ++k) {
                    d[k] = uint32_t(k * 2654435761u);
                    s[k] = uint32_t(k * 40503u + 0x5A5A5A);
                }
                std::vector<uint32_t> want_and = d, want_xor = d;
                for (int k = 0; k < n; ++k) {
                    want_and[off + k] &= s[off + k];
                    want_xor[off + k] ^= s[off + k];
                }
                std::vector<uint32_t> a = d, x = d;
                plat::rows::And(a.data() + off, s.data() + off, n);
                plat::rows::Xor(x.data() + off, s.data() + off, n);
                EXPECT_EQ(a, want_and) << "wide " << wide << " n " << n << " offset " << off;
                EXPECT_EQ(x, want_xor) << "wide " << wide << " n " << n << " offset " << off;
            }
        }
    }
    plat::rows::SetWide(was);
}

// A sheet is copied from as a surface of the same pixels is, clipped the same way, whether it
// stays grey (a quarter of the memory) or turns to colour at its first or its last row.
TEST(BitBlt, FromASheetAsFromASurfaceOfTheSamePixels) {
    const int w = 7, h = 6;
    // grey multiplies one byte by 0x010101 so red, green and blue match, which lets a Sheet store
    // one byte per pixel.
    const auto grey = [](int x, int y) { return uint32_t(y * 40 + x * 5) * 0x010101u; };
    const struct {
        const char* name;
        std::function<uint32_t(int, int)> px;
        bool stays_grey;
    } sheets[] = {
        {"grey", grey, true},
        {"colour", [](int x, int y) { return uint32_t(y * 16 + x + 1); }, false},
        {"colour in the last row", [&](int x, int y) { return y == h - 1 && x == 3 ? 0x102030u : grey(x, y); }, false},
    };
    // Each rectangle is destination x, y, width, height and source x, y, covering negative
    // positions on either side, reads past the source's edge and starts at or beyond the edges.
    const int rects[][6] = {{0, 0, 7, 6, 0, 0},  {-2, 1, 4, 4, 0, 0}, {1, -3, 9, 9, 2, 1},
                            {2, 2, 9, 9, 5, 4},  {0, 0, 4, 4, -2, -1}, {6, 6, 3, 3, 0, 0}, {9, 9, 3, 3, 0, 0}};
    for (const auto& t : sheets) {
        SCOPED_TRACE(t.name);
        Image img;
        img.w = w;
        img.h = h;
        Surface surface(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                img.px.push_back(t.px(x, y));
                surface.row(y)[x] = t.px(x, y);
            }
        // One coloured pixel in the last row must be enough to turn the whole sheet to four bytes
        // per pixel.
        const Sheet sheet(img);
        EXPECT_EQ(sheet.grey(), t.stays_grey);
        EXPECT_EQ(sheet.bytes(), size_t(w) * h * (t.stays_grey ? 1 : 4));
        for (const auto& r : rects) {
            // Both destinations start magenta so pixels a copy should leave alone are compared
            // too.
            Surface from_surface = Filled(8, 8, 0xFF00FF), from_sheet = Filled(8, 8, 0xFF00FF);
            BitBlt(from_surface, r[0], r[1], r[2], r[3], surface, r[4], r[5], SRCCOPY);
            // The Sheet overload takes no raster operation and has to match the SRCCOPY copy from
            // the surface.
            BitBlt(from_sheet, r[0], r[1], r[2], r[3], sheet, r[4], r[5]);
            EXPECT_EQ(from_sheet.pixels(), from_surface.pixels()) << r[0] << "," << r[1] << " from " << r[4] << "," << r[5];
        }
    }
}
