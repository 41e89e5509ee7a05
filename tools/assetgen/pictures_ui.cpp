// The maker's screen, the title, and the pieces of the menus: mode cards, banners, the
// advance button, the key help bar and リルカ's face bank.
#include <cmath>
#include <tuple>

#include "pictures.h"

namespace assetgen::pics {

namespace {

// Text with a glow, a coloured rim, a dark ink line and a gradient fill: the look of the
// title lettering and the banners.
struct Lettering {
    // Chosen with size, align and spacing; copied into the TextStyle that TextToPath uses to build
    // the glyph outline.
    Face face = Face::kGothic;
    double size = 40;
    Align align = Align::kLeft;
    double spacing = 0;
    // Fill gradient: top covers the upper 55% of the glyph height, then blends to bottom near the
    // baseline.
    Rgb top{1, 1, 1}, bottom = Hex(0xbff7ee);
    Rgb ink = Hex(0x12305a);
    // Half the drawn stroke width: the stroke is centred on the outline and the fill covers its
    // inner half, so about ink_w of ink shows outside each glyph; 0 skips the ink line.
    double ink_w = 3;
    Rgb rim = Hex(0x35c2b4);
    // Rim thickness beyond the ink line; its stroke is (rim_w + ink_w) * 2 wide, so it shows as a
    // band of rim_w outside the ink. 0 skips the rim.
    double rim_w = 0;
    Rgb glow = Hex(0x7ff0ff);
    // Reach of the glow beyond the rim; 0 turns the glow off.
    double glow_r = 0;
};

// Builds the glyph path once and keeps it with stroke_preserve while painting from the widest
// layer to the narrowest (glow, rim, ink), so each layer covers the inner part of the one before
// and only a band of each stays visible; the fill goes last and consumes the path. Save and
// restore keep the line join and source from reaching the caller.
void Letter(cairo_t* cr, const std::string& text, double x, double y, const Lettering& l) {
    TextStyle st;
    st.face = l.face;
    st.size = l.size;
    st.align = l.align;
    st.spacing = l.spacing;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    TextToPath(cr, text, x, y, st);
    if (l.glow_r > 0) {
        // Four glow strokes at 12% alpha each, widest first; alpha piles up towards the letters.
        // With rim_w 3, ink_w 4, glow_r 8 the widths are 30, 26, 22 and 18, so the outermost
        // reaches glow_r past the rim.
        for (int i = 4; i >= 1; --i) {
            SetColor(cr, l.glow, 0.12);
            cairo_set_line_width(cr, (l.rim_w + l.ink_w) * 2 + l.glow_r * i / 2);
            cairo_stroke_preserve(cr);
        }
    }
    if (l.rim_w > 0) {
        SetColor(cr, l.rim);
        cairo_set_line_width(cr, (l.rim_w + l.ink_w) * 2);
        cairo_stroke_preserve(cr);
    }
    if (l.ink_w > 0) {
        SetColor(cr, l.ink);
        cairo_set_line_width(cr, l.ink_w * 2);
        cairo_stroke_preserve(cr);
    }
    // Runs the gradient from 0.85 size above y to 0.1 size below it. For size 72 at y 240 that is
    // y 178.8 to 247.2, with the colour change starting at about 216.
    UsePattern(cr, Linear(0, y - l.size * 0.85, 0, y + l.size * 0.1, {{0, l.top}, {0.55, l.top}, {1, l.bottom}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Night backdrop with scattered specks, a glowing lantern and the studio name under it; w and h
// set the background and speck area, while the lantern and text sit at fixed y values.
void Author(cairo_t* cr, double w, double h) {
    // Seeded with a constant, so the specks come from the same seed whenever the picture is made.
    Rng rng(0x61757468);
    UsePattern(cr, Radial(w / 2, h * 0.42, 20, w * 0.75, {{0, Hex(0x1c3050)}, {1, Hex(0x070a1c)}}));
    cairo_paint(cr);
    // Seventy specks, radius 0.5 to 1.6 with random alpha; each is filled on its own because
    // cairo_fill clears the path.
    for (int i = 0; i < 70; ++i) {
        SetColor(cr, Hex(0xbff7ee), rng.Uniform(0.2, 0.8));
        cairo_arc(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(0.5, 1.6), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // The lantern.
    const double cx = w / 2, cy = 200;
    // Halo around the lantern, fading to alpha 0 at radius 150 so it has no hard edge.
    UsePattern(cr, Radial(cx, cy, 0, 150, {{0, Hex(0x7ff0e0), 0.55}, {0.4, Hex(0x35c2b4), 0.18}, {1, Hex(0x35c2b4), 0}}));
    cairo_arc(cr, cx, cy, 150, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_new_path(cr);
    // With y growing downwards, the arc from pi to 2 pi passes through the top, which gives the
    // handle loop above the cap.
    cairo_arc(cr, cx, cy - 78, 16, M_PI, 2 * M_PI);
    Stroke(cr, 5, Hex(0xd8b04a));
    cairo_new_path(cr);
    RoundRect(cr, cx - 34, cy - 80, 68, 16, 6);
    SetColor(cr, Hex(0xd8b04a));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 30, cy - 64);
    // The body bulges out to cx ± 66 between the cap at cy - 64 and the base at cy + 62.
    cairo_curve_to(cr, cx - 66, cy - 40, cx - 66, cy + 40, cx - 30, cy + 62);
    cairo_line_to(cr, cx + 30, cy + 62);
    cairo_curve_to(cr, cx + 66, cy + 40, cx + 66, cy - 40, cx + 30, cy - 64);
    cairo_close_path(cr);
    UsePattern(cr, Radial(cx, cy, 4, 64, {{0, Hex(0xffffff)}, {0.35, Hex(0xb8fff2)}, {1, Hex(0x35c2b4)}}));
    cairo_fill_preserve(cr);
    Stroke(cr, 3, Hex(0x1f7f8a));
    SetColor(cr, Hex(0x1f7f8a), 0.6);
    cairo_set_line_width(cr, 2);
    // Three ribs whose control points sit at 1.5 times their offset, so the outer ribs bow outward
    // with the body and the middle one stays straight; all three go into one path and are stroked
    // once.
    for (double dx : {-24.0, 0.0, 24.0}) {
        cairo_move_to(cr, cx + dx, cy - 62);
        cairo_curve_to(cr, cx + dx * 1.5, cy - 20, cx + dx * 1.5, cy + 20, cx + dx, cy + 60);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundRect(cr, cx - 30, cy + 60, 60, 14, 5);
    SetColor(cr, Hex(0xd8b04a));
    cairo_fill(cr);
    // The flame: a small star.
    cairo_new_path(cr);
    StarPath(cr, cx, cy + 2, 20, 8, 5);
    SetColor(cr, Hex(0xfff3b0));
    cairo_fill(cr);
    Lettering l;
    l.size = 34;
    l.align = Align::kCenter;
    l.spacing = 7;
    l.ink_w = 0;
    l.glow_r = 6;
    l.top = Hex(0xffffff);
    l.bottom = Hex(0x9ff0e2);
    Letter(cr, "STUDIO TEAL LANTERN", cx, 350, l);
    TextStyle st;
    st.size = 18;
    st.align = Align::kCenter;
    st.fill = Hex(0x9ff0e2);
    st.spacing = 4;
    DrawText(cr, "ティールランタン工房", cx, 386, st);
    st.face = Face::kMincho;
    st.size = 24;
    st.fill = Hex(0xffffff);
    st.spacing = 3;
    DrawText(cr, "presents", cx, 452, st);
}

// Night sky with a crescent moon, tower, skyline and lecturer, then the two-line title, ribbon,
// stars, English subtitle and the key prompt, painted back to front so each layer covers the one
// before.
void Title(cairo_t* cr, double w, double h) {
    Rng rng(0x7469746c);
    PaintSky(cr, w, h, Sky::kNight, rng);
    GlowDisc(cr, 130, 90, 150, Hex(0xfff6d8), 0.45);
    // A crescent: the disc with an offset disc cut away.
    cairo_push_group(cr);
    SetColor(cr, Hex(0xfff3cc));
    cairo_arc(cr, 130, 90, 30, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cut disc sits 14 right and 10 up from the moon's centre, leaving a crescent open towards
    // the upper right.
    cairo_arc(cr, 144, 80, 26, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    GlassTower(cr, 520, h, 90, 470, Sky::kNight);
    // Drawn 4 pixels below the bottom edge so that edge is covered.
    Skyline(cr, w, h + 4, Sky::kNight, rng, 1.0);
    // Light from the city.
    UsePattern(cr, Linear(0, h - 160, 0, h, {{0, Hex(0xff9ad0), 0}, {1, Hex(0xff9ad0), 0.3}}));
    cairo_rectangle(cr, 0, h - 160, w, 160);
    cairo_fill(cr);
    // The lecturer.
    GlowDisc(cr, 600, 300, 220, Hex(0x7ff0e0), 0.35);
    // Placed with its base 40 below the frame, so the lower part of the figure is cut off.
    DrawStanding(cr, art::Who::kVessaly, 6, 596, h + 40, 1.0);
    // Title lettering.
    Lettering small;
    small.size = 46;
    small.ink_w = 4;
    small.rim_w = 3;
    small.glow_r = 8;
    small.spacing = 2;
    Letter(cr, "ヴェサリの", 44, 150, small);
    // Starts as a copy of the small line and overrides only size, widths, spacing and the pink
    // colours; the other fields stay shared.
    Lettering big = small;
    big.size = 72;
    big.ink_w = 5;
    big.rim_w = 4;
    big.glow_r = 12;
    big.spacing = 1;
    big.top = Hex(0xfffbe6);
    big.bottom = Hex(0xffc6e4);
    big.rim = Hex(0xff6fb0);
    big.glow = Hex(0xff9ad0);
    Letter(cr, "シナリオ講座", 30, 240, big);
    // Ribbon under the title.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 270);
    cairo_curve_to(cr, 160, 256, 300, 286, 440, 266);
    SetColor(cr, Hex(0xffe27a));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Three stars given as x, y and outer radius; the inner radius is 0.45 of the outer.
    for (auto [x, y, r] : {std::tuple{452.0, 264.0, 12.0}, {28.0, 272.0, 8.0}, {410.0, 110.0, 10.0}}) {
        cairo_new_path(cr);
        StarPath(cr, x, y, r, r * 0.45, 5);
        SetColor(cr, Hex(0xffe27a));
        cairo_fill(cr);
    }
    TextStyle st;
    st.face = Face::kMincho;
    st.size = 20;
    st.fill = Hex(0xdff8ff);
    st.spacing = 2;
    st.shadow = 2;
    DrawText(cr, "Vessaly's Scenario Lecture", 60, 306, st);
    Lettering press;
    press.size = 22;
    press.spacing = 4;
    press.ink_w = 2;
    press.rim_w = 0;
    press.glow_r = 5;
    press.top = Hex(0xffffff);
    press.bottom = Hex(0xfff2a8);
    Letter(cr, "PRESS ANY KEY", 64, 470, press);
}

// One mode card of the main menu. The menu marks the chosen card by inverting it, so every
// colour is chosen with its inverse: the cards are night blue with pale line art and a
// coloured frame, and the chosen one turns to parchment with dark ink and the frame's
// complementary colour (teal to crimson, sky to ochre, pink to green, gold to blue).
void ModeCard(cairo_t* cr, int i) {
    // Per-card settings, indexed by the card number i, which must be 0 to 3 to stay inside kLooks.
    struct Look {
        Rgb accent;  // frame, disc and outline of the label
        const char* label;
        const char* english;
        double label_size;
        double squeeze;  // horizontal scale, so that a long word keeps the height of the short ones
    };
    static const Look kLooks[] = {
        {Hex(0x35c2b4), "講義", "LECTURE", 44, 1},
        {Hex(0x6f8fe8), "復習", "REVIEW", 44, 1},
        {Hex(0xff82bd), "コレクション", "COLLECTION", 32, 0.56},
        {Hex(0xf2b040), "スタッフ", "STAFF", 36, 0.75},
    };
    const Rgb night = Hex(0x141d46), night_low = Hex(0x0c1230);
    const Rgb pale = Hex(0xe6eef8);  // line art; inverted, a dark ink
    const Look& k = kLooks[i];
    cairo_save(cr);
    // Each card is a 128 by 192 cell at x = 128 * i, so four calls on a shared context fill a 512
    // by 192 strip.
    cairo_translate(cr, i * 128, 0);
    UsePattern(cr, Linear(0, 0, 0, 192, {{0, night}, {1, night_low}}));
    cairo_rectangle(cr, 0, 0, 128, 192);
    cairo_fill(cr);
    // Soft pattern of dots.
    SetColor(cr, pale, 0.12);
    // Twelve rows of nine dots on a 16-pixel grid; odd rows are shifted by 8 so the dots stagger.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x) {
            cairo_arc(cr, x * 16 + (y % 2) * 8, y * 16 + 4, 2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    cairo_new_path(cr);
    RoundRect(cr, 5, 5, 118, 182, 12);
    Stroke(cr, 3, k.accent);
    // Icon disc.
    const double cx = 64, cy = 66;
    // Gradient centre 10 above the disc centre, giving a lighter top; both stops are the night
    // colour mixed with only part of the accent.
    UsePattern(cr, Radial(cx, cy - 10, 4, 46, {{0, Mix(night, k.accent, 0.45)}, {1, Mix(night, k.accent, 0.15)}}));
    cairo_arc(cr, cx, cy, 44, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    Stroke(cr, 2.5, k.accent);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb gold = Hex(0xf2b824);  // inverted, a deep blue
    // Case 3 and any other index fall to the default icon.
    switch (i) {
        case 0: {  // a board with a pointer
            cairo_new_path(cr);
            RoundRect(cr, cx - 30, cy - 24, 60, 40, 4);
            SetColor(cr, night_low);
            cairo_fill_preserve(cr);
            Stroke(cr, 3.5, pale);
            SetColor(cr, pale, 0.9);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, cx - 22, cy - 12);
            cairo_line_to(cr, cx + 4, cy - 12);
            cairo_move_to(cr, cx - 22, cy - 3);
            cairo_line_to(cr, cx + 14, cy - 3);
            cairo_move_to(cr, cx - 22, cy + 6);
            cairo_line_to(cr, cx - 2, cy + 6);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - 14, cy + 16);
            cairo_line_to(cr, cx - 22, cy + 30);
            cairo_move_to(cr, cx + 14, cy + 16);
            cairo_line_to(cr, cx + 22, cy + 30);
            Stroke(cr, 3, pale);
            cairo_move_to(cr, cx + 36, cy + 26);
            // The pointer runs from lower right to upper left and ends at the star drawn just past
            // its tip.
            cairo_line_to(cr, cx + 12, cy - 8);
            Stroke(cr, 3, k.accent);
            cairo_new_path(cr);
            StarPath(cr, cx + 11, cy - 10, 8, 3.5, 5);
            SetColor(cr, gold);
            cairo_fill(cr);
            break;
        }
        case 1: {  // a notebook with a replay arrow
            cairo_new_path(cr);
            RoundRect(cr, cx - 24, cy - 30, 46, 58, 4);
            SetColor(cr, night_low);
            cairo_fill_preserve(cr);
            Stroke(cr, 2.5, pale);
            SetColor(cr, pale, 0.55);
            cairo_set_line_width(cr, 1.5);
            for (int r = 0; r < 5; ++r) {
                cairo_move_to(cr, cx - 16, cy - 18 + r * 9);
                cairo_line_to(cr, cx + 14, cy - 18 + r * 9);
            }
            cairo_stroke(cr);
            cairo_new_path(cr);
            // An open arc from -0.9 pi to 0.6 pi, with the triangle below as its arrowhead.
            cairo_arc(cr, cx + 14, cy + 16, 15, -M_PI * 0.9, M_PI * 0.6);
            Stroke(cr, 5, gold);
            cairo_new_path(cr);
            Poly(cr, {{cx - 6, cy + 3}, {cx + 6, cy + 2}, {cx - 2, cy + 14}});
            SetColor(cr, gold);
            cairo_fill(cr);
            break;
        }
        case 2: {  // a jewel with sparkles: pink by night, emerald when chosen
            cairo_new_path(cr);
            Poly(cr, {{cx - 26, cy - 8}, {cx - 14, cy - 24}, {cx + 14, cy - 24}, {cx + 26, cy - 8}, {cx, cy + 28}});
            UsePattern(cr, Linear(cx - 26, cy - 24, cx + 26, cy + 28, {{0, Hex(0xffd6ec)}, {0.5, Hex(0xff5aa8)}, {1, Hex(0xa0206a)}}));
            cairo_fill_preserve(cr);
            Stroke(cr, 2.5, pale);
            SetColor(cr, Hex(0xffffff), 0.8);
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, cx - 26, cy - 8);
            cairo_line_to(cr, cx + 26, cy - 8);
            cairo_move_to(cr, cx - 10, cy - 8);
            cairo_line_to(cr, cx, cy + 28);
            cairo_line_to(cr, cx + 10, cy - 8);
            cairo_move_to(cr, cx - 14, cy - 24);
            cairo_line_to(cr, cx - 10, cy - 8);
            cairo_move_to(cr, cx + 14, cy - 24);
            cairo_line_to(cr, cx + 10, cy - 8);
            cairo_stroke(cr);
            SetColor(cr, gold);
            SparklePath(cr, cx + 28, cy - 26, 9);
            cairo_fill(cr);
            SparklePath(cr, cx - 30, cy + 16, 6);
            cairo_fill(cr);
            break;
        }
        default: {  // a clapperboard with a star
            cairo_new_path(cr);
            RoundRect(cr, cx - 28, cy - 8, 56, 38, 4);
            SetColor(cr, pale);
            cairo_fill(cr);
            cairo_save(cr);
            // The clapper stick is drawn in a frame rotated by -0.28 radians around a point just
            // above the slate's top left, then restored so the star is drawn upright.
            cairo_translate(cr, cx - 28, cy - 10);
            cairo_rotate(cr, -0.28);
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, -12, 58, 12);
            SetColor(cr, pale);
            cairo_fill(cr);
            SetColor(cr, night_low);
            for (int s = 0; s < 4; ++s) {
                cairo_new_path(cr);
                // Four slanted stripes 14 apart, each 8 wide, in the stick's rotated frame.
                Poly(cr, {{4.0 + s * 14, -12}, {12.0 + s * 14, -12}, {8.0 + s * 14, 0}, {0.0 + s * 14, 0}});
                cairo_fill(cr);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
            StarPath(cr, cx, cy + 11, 13, 6, 5);
            SetColor(cr, Darker(gold, 0.1));
            cairo_fill_preserve(cr);
            Stroke(cr, 1.5, night_low);
            break;
        }
    }
    // Label.
    Lettering l;
    l.size = k.label_size;
    l.align = Align::kCenter;
    l.ink = Darker(k.accent, 0.35);
    l.ink_w = 3;
    l.rim_w = 0;
    l.top = Hex(0xffffff);
    l.bottom = Mix(pale, k.accent, 0.25);
    cairo_save(cr);
    // The two smaller labels (size 32 and 36) sit 4 pixels higher than the size-44 ones.
    cairo_translate(cr, 64, i >= 2 ? 152 : 156);
    // The squeeze scales only x after the move to the card's centre, and the label is centred at
    // 0, so it narrows around the middle; "コレクション" at size 32 is drawn at 0.56 of its width.
    cairo_scale(cr, k.squeeze, 1);
    Letter(cr, k.label, 0, 0, l);
    cairo_restore(cr);
    TextStyle st;
    st.size = 11;
    st.align = Align::kCenter;
    st.fill = k.accent;
    st.spacing = 2;
    DrawText(cr, k.english, 64, 178, st);
    cairo_restore(cr);
}

// Banner for a 256 by 96 image: gradient, light diagonal stripes, a white frame and a small
// English line above the large lettering, flanked by two stars.
void MenuTitle(cairo_t* cr) {
    UsePattern(cr, Linear(0, 0, 256, 96, {{0, Hex(0x1f7f8a)}, {0.5, Hex(0x35c2b4)}, {1, Hex(0x4f7fe0)}}));
    cairo_paint(cr);
    SetColor(cr, Hex(0xffffff), 0.15);
    for (int i = 0; i < 12; ++i) {
        cairo_new_path(cr);
        // Stripes 14 wide at 30-pixel steps, each leaning 36 to the right from top to bottom; the
        // first starts at x = -40 so the lean still covers the left edge.
        Poly(cr, {{i * 30.0 - 40, 0}, {i * 30.0 - 26, 0}, {i * 30.0 + 10, 96}, {i * 30.0 - 4, 96}});
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    RoundRect(cr, 5, 5, 246, 86, 12);
    Stroke(cr, 2.5, Hex(0xffffff), 0.9);
    TextStyle st;
    st.size = 12;
    st.align = Align::kCenter;
    st.fill = Hex(0xdffaff);
    st.spacing = 5;
    DrawText(cr, "MAIN MENU", 128, 28, st);
    Lettering l;
    l.size = 31;
    l.align = Align::kCenter;
    l.ink = Hex(0x0e3a48);
    l.ink_w = 3.5;
    l.glow_r = 4;
    l.glow = Hex(0xffffff);
    l.top = Hex(0xffffff);
    l.bottom = Hex(0xfff2a8);
    Letter(cr, "メインメニュー", 128, 70, l);
    for (double x : {18.0, 238.0}) {
        cairo_new_path(cr);
        StarPath(cr, x, 60, 9, 4, 5);
        SetColor(cr, Hex(0xffe27a));
        cairo_fill(cr);
    }
}

// A 32 by 32 button: an opaque black ground, a soft yellow glow and a downward-pointing triangle
// with a dark outline.
void AdvanceButton(cairo_t* cr) {
    SetColor(cr, Hex(0x000000));
    cairo_paint(cr);
    UsePattern(cr, Radial(16, 15, 0, 16, {{0, Hex(0xffe27a), 0.45}, {1, Hex(0xffe27a), 0}}));
    cairo_paint(cr);
    cairo_new_path(cr);
    Poly(cr, {{7, 9}, {25, 9}, {16, 24}});
    UsePattern(cr, Linear(0, 9, 0, 24, {{0, Hex(0xffffff)}, {1, Hex(0xffc83a)}}));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x8a5a10));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A 240 by 64 banner with rows of hearts above and below the lettering and a white frame.
void CollectionTitle(cairo_t* cr) {
    UsePattern(cr, Linear(0, 0, 0, 64, {{0, Hex(0xffc1e0)}, {1, Hex(0xe0609f)}}));
    cairo_paint(cr);
    SetColor(cr, Hex(0xffffff), 0.3);
    for (int i = 0; i < 16; ++i) {
        // Hearts 17 apart; even ones at y 54 and odd ones at y 10, so they stay in the top and
        // bottom bands, clear of the lettering.
        HeartPath(cr, i * 17.0 + 6, (i % 2) ? 10 : 54, 4);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    RoundRect(cr, 4, 4, 232, 56, 10);
    Stroke(cr, 2.5, Hex(0xffffff), 0.95);
    Lettering l;
    l.size = 21;
    l.align = Align::kCenter;
    l.ink = Hex(0x8a1e5a);
    l.ink_w = 3;
    l.top = Hex(0xffffff);
    l.bottom = Hex(0xfff0a8);
    Letter(cr, "リルカのコレクション", 120, 41, l);
}

// A 600 by 48 help bar: text pieces with the key names set on drawn key caps, the whole row
// centred.
void KeyHelp(cairo_t* cr) {
    UsePattern(cr, Linear(0, 0, 0, 48, {{0, Hex(0x2c3a6e)}, {1, Hex(0x161d40)}}));
    cairo_paint(cr);
    cairo_new_path(cr);
    RoundRect(cr, 3, 3, 594, 42, 10);
    Stroke(cr, 2, Hex(0x9ff0e2), 0.9);
    // The text is drawn in pieces so the key names sit on key caps; together they read
    // exactly "↑↓←→ 選択　Enter 決定　Shift 戻る".
    TextStyle key;
    key.size = 20;
    key.fill = Hex(0x1a2040);
    TextStyle word = key;
    word.fill = Hex(0xffffff);
    // The bool marks a piece as a key name, which gets a cap and dark text; the other pieces are
    // plain white words.
    const std::pair<const char*, bool> parts[] = {{"↑", true}, {"↓", true}, {"←", true}, {"→", true}, {" 選択　", false},
                                                  {"Enter", true}, {" 決定　", false}, {"Shift", true}, {" 戻る", false}};
    double total = 0;
    // Measuring pass: key pieces count 12 extra for their cap, the same amount the drawing pass
    // advances, so the row comes out centred; changing the padding in one pass means changing it
    // in the other.
    for (const auto& [text, is_key] : parts) total += TextWidth(text, is_key ? key : word) + (is_key ? 12 : 0);
    // For example a measured total of 400 starts the row at x 100.
    double x = (600 - total) / 2;
    for (const auto& [text, is_key] : parts) {
        const double tw = TextWidth(text, is_key ? key : word);
        if (is_key) {
            cairo_new_path(cr);
            // The cap is tw + 10 wide starting 1 past x, leaving a 1-pixel gap on each side inside
            // the 12 that is allowed; the text starts 6 in, giving 5 of padding inside the cap.
            RoundRect(cr, x + 1, 10, tw + 10, 28, 5);
            UsePattern(cr, Linear(0, 10, 0, 38, {{0, Hex(0xffffff)}, {1, Hex(0xc8d4ec)}}));
            cairo_fill_preserve(cr);
            Stroke(cr, 1.5, Hex(0x6a7aa8));
            DrawText(cr, text, x + 6, 31, key);
            x += tw + 12;
        } else {
            DrawText(cr, text, x, 31, word);
            x += tw;
        }
    }
}

}  // namespace

// Writes each interface image under root. The sizes given to Render must match the sizes the
// painters assume: Author and Title receive them, while ModeCard (4 × 128 by 192), MenuTitle,
// AdvanceButton, CollectionTitle and KeyHelp have their sizes written into their coordinates.
void WriteInterface(const std::string& root) {
    // Both directory strings end in a slash because the file names are joined to them by plain
    // concatenation.
    const std::string ch = JoinPath(root, "charact/");
    const std::string ev = JoinPath(root, "graphic/event/");
    SaveBmp(Render(736, 544, [](cairo_t* cr) { Author(cr, 736, 544); }), ev + "author.qvg");
    SaveBmp(Render(736, 544, [](cairo_t* cr) { Title(cr, 736, 544); }), ev + "title.qvg");
    SaveBmp(Render(512, 192, [](cairo_t* cr) { for (int i = 0; i < 4; ++i) ModeCard(cr, i); }), ch + "mode.qvg");
    SaveBmp(Render(256, 96, MenuTitle), ch + "menu.qvg");
    SaveBmp(Render(32, 32, AdvanceButton), ch + "button.qvg");
    SaveBmp(Render(240, 64, CollectionTitle), ch + "gararry.qvg");
    SaveBmp(Render(600, 48, KeyHelp), ch + "Choice.qvg");
    // The face bank comes already rendered from art::RilkaFaces and is saved as is.
    SaveBmp(art::RilkaFaces(), ch + "rilka_face.qvg");
}

}  // namespace assetgen::pics
