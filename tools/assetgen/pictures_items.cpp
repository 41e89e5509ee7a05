// The five items of the collection (ヴェサリ's beam gadgets and a keepsake), their
// thumbnails, the gallery pictures and リルカ's photographs of them.
#include <cmath>
#include <tuple>
#include <vector>

#include "pictures.h"

namespace assetgen::pics {

namespace {

// Colours of an item's body and of its glowing parts, by light or in the dark.
struct Light {
    bool dark;
    Rgb Body(Rgb c) const { return dark ? Mix(Darker(c, 0.84), Hex(0x10142e), 0.35) : c; }
    void Glow(cairo_t* cr, double x, double y, double r, Rgb c) const {
        if (!dark) return;
        UsePattern(cr, Radial(x, y, 0, r, {{0, Lighter(c, 0.4), 0.8}, {0.35, c, 0.45}, {1, c, 0}}));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
};

void Ink(cairo_t* cr, Rgb c, double w) {
    SetColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

const Rgb kInk = Hex(0x2a2040);

void BeamPointer(cairo_t* cr, const Light& L) {
    cairo_save(cr);
    cairo_rotate(cr, -0.62);
    // The beam first, so the crystal sits on it.
    if (true) {
        UsePattern(cr, Linear(70, 0, 150, 0, {{0, Hex(0x7ff0ff), L.dark ? 0.9 : 0.6}, {1, Hex(0x7ff0ff), 0}}));
        cairo_new_path(cr);
        Poly(cr, {{64, -5}, {150, -16}, {150, 16}, {64, 5}});
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    RoundRect(cr, -40, -4, 98, 8, 4);
    cairo_pattern_t* rod = Linear(0, -4, 0, 4, {{0, L.Body(Hex(0xf4f6fb))}, {1, L.Body(Hex(0x8a93a8))}});
    cairo_set_source(cr, rod);
    cairo_pattern_destroy(rod);
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 1.6);
    for (double x : {-8.0, 24.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, -5, 3, 10);
        SetColor(cr, L.Body(Hex(0x6a7390)));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    RoundRect(cr, -96, -11, 60, 22, 9);
    UsePattern(cr, Linear(0, -11, 0, 11, {{0, L.Body(Hex(0x4a8f9a))}, {1, L.Body(Hex(0x1f4f5a))}}));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2);
    for (double x : {-84.0, -72.0, -60.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, -11, 4, 22);
        SetColor(cr, L.Body(Hex(0x35c2b4)));
        cairo_fill(cr);
    }
    L.Glow(cr, -50, 0, 14, Hex(0xff3fa8));
    cairo_new_path(cr);
    EllipsePath(cr, -50, 0, 4.5, 4.5);
    SetColor(cr, Hex(0xff3fa8));
    cairo_fill(cr);
    // Crystal star.
    L.Glow(cr, 66, 0, 60, Hex(0x7ff0ff));
    cairo_new_path(cr);
    StarPath(cr, 66, 0, 26, 11, 5, 0.62);
    UsePattern(cr, Radial(66, 0, 2, 26, {{0, Hex(0xffffff)}, {0.5, Hex(0xb8fff6)}, {1, Hex(0x35c2b4)}}));
    cairo_fill_preserve(cr);
    Ink(cr, Hex(0x1f6f74), 2);
    cairo_restore(cr);
}

void BeamSpray(cairo_t* cr, const Light& L) {
    // Rainbow mist from the nozzle.
    const Rgb bands[] = {Hex(0xff4b4b), Hex(0xffb03f), Hex(0xffe23f), Hex(0x7dff5a), Hex(0x3ff2ff), Hex(0xa46bff)};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 26, -66);
        cairo_curve_to(cr, 60, -80 - i * 3, 90, -70 - i * 8, 118, -40 - i * 10);
        SetColor(cr, bands[i], L.dark ? 0.95 : 0.75);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    L.Glow(cr, 90, -70, 60, Hex(0xffe23f));
    // Can.
    cairo_new_path(cr);
    RoundRect(cr, -34, -50, 68, 124, 12);
    UsePattern(cr, Linear(-34, 0, 34, 0,
                          {{0, L.Body(Hex(0x8a3a9a))}, {0.35, L.Body(Hex(0xff8ad0))}, {0.5, L.Body(Hex(0xffd0ec))}, {1, L.Body(Hex(0x6a2a7a))}}));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2.2);
    // Rainbow label.
    cairo_save(cr);
    cairo_new_path(cr);
    RoundRect(cr, -34, -50, 68, 124, 12);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, -34, -4 + i * 6, 68, 6);
        SetColor(cr, L.dark ? bands[i] : Mix(bands[i], Hex(0xffffff), 0.15), L.dark ? 0.9 : 1.0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    StarPath(cr, 0, 12, 13, 6, 5);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 1.4);
    L.Glow(cr, 0, 12, 50, Hex(0xff8ad0));
    // Shoulder, valve and nozzle.
    cairo_new_path(cr);
    EllipsePath(cr, 0, -50, 34, 12);
    SetColor(cr, L.Body(Hex(0xd8dce8)));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2);
    cairo_new_path(cr);
    RoundRect(cr, -14, -78, 28, 26, 6);
    SetColor(cr, L.Body(Hex(0x35c2b4)));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2);
    cairo_new_path(cr);
    RoundRect(cr, 10, -72, 18, 10, 3);
    SetColor(cr, L.Body(Hex(0xf4f6fb)));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 1.6);
    // Fins at the foot: it is a beam gadget after all.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        Poly(cr, {{side * 30.0, 44}, {side * 50.0, 70}, {side * 50.0, 80}, {side * 30.0, 72}});
        SetColor(cr, L.Body(Hex(0x35c2b4)));
        cairo_fill_preserve(cr);
        Ink(cr, kInk, 1.8);
    }
}

void SnowGlobe(cairo_t* cr, const Light& L) {
    Rng rng(0x736e6f77);
    // Base.
    cairo_new_path(cr);
    Poly(cr, {{-66, 92}, {66, 92}, {54, 44}, {-54, 44}});
    UsePattern(cr, Linear(-66, 0, 66, 0, {{0, L.Body(Hex(0x7a4a2a))}, {0.5, L.Body(Hex(0xc08a5c))}, {1, L.Body(Hex(0x6a3a20))}}));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2);
    cairo_new_path(cr);
    RoundRect(cr, -36, 58, 72, 20, 4);
    SetColor(cr, L.Body(Hex(0xf2d16b)));
    cairo_fill_preserve(cr);
    Ink(cr, Hex(0x7a5a20), 1.4);
    TextStyle st;
    st.size = 10;
    st.align = Align::kCenter;
    st.fill = L.Body(Hex(0x5a3a10));
    DrawText(cr, "GLASS TOWER", 0, 72, st);
    // Globe with the tower inside.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -12, 64, 0, 2 * M_PI);
    cairo_clip(cr);
    UsePattern(cr, Linear(0, -76, 0, 52, L.dark ? std::initializer_list<Stop>{{0, Hex(0x0e1640)}, {1, Hex(0x3a2f78)}}
                                                 : std::initializer_list<Stop>{{0, Hex(0x9fd0ff)}, {1, Hex(0xe4f3ff)}}));
    cairo_paint(cr);
    GlassTower(cr, 0, 46, 30, 104, L.dark ? Sky::kNight : Sky::kDay);
    cairo_new_path(cr);
    EllipsePath(cr, 0, 48, 64, 12);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        SetColor(cr, Hex(0xffffff), rng.Uniform(0.6, 1.0));
        cairo_arc(cr, rng.Uniform(-60, 60), rng.Uniform(-70, 40), rng.Uniform(1, 2.6), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    L.Glow(cr, 0, -12, 90, Hex(0x9fe8ff));
    cairo_new_path(cr);
    cairo_arc(cr, 0, -12, 64, 0, 2 * M_PI);
    Ink(cr, Hex(0x5a7aa8), 2.4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -12, 54, M_PI * 1.05, M_PI * 1.45);
    SetColor(cr, Hex(0xffffff), 0.85);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void BeamGoggles(cairo_t* cr, const Light& L) {
    cairo_new_path(cr);
    cairo_move_to(cr, -104, 14);
    cairo_curve_to(cr, -80, -4, 80, -4, 104, 14);
    SetColor(cr, L.Body(Hex(0x2f4f5a)));
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        const double x = side * 40;
        const Rgb lens = side < 0 ? Hex(0x3ff2ff) : Hex(0xff6fc0);
        L.Glow(cr, x, 4, 70, lens);
        cairo_new_path(cr);
        cairo_arc(cr, x, 4, 36, 0, 2 * M_PI);
        UsePattern(cr, Linear(x - 36, 0, x + 36, 0, {{0, L.Body(Hex(0x6a7390))}, {0.4, L.Body(Hex(0xe8ecf4))}, {1, L.Body(Hex(0x4a5068))}}));
        cairo_fill_preserve(cr);
        Ink(cr, kInk, 2.2);
        cairo_new_path(cr);
        cairo_arc(cr, x, 4, 26, 0, 2 * M_PI);
        UsePattern(cr, Radial(x - 8, -4, 2, 30, {{0, Hex(0xffffff)}, {0.4, Lighter(lens, 0.3)}, {1, Darker(lens, 0.35)}}));
        cairo_fill_preserve(cr);
        Ink(cr, kInk, 1.8);
        cairo_new_path(cr);
        cairo_arc(cr, x, 4, 18, M_PI * 1.1, M_PI * 1.5);
        SetColor(cr, Hex(0xffffff), 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    RoundRect(cr, -8, -2, 16, 10, 4);
    SetColor(cr, L.Body(Hex(0x6a7390)));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 1.6);
    // A small antenna with a light.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, -32);
    cairo_line_to(cr, 52, -62);
    Ink(cr, L.Body(Hex(0x4a5068)), 3);
    L.Glow(cr, 53, -64, 24, Hex(0xffe23f));
    cairo_new_path(cr);
    cairo_arc(cr, 53, -64, 6, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffe23f));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 1.4);
}

void RayGun(cairo_t* cr, const Light& L) {
    const Rgb glow = Hex(0x3ff2ff);
    // Grip.
    cairo_new_path(cr);
    Poly(cr, {{-56, 10}, {-24, 10}, {-30, 70}, {-62, 66}});
    UsePattern(cr, Linear(-62, 0, -24, 0, {{0, L.Body(Hex(0x3a2f52))}, {1, L.Body(Hex(0x6a5a8a))}}));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2);
    // Body.
    cairo_new_path(cr);
    RoundRect(cr, -80, -30, 100, 46, 20);
    UsePattern(cr, Linear(0, -30, 0, 16, {{0, L.Body(Hex(0xffffff))}, {0.5, L.Body(Hex(0xe0dcf0))}, {1, L.Body(Hex(0x9a90b8))}}));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2.2);
    // Fins.
    for (double x : {-64.0, -40.0}) {
        cairo_new_path(cr);
        Poly(cr, {{x, -28}, {x + 12, -52}, {x + 18, -52}, {x + 16, -28}});
        SetColor(cr, L.Body(Hex(0xff3fa8)));
        cairo_fill_preserve(cr);
        Ink(cr, kInk, 1.6);
    }
    // Barrel with glowing coils.
    cairo_new_path(cr);
    RoundRect(cr, 16, -16, 56, 20, 6);
    UsePattern(cr, Linear(0, -16, 0, 4, {{0, L.Body(Hex(0xe6defa))}, {1, L.Body(Hex(0x7a6aa0))}}));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2);
    for (int i = 0; i < 4; ++i) {
        const double x = 22 + i * 12;
        L.Glow(cr, x + 3, -6, 18, glow);
        cairo_new_path(cr);
        RoundRect(cr, x, -22, 6, 32, 3);
        SetColor(cr, glow);
        cairo_fill_preserve(cr);
        Ink(cr, kInk, 1.3);
    }
    // Emitter dish.
    L.Glow(cr, 88, -6, 50, glow);
    cairo_new_path(cr);
    cairo_move_to(cr, 72, -8);
    cairo_line_to(cr, 92, -30);
    cairo_curve_to(cr, 100, -10, 100, -2, 92, 18);
    cairo_close_path(cr);
    UsePattern(cr, Linear(72, 0, 100, 0, {{0, L.Body(Hex(0xb9b0d0))}, {1, L.Body(Hex(0xffffff))}}));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 2);
    // Trigger and status light.
    cairo_new_path(cr);
    cairo_move_to(cr, -20, 16);
    cairo_curve_to(cr, -18, 30, -10, 30, -8, 16);
    Ink(cr, kInk, 2.5);
    L.Glow(cr, -44, -8, 20, Hex(0xff3fa8));
    cairo_new_path(cr);
    cairo_arc(cr, -44, -8, 6, 0, 2 * M_PI);
    SetColor(cr, Hex(0xff3fa8));
    cairo_fill_preserve(cr);
    Ink(cr, kInk, 1.4);
}

const Rgb kItemTint[] = {Hex(0x35c2b4), Hex(0xff82bd), Hex(0x6fb7ff), Hex(0x7ae0a0), Hex(0xa46bff)};

void SaveJpegOf(const Canvas& c, const std::string& path) { SaveJpeg(c.ToRgb(), path); }

void Vignette(cairo_t* cr, double w, double h, double strength) {
    UsePattern(cr, Radial(w / 2, h / 2, std::min(w, h) * 0.35, std::max(w, h) * 0.75,
                          {{0, Hex(0x000000), 0}, {1, Hex(0x000000), strength}}));
    cairo_paint(cr);
}

// Gallery picture of one item: spotlight, pattern, the item large, a name plate.
void Gallery(cairo_t* cr, double w, double h, int item) {
    const Rgb tint = kItemTint[item - 1];
    UsePattern(cr, Radial(w / 2, h / 2, 20, w * 0.7, {{0, Mix(Hex(0xffffff), tint, 0.15)}, {0.6, Mix(Hex(0xffffff), tint, 0.45)}, {1, Darker(tint, 0.25)}}));
    cairo_paint(cr);
    // Rays from the centre.
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * 2 * M_PI / 16, a1 = a0 + M_PI / 32;
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + std::cos(a0) * 900, h / 2 + std::sin(a0) * 900);
        cairo_line_to(cr, w / 2 + std::cos(a1) * 900, h / 2 + std::sin(a1) * 900);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xffffff), 0.16);
        cairo_fill(cr);
    }
    Rng rng(0x67616c00 + item);
    for (int i = 0; i < 24; ++i) {
        SetColor(cr, Hex(0xffffff), rng.Uniform(0.5, 0.95));
        SparklePath(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(4, 12));
        cairo_fill(cr);
    }
    // Pedestal glow and the item.
    cairo_new_path(cr);
    EllipsePath(cr, w / 2, h / 2 + 170, 190, 30);
    SetColor(cr, Darker(tint, 0.3), 0.35);
    cairo_fill(cr);
    DrawItem(cr, item, w / 2, h / 2 + 10, 1.75, false);
    // Name plate.
    cairo_new_path(cr);
    RoundRect(cr, 24, 22, 330, 58, 14);
    SetColor(cr, Hex(0xffffff), 0.92);
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(tint, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle st;
    st.size = 16;
    st.fill = Darker(tint, 0.35);
    DrawText(cr, "No." + std::to_string(item), 44, 58, st);
    st.size = 26;
    st.fill = Hex(0x1a2040);
    DrawText(cr, ItemName(item), 96, 61, st);
    st.size = 14;
    st.align = Align::kLeft;
    st.fill = Hex(0xffffff);
    st.shadow = 1.5;
    DrawText(cr, "リルカのコレクション", 28, h - 18, st);
}

// The five items on a table (photo 6, 8) or on shelves (photo 7, 9).
void Photo(cairo_t* cr, double w, double h, bool shelf, bool dark) {
    const Light L{dark};
    if (!shelf) {
        // Window light and the table top.
        UsePattern(cr, Linear(0, 0, 0, h * 0.5, {{0, L.Body(Hex(0xcfe6ff))}, {1, L.Body(Hex(0xf4f0e8))}}));
        cairo_paint(cr);
        for (int i = 0; i < 5; ++i) {
            UsePattern(cr, Linear(i * 160.0, 0, i * 160.0 + 120, 0, {{0, Hex(0xffffff), 0}, {0.5, Hex(0xffffff), dark ? 0.03 : 0.35}, {1, Hex(0xffffff), 0}}));
            cairo_rectangle(cr, i * 160.0, 0, 120, h * 0.5);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        Poly(cr, {{-40, h * 0.42}, {w + 40, h * 0.42}, {w + 200, h}, {-200, h}});
        UsePattern(cr, Linear(0, h * 0.42, 0, h, {{0, L.Body(Hex(0xd9a878))}, {1, L.Body(Hex(0x9a6a44))}}));
        cairo_fill(cr);
        SetColor(cr, Hex(0x000000), 0.08);
        for (int i = 0; i < 12; ++i) {
            cairo_move_to(cr, 0, h * 0.45 + i * 26 + i * i);
            cairo_curve_to(cr, w * 0.3, h * 0.45 + i * 26 + i * i + 6, w * 0.7, h * 0.45 + i * 26 + i * i - 6, w, h * 0.45 + i * 26 + i * i);
        }
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // A lace doily under the keepsake.
        cairo_new_path(cr);
        EllipsePath(cr, w / 2, 330, 120, 34);
        SetColor(cr, L.Body(Hex(0xfffaf2)), 0.9);
        cairo_fill(cr);
        const std::tuple<int, double, double, double> spots[] = {
            {3, w / 2, 250, 1.05}, {1, 150, 380, 0.95}, {2, 600, 330, 0.85}, {4, 250, 470, 0.85}, {5, 520, 470, 0.9}};
        for (const auto& [item, x, y, s] : spots) {
            cairo_new_path(cr);
            EllipsePath(cr, x + 10, y + 86 * s, 90 * s, 18 * s);
            SetColor(cr, Hex(0x000000), dark ? 0.3 : 0.18);
            cairo_fill(cr);
            DrawItem(cr, item, x, y, s, dark);
        }
    } else {
        UsePattern(cr, Linear(0, 0, 0, h, {{0, L.Body(Hex(0xf6e6f0))}, {1, L.Body(Hex(0xe8d0e0))}}));
        cairo_paint(cr);
        // Wallpaper stripes.
        for (int i = 0; i < 24; ++i) {
            cairo_rectangle(cr, i * 32.0, 0, 14, h);
            SetColor(cr, Hex(0xffffff), dark ? 0.02 : 0.25);
            cairo_fill(cr);
        }
        // Shelf cabinet with two boards.
        cairo_new_path(cr);
        cairo_rectangle(cr, 60, 40, w - 120, h - 40);
        UsePattern(cr, Linear(60, 0, w - 60, 0, {{0, L.Body(Hex(0x8a5a38))}, {0.5, L.Body(Hex(0xb07a50))}, {1, L.Body(Hex(0x7a4a2a))}}));
        cairo_fill(cr);
        cairo_rectangle(cr, 80, 60, w - 160, h - 60);
        SetColor(cr, L.Body(Hex(0xfff4ea)));
        cairo_fill(cr);
        for (double y : {280.0, 500.0}) {
            cairo_rectangle(cr, 72, y, w - 144, 16);
            SetColor(cr, L.Body(Hex(0xa06a40)));
            cairo_fill(cr);
            cairo_rectangle(cr, 80, y + 16, w - 160, 14);
            SetColor(cr, Hex(0x000000), 0.12);
            cairo_fill(cr);
        }
        const std::tuple<int, double, double, double> spots[] = {
            {1, 210, 190, 0.8}, {3, 380, 178, 0.9}, {4, 560, 206, 0.75}, {2, 250, 414, 0.8}, {5, 500, 430, 0.82}};
        int n = 0;
        for (const auto& [item, x, y, s] : spots) {
            DrawItem(cr, item, x, y, s, dark);
            // Name card in front.
            const double cy = n < 3 ? 266 : 486;
            cairo_new_path(cr);
            RoundRect(cr, x - 52, cy - 14, 104, 20, 4);
            SetColor(cr, L.Body(Hex(0xffffff)));
            cairo_fill_preserve(cr);
            SetColor(cr, L.Body(kItemTint[item - 1]));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            TextStyle st;
            st.size = 11;
            st.align = Align::kCenter;
            st.fill = L.Body(Hex(0x2a2040));
            DrawText(cr, ItemName(item), x, cy + 1, st);
            ++n;
        }
    }
    if (dark) {
        // The room is dark; only the glow is left, with a little moonlight.
        Rng rng(shelf ? 0x73686c66 : 0x7461626c);
        for (int i = 0; i < 40; ++i) {
            SetColor(cr, Hex(0xbff7ee), rng.Uniform(0.3, 0.9));
            SparklePath(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(2, 6));
            cairo_fill(cr);
        }
    }
    // A photograph's warmth and falloff.
    SetColor(cr, Hex(0xffb070), dark ? 0.03 : 0.06);
    cairo_paint(cr);
    Vignette(cr, w, h, dark ? 0.55 : 0.3);
}

void Thumbnail(cairo_t* cr, int item) {
    const double w = 160, h = 120;
    if (item == 6) {
        // A card for リルカ herself.
        UsePattern(cr, Linear(0, 0, w, h, {{0, Hex(0xffe1ef)}, {1, Hex(0xff9ccc)}}));
        cairo_paint(cr);
        SetColor(cr, Hex(0xffffff), 0.4);
        for (int i = 0; i < 10; ++i) {
            HeartPath(cr, 10 + i * 17.0, (i % 2) ? 12 : 108, 5);
            cairo_fill(cr);
        }
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 46, 58, 38, 0, 2 * M_PI);
        cairo_clip(cr);
        SetColor(cr, Hex(0xfff6fa));
        cairo_paint(cr);
        art::DrawPortrait(cr, art::Who::kRilka, 7, 46, 64, 0.42);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 46, 58, 38, 0, 2 * M_PI);
        SetColor(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        TextStyle st;
        st.size = 24;
        st.align = Align::kCenter;
        st.fill = Hex(0xffffff);
        st.outline = Hex(0x8a1e5a);
        st.outline_w = 2.5;
        DrawText(cr, "リルカ", 122, 56, st);
        st.size = 12;
        st.outline_w = 0;
        st.fill = Hex(0x8a1e5a);
        DrawText(cr, "じこしょうかい", 122, 80, st);
        cairo_new_path(cr);
        StarPath(cr, 140, 98, 8, 3.5, 5);
        SetColor(cr, Hex(0xffe27a));
        cairo_fill(cr);
        return;
    }
    const Rgb tint = kItemTint[item - 1];
    UsePattern(cr, Radial(w / 2, h / 2 - 8, 6, 100, {{0, Hex(0xffffff)}, {1, Mix(Hex(0xffffff), tint, 0.55)}}));
    cairo_paint(cr);
    static const double kFit[] = {0.56, 0.45, 0.46, 0.52, 0.52};
    DrawItem(cr, item, w / 2, h / 2 - 8, kFit[item - 1], false);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 24, w, 24);
    SetColor(cr, Darker(tint, 0.25), 0.9);
    cairo_fill(cr);
    TextStyle st;
    st.size = 13;
    st.align = Align::kCenter;
    st.fill = Hex(0xffffff);
    DrawText(cr, ItemName(item), w / 2, h - 7, st);
}

}  // namespace

const char* ItemName(int item) {
    static const char* const kNames[] = {"ビームポインター", "ビームスプレー", "タワーのスノードーム", "ビームゴーグル",
                                         "なぞのビームガン"};
    return kNames[(item - 1) % 5];
}

void DrawItem(cairo_t* cr, int item, double cx, double cy, double scale, bool glow) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    const Light L{glow};
    switch (item) {
        case 1: BeamPointer(cr, L); break;
        case 2: BeamSpray(cr, L); break;
        case 3: SnowGlobe(cr, L); break;
        case 4: BeamGoggles(cr, L); break;
        default: RayGun(cr, L); break;
    }
    cairo_restore(cr);
}

void WriteItems(const std::string& root) {
    const std::string ch = JoinPath(root, "charact/");
    const std::string bg = JoinPath(root, "graphic/background/");
    for (int i = 1; i <= 6; ++i) {
        Canvas c(160, 120);
        Thumbnail(c.cr(), i);
        SaveJpegOf(c, ch + "Extra_I" + std::to_string(i) + ".qvj");
    }
    for (int i = 1; i <= 5; ++i) {
        Canvas c(736, 544);
        Gallery(c.cr(), 736, 544, i);
        SaveJpegOf(c, bg + "Extra_" + std::to_string(i) + ".qvj");
    }
    for (int i = 6; i <= 9; ++i) {
        Canvas c(736, 544);
        Photo(c.cr(), 736, 544, i == 7 || i == 9, i >= 8);
        SaveJpegOf(c, bg + "Extra_" + std::to_string(i) + ".qvj");
    }
}

}  // namespace assetgen::pics
