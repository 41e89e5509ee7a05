// The five items of リルカ's collection (four of ヴェサリ's beam gadgets for writers and the
// ink cartridge the intruder dropped), their thumbnails, the gallery pictures and
// リルカ's photographs of them.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "pictures.h"

namespace assetgen::pics {

namespace {

// How an item is shown: by light or in the dark, in use (beam, light, dust) or at rest.
struct Light {
    bool dark = false;
    bool effect = true;
    Rgb Body(Rgb c) const { return dark ? Mix(Darker(c, 0.84), Hex(0x10142e), 0.35) : c; }
    void Glow(cairo_t* cr, double x, double y, double r, Rgb c) const {
        if (!dark) return;
        UsePattern(cr, Radial(x, y, 0, r, {{0, Lighter(c, 0.4), 0.8}, {0.35, c, 0.45}, {1, c, 0}}));
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A soft halo that shows by day as well, stronger in the dark.
    void Halo(cairo_t* cr, double x, double y, double r, Rgb c, double day_alpha) const {
        const double a = dark ? 0.85 : day_alpha;
        UsePattern(cr, Radial(x, y, 0, r, {{0, Lighter(c, 0.5), a}, {0.4, c, a * 0.55}, {1, c, 0}}));
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
};

const Rgb kInk = Hex(0x2a2040);
const Rgb kTeal = Hex(0x35c2b4);  // ヴェサリ's colour on every gadget of hers
const Rgb kRainbow[] = {Hex(0xff4b4b), Hex(0xffb03f), Hex(0xffe23f), Hex(0x7dff5a), Hex(0x3ff2ff), Hex(0xa46bff)};

void Ink(cairo_t* cr, Rgb c, double w) {
    SetColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the current path with the source and outlines it.
void FillInk(cairo_t* cr, double w, Rgb c = kInk) {
    cairo_fill_preserve(cr);
    Ink(cr, c, w);
}

// A round body seen from the side: a highlight near the top edge, shade at the bottom.
cairo_pattern_t* Cylinder(const Light& L, double y0, double y1, Rgb c) {
    return Linear(0, y0, 0, y1,
                  {{0, L.Body(Lighter(c, 0.2))}, {0.25, L.Body(Lighter(c, 0.55))}, {0.5, L.Body(c)}, {1, L.Body(Darker(c, 0.32))}});
}

std::pair<double, double> Turn(double x, double y, double a) {
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

// A line of handwriting as grey word blocks, `len` long from (x, y) (centre of the line).
void Writing(cairo_t* cr, double x, double y, double len, double size, Rgb c, uint64_t seed) {
    Rng rng(seed);
    double at = x;
    while (at < x + len - size * 0.5) {
        const double word = std::min(size * (1 + rng.Int(4)), x + len - at);
        cairo_new_path(cr);
        RoundRect(cr, at, y - size * 0.28, word, size * 0.56, size * 0.2);
        SetColor(cr, c);
        cairo_fill(cr);
        at += word + size * 0.45;
    }
}

// A sheet of manuscript paper with faint rules.
void Paper(cairo_t* cr, const Light& L, double x, double y, double w, double h, double rule_y0, double pitch) {
    cairo_new_path(cr);
    RoundRect(cr, x + 3, y + 4, w, h, 4);
    SetColor(cr, Hex(0x000000), 0.12);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundRect(cr, x, y, w, h, 4);
    SetColor(cr, L.Body(Hex(0xfffdf6)));
    FillInk(cr, 1.4, L.Body(Hex(0x9a90b0)));
    for (double ry = rule_y0; ry < y + h - 4; ry += pitch) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 6, ry + pitch * 0.45);
        cairo_line_to(cr, x + w - 6, ry + pitch * 0.45);
        Stroke(cr, 0.8, L.Body(Hex(0xb8d4f0)));
    }
}

// A circle as a teacher draws it in red: a little more than once round, slightly open.
void RedCircle(cairo_t* cr, double cx, double cy, double r, double w, Rgb c) {
    cairo_new_path(cr);
    for (int i = 0; i <= 48; ++i) {
        const double t = i / 48.0, a = -2.3 + t * 2.15 * M_PI, rr = r * (0.92 + 0.14 * t);
        const double x = cx + std::cos(a) * rr * 1.12, y = cy + std::sin(a) * rr;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    SetColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- 1. 赤ペンビーム: a red pen whose nib fires a beam; typos it hits glow red. ----
const double kPenAngle = -0.5;
const Rgb kPenRed = Hex(0xe8323f), kBeamRed = Hex(0xff4d5e);

void RedPenBody(cairo_t* cr, const Light& L) {
    cairo_save(cr);
    cairo_rotate(cr, kPenAngle);
    // Body with the cap band, outlined after the band so the line stays on top.
    cairo_new_path(cr);
    RoundRect(cr, -94, -14, 144, 28, 12);
    UsePattern(cr, Cylinder(L, -14, 14, kPenRed));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -70, -14, 7, 28);
    UsePattern(cr, Cylinder(L, -14, 14, kTeal));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundRect(cr, -94, -14, 144, 28, 12);
    Ink(cr, kInk, 2);
    // End cap.
    cairo_new_path(cr);
    RoundRect(cr, -106, -12, 20, 24, 9);
    UsePattern(cr, Cylinder(L, -12, 12, Hex(0xf4f6fb)));
    FillInk(cr, 2);
    // Clip.
    cairo_new_path(cr);
    RoundRect(cr, -98, -21, 62, 8, 4);
    UsePattern(cr, Linear(0, -21, 0, -13, {{0, L.Body(Hex(0xffffff))}, {1, L.Body(Hex(0x9aa2b8))}}));
    FillInk(cr, 1.6);
    // A white label with the red double circle of a top mark.
    cairo_new_path(cr);
    RoundRect(cr, -36, -7, 46, 14, 7);
    SetColor(cr, L.Body(Hex(0xffffff)));
    FillInk(cr, 1.2, L.Body(Darker(kPenRed, 0.3)));
    for (double r : {4.6, 2.2}) {
        cairo_new_path(cr);
        cairo_arc(cr, -22, 0, r, 0, 2 * M_PI);
        Stroke(cr, 1.3, L.Body(kPenRed));
    }
    for (double x : {-12.0, -4.0})  {
        cairo_new_path(cr);
        RoundRect(cr, x, -1.5, 6, 3, 1.5);
        SetColor(cr, L.Body(Hex(0xb0a8c8)));
        cairo_fill(cr);
    }
    // Power button with its light.
    cairo_new_path(cr);
    RoundRect(cr, 24, -18, 14, 6, 3);
    SetColor(cr, L.Body(kTeal));
    FillInk(cr, 1.3);
    // Rubber grip.
    cairo_new_path(cr);
    RoundRect(cr, 46, -12, 30, 24, 5);
    UsePattern(cr, Cylinder(L, -12, 12, Hex(0x4a4f66)));
    FillInk(cr, 1.8);
    for (double x : {53.0, 60.0, 67.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, -10);
        cairo_line_to(cr, x, 10);
        Stroke(cr, 2, L.Body(Hex(0x8a90a8)));
    }
    // Metal nib and the emitter gem at its point.
    cairo_new_path(cr);
    Poly(cr, {{75, -11}, {97, -4}, {101, -3}, {101, 3}, {97, 4}, {75, 11}});
    UsePattern(cr, Cylinder(L, -11, 11, Hex(0xc8cede)));
    FillInk(cr, 1.8);
    L.Glow(cr, 104, 0, 34, kBeamRed);
    cairo_new_path(cr);
    cairo_arc(cr, 104, 0, 4.8, 0, 2 * M_PI);
    SetColor(cr, Lighter(kBeamRed, L.dark ? 0.3 : 0));
    FillInk(cr, 1.4);
    cairo_new_path(cr);
    cairo_arc(cr, 102.8, -1.4, 1.5, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffffff), 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

void RedPenBeam(cairo_t* cr, const Light& L) {
    if (L.effect) {
        // A page of manuscript where the beam lands: the typo under it glows in a red circle.
        const double reach = 164;
        const auto [rx, ry] = Turn(reach, 0, kPenAngle);
        Paper(cr, L, rx - 46, ry - 30, 92, 62, ry - 30 + 7, 15);
        const Rgb pencil = L.Body(Hex(0x7a7290));
        Writing(cr, rx - 38, ry - 15, 70, 8, pencil, 11);
        Writing(cr, rx - 38, ry, 22, 8, pencil, 12);
        Writing(cr, rx + 16, ry, 18, 8, pencil, 13);
        Writing(cr, rx - 38, ry + 15, 54, 8, pencil, 14);
        cairo_save(cr);
        cairo_rotate(cr, kPenAngle);
        cairo_new_path(cr);
        Poly(cr, {{106, -2.4}, {reach - 15, -5}, {reach - 15, 5}, {106, 2.4}});
        UsePattern(cr, Linear(106, 0, reach - 15, 0, {{0, kBeamRed, 0.95}, {1, kBeamRed, 0.55}}));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 107, 0);
        cairo_line_to(cr, reach - 16, 0);
        Stroke(cr, 1.4, Hex(0xffffff), 0.85);
        cairo_restore(cr);
        L.Halo(cr, rx, ry, 24, kBeamRed, 0.45);
        TextStyle st;
        st.size = 13;
        st.align = Align::kCenter;
        st.fill = L.dark ? Lighter(kBeamRed, 0.2) : Hex(0xd81e34);
        DrawText(cr, "誤", rx, ry + 4.6, st);
        RedCircle(cr, rx, ry, 11, 2.6, L.dark ? Lighter(kBeamRed, 0.2) : Hex(0xe01e30));
    }
    RedPenBody(cr, L);
}

// ---- 2. ものさしビーム: a ruler that projects the message window's frame onto a page. ----
const Rgb kFrameLight = Hex(0x3fd0ff);

void RulerBody(cairo_t* cr, const Light& L) {
    // Clear acrylic ruler.
    cairo_new_path(cr);
    RoundRect(cr, -122, -4, 244, 32, 5);
    UsePattern(cr, Linear(0, -4, 0, 28, {{0, L.Body(Hex(0xeafffb))}, {0.5, L.Body(Hex(0xc4f0ea))}, {1, L.Body(Hex(0x9adcd6))}}));
    FillInk(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, -116, 0);
    cairo_line_to(cr, 116, 0);
    Stroke(cr, 2, Hex(0xffffff), L.dark ? 0.2 : 0.8);
    // The scale; its paint glows a little in the dark.
    const Rgb tick = L.dark ? Hex(0x7ff0ff) : Hex(0x2a4a5a);
    TextStyle num;
    num.size = 7;
    num.align = Align::kCenter;
    num.fill = tick;
    for (int i = 0; i <= 40; ++i) {
        const double x = -100 + i * 5.0;
        const double len = i % 10 == 0 ? 12 : i % 5 == 0 ? 9 : 5;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 28);
        cairo_line_to(cr, x, 28 - len);
        Stroke(cr, 1, tick, L.dark ? 0.9 : 1);
        if (i % 10 == 0 && i > 0) DrawText(cr, std::to_string(i / 2), x, 13, num);
    }
    // Projector on the left end: housing, lens, and the dial that picks the frame's size.
    cairo_new_path(cr);
    RoundRect(cr, -118, -38, 56, 36, 10);
    UsePattern(cr, Linear(0, -38, 0, -2, {{0, L.Body(Hex(0xffffff))}, {1, L.Body(Hex(0xc8d0e0))}}));
    FillInk(cr, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, -118, -16, 56, 6);
    SetColor(cr, L.Body(kTeal));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundRect(cr, -118, -38, 56, 36, 10);
    Ink(cr, kInk, 2);
    L.Glow(cr, -64, -26, 36, kFrameLight);
    cairo_new_path(cr);
    cairo_arc(cr, -64, -26, 10, 0, 2 * M_PI);
    SetColor(cr, L.Body(Hex(0x4a5068)));
    FillInk(cr, 1.8);
    cairo_new_path(cr);
    cairo_arc(cr, -64, -26, 6.5, 0, 2 * M_PI);
    UsePattern(cr, Radial(-66, -28, 1, 7, {{0, Hex(0xffffff)}, {0.5, Lighter(kFrameLight, 0.3)}, {1, Darker(kFrameLight, 0.2)}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -100, -40, 9, 0, 2 * M_PI);
    UsePattern(cr, Cylinder(L, -49, -31, Hex(0x6a7390)));
    FillInk(cr, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, -100, -40);
    cairo_line_to(cr, -94, -46);
    SetColor(cr, L.Body(Hex(0xffffff)));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Three sizes marked round the dial.
    const double marks[][3] = {{-114, -48, 1.6}, {-106, -55, 2.2}, {-95, -56, 2.9}};
    for (const auto& m : marks) {
        cairo_new_path(cr);
        cairo_arc(cr, m[0], m[1], m[2], 0, 2 * M_PI);
        SetColor(cr, L.Body(kTeal));
        cairo_fill(cr);
    }
}

// The page the frame falls on, the fan of light and the frame with what spills out of it.
void RulerBeam(cairo_t* cr, const Light& L) {
    if (L.effect) {
        const double fx = -44, fy = -138, fw = 128, fh = 76;  // the frame on the page
        Paper(cr, L, -70, -152, 200, 108, -146, 18);
        const Rgb pencil = L.Body(Hex(0x7a7290));
        const double rows[] = {112, 84, 162, 52};
        for (int i = 0; i < 4; ++i) Writing(cr, fx + 8, fy + 12 + i * 18, rows[i], 9, pencil, 20 + i);
        // The fan from the lens to the frame.
        cairo_new_path(cr);
        Poly(cr, {{-64, -26}, {fx, fy}, {fx + fw, fy}, {fx + fw, fy + fh}});
        UsePattern(cr, Linear(-64, -26, fx + fw * 0.4, fy, {{0, kFrameLight, L.dark ? 0.6 : 0.5}, {1, kFrameLight, 0.06}}));
        cairo_fill(cr);
        cairo_new_path(cr);
        RoundRect(cr, fx, fy, fw, fh, 8);
        SetColor(cr, kFrameLight, L.dark ? 0.22 : 0.12);
        cairo_fill_preserve(cr);
        Stroke(cr, 3.2, L.dark ? Lighter(kFrameLight, 0.3) : kFrameLight);
        // Cell marks along the top edge, one for each character of a row.
        for (int i = 1; i < 22; ++i) {
            const double x = fx + i * fw / 22;
            cairo_new_path(cr);
            cairo_move_to(cr, x, fy);
            cairo_line_to(cr, x, fy + (i % 5 == 0 ? 6 : 3.5));
            Stroke(cr, 1, kFrameLight);
        }
        // The words of the long row that run past the frame show in pink.
        const double over_y = fy + 12 + 2 * 18, over_end = fx + 8 + rows[2];
        L.Halo(cr, (fx + fw + over_end) / 2, over_y, 26, Hex(0xff4f9a), 0.4);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, fx + fw + 2, over_y - 10, 60, 20);
        cairo_clip(cr);
        Writing(cr, fx + 8, over_y, rows[2], 9, Hex(0xff3f8e), 22);
        cairo_restore(cr);
    }
    RulerBody(cr, L);
}

// ---- 3. 虹色インクのカートリッジ: the intruder's empty cartridge, still shedding rainbow dust. ----
const double kCartAngle = -0.3;

void CartridgeBody(cairo_t* cr, const Light& L) {
    cairo_save(cr);
    cairo_rotate(cr, kCartAngle);
    L.Glow(cr, -30, 10, 80, Hex(0xff82bd));
    L.Glow(cr, 30, 10, 70, Hex(0x3ff2ff));
    // Glass tube, nearly empty: a film of rainbow left along the bottom.
    cairo_new_path(cr);
    RoundRect(cr, -84, -28, 140, 56, 18);
    SetColor(cr, L.Body(Hex(0xe4f2ff)), 0.9);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    RoundRect(cr, -84, -28, 140, 56, 18);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -90, 12 + i * 3.0);
        cairo_curve_to(cr, -50, 6 + i * 3.0, 10, 20 + i * 3.0, 60, 11 + i * 3.0);
        Stroke(cr, 3.2, L.dark ? kRainbow[i] : Mix(kRainbow[i], Hex(0xffffff), 0.2), L.dark ? 0.95 : 0.9);
    }
    Rng rng(0x63617274);
    for (int i = 0; i < 18; ++i) {
        const double x = rng.Uniform(-76, 50), y = rng.Uniform(-18, 10);
        SetColor(cr, kRainbow[rng.Int(6)], L.dark ? 1.0 : 0.85);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rng.Uniform(0.8, 1.8), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The label, in the intruder's pink with her cat.
    cairo_new_path(cr);
    cairo_rectangle(cr, -46, -28, 54, 56);
    SetColor(cr, L.Body(Hex(0xff5fae)));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -46, -28);
    cairo_line_to(cr, -46, 28);
    cairo_move_to(cr, 8, -28);
    cairo_line_to(cr, 8, 28);
    Ink(cr, kInk, 1.4);
    const Rgb face = L.Body(Hex(0xffffff));
    cairo_new_path(cr);
    Poly(cr, {{-31, -6}, {-29, -17}, {-22, -10}});
    Poly(cr, {{-7, -6}, {-9, -17}, {-16, -10}});
    SetColor(cr, face);
    cairo_fill(cr);
    cairo_new_path(cr);
    EllipsePath(cr, -19, -1, 13, 10.5);
    SetColor(cr, face);
    cairo_fill(cr);
    SetColor(cr, L.Body(Hex(0x3a2f52)));
    for (double x : {-24.0, -14.0}) {
        cairo_new_path(cr);
        EllipsePath(cr, x, -2, 1.6, 2.2);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -23, 3);
    cairo_curve_to(cr, -22, 5.5, -20, 5.5, -19, 3);
    cairo_curve_to(cr, -18, 5.5, -16, 5.5, -15, 3);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_new_path(cr);
    StarPath(cr, -2, 18, 5, 2.2, 5);
    SetColor(cr, L.Body(Hex(0xffe27a)));
    cairo_fill(cr);
    // Outline and the shine of the glass.
    cairo_new_path(cr);
    RoundRect(cr, -84, -28, 140, 56, 18);
    Ink(cr, kInk, 2.2);
    cairo_new_path(cr);
    cairo_move_to(cr, -70, -18);
    cairo_line_to(cr, -52, -18);
    cairo_move_to(cr, 14, -18);
    cairo_line_to(cr, 44, -18);
    SetColor(cr, Hex(0xffffff), L.dark ? 0.35 : 0.95);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Metal end cap and the neck with its nozzle.
    cairo_new_path(cr);
    RoundRect(cr, -96, -24, 18, 48, 6);
    UsePattern(cr, Cylinder(L, -24, 24, Hex(0xb8c0d4)));
    FillInk(cr, 2);
    cairo_new_path(cr);
    Poly(cr, {{54, -22}, {74, -12}, {74, 12}, {54, 22}});
    UsePattern(cr, Cylinder(L, -22, 22, Hex(0xb8c0d4)));
    FillInk(cr, 2);
    cairo_new_path(cr);
    RoundRect(cr, 72, -8, 16, 16, 3);
    UsePattern(cr, Cylinder(L, -8, 8, Hex(0xff82bd)));
    FillInk(cr, 1.8);
    cairo_new_path(cr);
    EllipsePath(cr, 88, 0, 2.4, 5);
    SetColor(cr, L.Body(Hex(0x3a2f52)));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Cartridge(cairo_t* cr, const Light& L) {
    CartridgeBody(cr, L);
    if (!L.effect) return;
    // Shaken, it lets rainbow dust fall from the nozzle.
    const auto [nx, ny] = Turn(90, 0, kCartAngle);
    Rng rng(0x64757374);
    for (int i = 0; i < 70; ++i) {
        const double t = rng.Uniform(0, 1);
        const double x = nx + 6 + t * 26 + rng.Uniform(-1, 1) * (4 + t * 22);
        const double y = ny + 6 + t * 112;
        const Rgb c = kRainbow[rng.Int(6)];
        if (i % 6 == 0) {
            L.Halo(cr, x, y, 12, c, 0.5);
            SetColor(cr, L.dark ? Lighter(c, 0.4) : c);
            cairo_new_path(cr);
            SparklePath(cr, x, y, rng.Uniform(5, 9));
            cairo_fill_preserve(cr);
            Ink(cr, Hex(0xffffff), 0.8);
            continue;
        }
        SetColor(cr, c, L.dark ? 1.0 : 0.95);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rng.Uniform(1.4, 3) * (1 - 0.4 * t), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Shake marks by the cap.
    const auto [cx, cy] = Turn(-100, 0, kCartAngle);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 40 + i * 9, M_PI * 0.82, M_PI * 1.1);
        Ink(cr, L.Body(Hex(0x8a80a8)), 2.2);
    }
}

// ---- 4. 音読ビーム: a microphone whose head shines on a line and speaks it. ----
const double kMicAngle = -0.55;
const Rgb kVoice = Hex(0x2fd39a);

void MicBody(cairo_t* cr, const Light& L) {
    cairo_save(cr);
    cairo_rotate(cr, kMicAngle);
    cairo_translate(cr, -10, 0);
    // Handle, narrowing to the end.
    cairo_new_path(cr);
    Poly(cr, {{-92, -10}, {8, -15}, {8, 15}, {-92, 10}});
    UsePattern(cr, Cylinder(L, -15, 15, Hex(0xe8ecf4)));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -80, -12, 8, 24);
    UsePattern(cr, Cylinder(L, -12, 12, kTeal));
    cairo_fill(cr);
    cairo_new_path(cr);
    Poly(cr, {{-92, -10}, {8, -15}, {8, 15}, {-92, 10}});
    Ink(cr, kInk, 2);
    cairo_new_path(cr);
    EllipsePath(cr, -93, 0, 5, 10);
    UsePattern(cr, Cylinder(L, -10, 10, Hex(0x6a7390)));
    FillInk(cr, 1.8);
    // Slide switch and the on light.
    cairo_new_path(cr);
    RoundRect(cr, -48, -6, 24, 12, 6);
    SetColor(cr, L.Body(Hex(0x4a5068)));
    FillInk(cr, 1.3);
    cairo_new_path(cr);
    cairo_arc(cr, -31, 0, 4.2, 0, 2 * M_PI);
    SetColor(cr, L.Body(Hex(0xffffff)));
    cairo_fill(cr);
    L.Glow(cr, -12, 0, 12, kVoice);
    cairo_new_path(cr);
    cairo_arc(cr, -12, 0, 3, 0, 2 * M_PI);
    SetColor(cr, kVoice);
    cairo_fill(cr);
    // Collar and the grille head.
    cairo_new_path(cr);
    RoundRect(cr, 6, -19, 16, 38, 5);
    UsePattern(cr, Cylinder(L, -19, 19, kTeal));
    FillInk(cr, 2);
    L.Glow(cr, 50, 0, 56, kVoice);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 0, 29, 0, 2 * M_PI);
    UsePattern(cr, Radial(40, -10, 2, 34, {{0, L.Body(Hex(0xffffff))}, {0.5, L.Body(Hex(0xc8d0e0))}, {1, L.Body(Hex(0x6a7390))}}));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 0, 29, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (double d = -60; d <= 60; d += 7) {
        cairo_move_to(cr, 48 + d - 40, -40);
        cairo_line_to(cr, 48 + d + 40, 40);
        cairo_move_to(cr, 48 + d + 40, -40);
        cairo_line_to(cr, 48 + d - 40, 40);
    }
    Stroke(cr, 1.1, L.Body(Hex(0x3a4058)), 0.45);
    // The emitter window on the front of the head.
    cairo_new_path(cr);
    EllipsePath(cr, 70, 0, 6, 15);
    UsePattern(cr, Radial(70, 0, 1, 15, {{0, Hex(0xffffff)}, {0.5, Lighter(kVoice, 0.4)}, {1, kVoice}}));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 0, 29, 0, 2 * M_PI);
    Ink(cr, kInk, 2.2);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 0, 22, M_PI * 1.1, M_PI * 1.45);
    SetColor(cr, Hex(0xffffff), L.dark ? 0.3 : 0.9);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Mic(cairo_t* cr, const Light& L) {
    if (L.effect) {
        // Light from the head onto a line of dialogue, which comes out as a voice.
        const double a = kMicAngle;
        const auto [hx, hy] = Turn(66, 0, a);
        const auto [bx, by] = Turn(150, 4, a);
        cairo_new_path(cr);
        const auto [p1x, p1y] = Turn(66, -14, a);
        const auto [p2x, p2y] = Turn(66, 14, a);
        Poly(cr, {{p1x, p1y}, {bx - 30, by - 34}, {bx + 34, by + 18}, {p2x, p2y}});
        UsePattern(cr, Linear(hx, hy, bx, by, {{0, kVoice, L.dark ? 0.6 : 0.45}, {1, kVoice, 0.05}}));
        cairo_fill(cr);
        // Speech balloon with the line being read: 「……」.
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, 0.08);
        // Outline both parts wide, then fill them: only the outline of the whole is left.
        for (bool fill : {false, true})
            for (int part = 0; part < 2; ++part) {
                cairo_new_path(cr);
                if (part == 0)
                    RoundRect(cr, -44, -30, 88, 50, 22);
                else
                    Poly(cr, {{-32, 10}, {-54, 32}, {-18, 18}});
                if (fill) {
                    SetColor(cr, L.dark ? Mix(Hex(0xffffff), kVoice, 0.35) : Hex(0xffffff));
                    cairo_fill(cr);
                } else {
                    Ink(cr, L.dark ? Lighter(kVoice, 0.2) : Darker(kVoice, 0.25), 4.4);
                }
            }
        TextStyle st;
        st.size = 15;
        st.fill = L.dark ? Darker(kVoice, 0.5) : Darker(kVoice, 0.45);
        DrawText(cr, "「", -38, -5, st);
        DrawText(cr, "」", 24, 13, st);
        Writing(cr, -22, -12, 46, 8, L.dark ? Darker(kVoice, 0.3) : Hex(0x7a7290), 40);
        Writing(cr, -22, 2, 30, 8, L.dark ? Darker(kVoice, 0.3) : Hex(0x7a7290), 41);
        cairo_restore(cr);
        // Sound rings about the head.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, hx - 16, hy + 8, 46 + i * 10, -2.55, -1.9);
            SetColor(cr, L.dark ? Lighter(kVoice, 0.3) : kVoice, 0.9 - i * 0.2);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    MicBody(cr, L);
}

// ---- 5. 伏線ライト: a torch under whose light planted foreshadowing glows. ----
const double kTorchAngle = -0.35;
const double kTorchLens = 74;  // lens on the torch's axis, from its middle
const Rgb kTorchLight = Hex(0xfff0a8), kThread = Hex(0xb46bff);

void TorchBody(cairo_t* cr, const Light& L) {
    cairo_save(cr);
    cairo_rotate(cr, kTorchAngle);
    const Rgb violet = Hex(0x9a6ae8);
    // Wrist strap.
    cairo_new_path(cr);
    cairo_move_to(cr, -96, 4);
    cairo_curve_to(cr, -118, 10, -126, 34, -110, 40);
    cairo_curve_to(cr, -96, 44, -92, 22, -96, 10);
    Ink(cr, L.Body(Hex(0x3a2f52)), 3);
    cairo_new_path(cr);
    RoundRect(cr, -100, -14, 12, 28, 5);
    UsePattern(cr, Cylinder(L, -14, 14, Hex(0x4a4068)));
    FillInk(cr, 1.8);
    // Barrel with grip rings and a switch.
    cairo_new_path(cr);
    RoundRect(cr, -90, -16, 110, 32, 6);
    UsePattern(cr, Cylinder(L, -16, 16, violet));
    FillInk(cr, 2);
    for (double x : {-80.0, -72.0, -64.0, -56.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, -15);
        cairo_line_to(cr, x, 15);
        Stroke(cr, 2.2, L.Body(Darker(violet, 0.35)));
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, -44, -16, 8, 32);
    SetColor(cr, L.Body(kTeal));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundRect(cr, -26, -22, 24, 9, 4);
    UsePattern(cr, Linear(0, -22, 0, -13, {{0, L.Body(Hex(0xffb0d8))}, {1, L.Body(Hex(0xff5fae))}}));
    FillInk(cr, 1.5);
    // Head flaring to the lens.
    cairo_new_path(cr);
    Poly(cr, {{18, -17}, {62, -30}, {62, 30}, {18, 17}});
    UsePattern(cr, Cylinder(L, -30, 30, Lighter(violet, 0.2)));
    FillInk(cr, 2);
    cairo_new_path(cr);
    RoundRect(cr, 60, -33, 12, 66, 4);
    UsePattern(cr, Cylinder(L, -33, 33, Hex(0xd0d6e6)));
    FillInk(cr, 2);
    L.Glow(cr, kTorchLens, 0, 60, kTorchLight);
    cairo_new_path(cr);
    EllipsePath(cr, kTorchLens, 0, 4, 28);
    UsePattern(cr, Linear(0, -28, 0, 28, {{0, Hex(0xffffff)}, {1, L.dark ? kTorchLight : Hex(0xf0e4b0)}}));
    FillInk(cr, 1.6);
    cairo_restore(cr);
}

// Glowing marks joined by a dotted thread: foreshadowing on a page, lit by the torch.
void Foreshadowing(cairo_t* cr, const std::vector<std::pair<double, double>>& marks, double size, bool dark) {
    cairo_new_path(cr);
    SmoothOpen(cr, marks, 0.8);
    const double dash[] = {size * 0.35, size * 0.45};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, dark ? Lighter(kThread, 0.3) : kThread, 0.9);
    cairo_set_line_width(cr, size * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const auto& [x, y] : marks) {
        UsePattern(cr, Radial(x, y, 0, size * 1.6, {{0, Hex(0xffffff), 0.9}, {0.35, kThread, 0.55}, {1, kThread, 0}}));
        cairo_new_path(cr);
        cairo_arc(cr, x, y, size * 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_new_path(cr);
        SparklePath(cr, x, y, size * 0.7);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
}

void Torch(cairo_t* cr, const Light& L) {
    if (L.effect) {
        // The beam falls on a page as an oval; the planted lines glow inside it.
        const double px = 118, py = -58;  // centre of the lit oval
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, 0.08);
        Paper(cr, L, -62, -50, 124, 96, -44, 16);
        const Rgb pencil = L.Body(Hex(0x7a7290));
        const double rows[] = {100, 84, 104, 64, 92};
        for (int i = 0; i < 5; ++i) Writing(cr, -52, -36 + i * 16, rows[i], 8, pencil, 60 + i);
        cairo_restore(cr);
        const auto [l1x, l1y] = Turn(kTorchLens, -26, kTorchAngle);
        const auto [l2x, l2y] = Turn(kTorchLens, 26, kTorchAngle);
        const auto [lx, ly] = Turn(kTorchLens, 0, kTorchAngle);
        cairo_new_path(cr);
        Poly(cr, {{l1x, l1y}, {px - 4, py - 42}, {px + 50, py - 16}, {px + 40, py + 30}, {l2x, l2y}});
        UsePattern(cr, Linear(lx, ly, px + 30, py, {{0, kTorchLight, L.dark ? 0.8 : 0.75}, {1, kTorchLight, L.dark ? 0.4 : 0.3}}));
        cairo_fill(cr);
        cairo_new_path(cr);
        EllipsePath(cr, px + 4, py - 6, 52, 38);
        UsePattern(cr, Radial(px + 4, py - 6, 0, 52, {{0, kTorchLight, L.dark ? 0.8 : 0.7}, {0.8, kTorchLight, 0.45}, {1, kTorchLight, 0}}));
        cairo_fill(cr);
        Foreshadowing(cr, {{px - 34, py - 22}, {px + 10, py - 6}, {px + 36, py + 14}}, 8, L.dark);
    }
    TorchBody(cr, L);
}

// Where the torch's lens is when the torch lies at (cx, cy) at `scale`, at rest.
std::pair<double, double> TorchLensAt(double cx, double cy, double scale, double turn) {
    const auto [x, y] = Turn(kTorchLens, 0, kTorchAngle + turn);
    return {cx + x * scale, cy + y * scale};
}

// The middle of each item's picture in use, from the middle of the item itself: the
// beam and what it lands on sit to one side.
const std::pair<double, double> kInUseCentre[] = {{42, -20}, {4, -64}, {12, 18}, {40, -36}, {20, -8}};

void DrawItemLit(cairo_t* cr, int item, double cx, double cy, double scale, const Light& L, double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, turn);
    if (L.effect) cairo_translate(cr, -kInUseCentre[item - 1].first, -kInUseCentre[item - 1].second);
    switch (item) {
        case 1: RedPenBeam(cr, L); break;
        case 2: RulerBeam(cr, L); break;
        case 3: Cartridge(cr, L); break;
        case 4: Mic(cr, L); break;
        default: Torch(cr, L); break;
    }
    cairo_restore(cr);
}

const Rgb kItemTint[] = {Hex(0xff6f7d), Hex(0x4fb8e8), Hex(0xff82bd), Hex(0x5fd0a0), Hex(0xa46bff)};

void Vignette(cairo_t* cr, double w, double h, double strength) {
    UsePattern(cr, Radial(w / 2, h / 2, std::min(w, h) * 0.35, std::max(w, h) * 0.75,
                          {{0, Hex(0x000000), 0}, {1, Hex(0x000000), strength}}));
    cairo_paint(cr);
}

// The largest size up to `size` at which the text fits in `room`.
double FitSize(const std::string& text, double size, double room) {
    TextStyle st;
    st.size = size;
    const double w = TextWidth(text, st);
    return w > room ? size * room / w : size;
}

// Gallery picture of one item: spotlight, pattern, the item large and in use, a name plate.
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
    EllipsePath(cr, w / 2, h / 2 + 180, 200, 30);
    SetColor(cr, Darker(tint, 0.3), 0.35);
    cairo_fill(cr);
    static const double kScale[] = {1.72, 1.66, 1.8, 1.72, 1.66};
    DrawItemLit(cr, item, w / 2, h / 2 + 24, kScale[item - 1], Light{false, true});
    // Name plate, as wide as the name.
    TextStyle st;
    st.size = 26;
    const std::string name = ItemName(item);
    const double plate = std::max(330.0, 96 + TextWidth(name, st) + 28);
    cairo_new_path(cr);
    RoundRect(cr, 24, 22, plate, 58, 14);
    SetColor(cr, Hex(0xffffff), 0.92);
    cairo_fill_preserve(cr);
    Stroke(cr, 3, Darker(tint, 0.3));
    st.size = 16;
    st.fill = Darker(tint, 0.35);
    DrawText(cr, "No." + std::to_string(item), 44, 58, st);
    st.size = 26;
    st.fill = Hex(0x1a2040);
    DrawText(cr, name, 96, 61, st);
    st.size = 14;
    st.align = Align::kLeft;
    st.fill = Hex(0xffffff);
    st.shadow = 1.5;
    DrawText(cr, "リルカのコレクション", 28, h - 18, st);
}

// A folded name card standing in front of an item.
void NameCard(cairo_t* cr, const Light& L, int item, double cx, double cy, double room) {
    const std::string name = ItemName(item);
    TextStyle st;
    st.size = FitSize(name, 11, room - 16);
    st.align = Align::kCenter;
    st.fill = L.Body(Hex(0x2a2040));
    const double cw = TextWidth(name, st) + 16;
    cairo_new_path(cr);
    RoundRect(cr, cx - cw / 2 + 2, cy - 10, cw, 22, 4);
    SetColor(cr, Hex(0x000000), 0.18);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundRect(cr, cx - cw / 2, cy - 13, cw, 22, 4);
    SetColor(cr, L.Body(Hex(0xffffff)));
    cairo_fill_preserve(cr);
    Stroke(cr, 1.5, L.Body(kItemTint[item - 1]));
    DrawText(cr, name, cx, cy + 2, st);
}

// A soft shadow on the table under an item lying at (x, y).
void Shadow(cairo_t* cr, int item, double x, double y, double s, double turn, double alpha) {
    // Centre, half length and half width of each item's footprint, and its slant.
    static const double kFoot[][5] = {
        {0, 46, 92, 14, -0.2}, {0, 30, 122, 12, 0}, {0, 40, 96, 16, -0.12}, {-8, 44, 84, 14, -0.22}, {-12, 44, 104, 15, -0.16}};
    const double* f = kFoot[item - 1];
    cairo_save(cr);
    cairo_translate(cr, x + f[0] * s, y + f[1] * s);
    cairo_rotate(cr, f[4] + turn * 0.4);
    cairo_scale(cr, f[2] * s, f[3] * s);
    UsePattern(cr, Radial(0, 0, 0, 1, {{0, Hex(0x000000), alpha}, {0.7, Hex(0x000000), alpha * 0.7}, {1, Hex(0x000000), 0}}));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Photo 6 (by day) and 8 (in the dark): the five items laid out on a table, seen from the
// side. In the dark the torch is on, and its light falls on the others.
void TablePhoto(cairo_t* cr, double w, double h, bool dark) {
    const Light L{dark, false};
    const double top = h * 0.36;  // the table's far edge
    UsePattern(cr, Linear(0, 0, 0, top, {{0, L.Body(Hex(0xcfe6ff))}, {1, L.Body(Hex(0xf4f0e8))}}));
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i) {
        UsePattern(cr, Linear(i * 160.0, 0, i * 160.0 + 120, 0, {{0, Hex(0xffffff), 0}, {0.5, Hex(0xffffff), dark ? 0.03 : 0.35}, {1, Hex(0xffffff), 0}}));
        cairo_rectangle(cr, i * 160.0, 0, 120, top);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    Poly(cr, {{-40, top}, {w + 40, top}, {w + 200, h}, {-200, h}});
    UsePattern(cr, Linear(0, top, 0, h, {{0, L.Body(Hex(0xd9a878))}, {1, L.Body(Hex(0x9a6a44))}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double y = top + 10 + i * 26 + i * i;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y + 6, w * 0.7, y - 6, w, y);
    }
    Stroke(cr, 2, Hex(0x000000), 0.08);
    // A lace doily under the keepsake from the roof.
    const double kx = 384, ky = 322;
    for (int ring = 0; ring < 2; ++ring) {
        const double rx = 150 - ring * 16, ry = 40 - ring * 5;
        cairo_new_path(cr);
        EllipsePath(cr, kx, ky + 40, rx, ry);
        for (int i = 0; i < 28 && ring == 0; ++i) {
            const double a = i * 2 * M_PI / 28;
            cairo_new_sub_path(cr);
            cairo_arc(cr, kx + std::cos(a) * rx, ky + 40 + std::sin(a) * ry, 7, 0, 2 * M_PI);
        }
        SetColor(cr, ring ? L.Body(Hex(0xf4e6da)) : L.Body(Hex(0xfffaf2)), 0.95);
        cairo_fill(cr);
    }
    struct Spot {
        int item;
        double x, y, s, turn;
    };
    const Spot spots[] = {{4, 150, 300, 0.95, 0}, {2, 606, 296, 0.9, 0}, {3, kx, ky, 1.0, 0},
                          {5, 174, 446, 0.95, -0.15}, {1, 570, 452, 0.95, 0.05}};
    for (const Spot& p : spots) {
        Shadow(cr, p.item, p.x, p.y, p.s, p.turn, dark ? 0.45 : 0.28);
        DrawItemLit(cr, p.item, p.x, p.y, p.s, L, p.turn);
    }
    if (!dark) return;
    // The torch's beam across the table, lightening what it falls on; feathered at the sides.
    const Spot& torch = spots[3];
    const auto [lx, ly] = TorchLensAt(torch.x, torch.y, torch.s, torch.turn);
    const double a = kTorchAngle + torch.turn, reach = 500;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    // Many thin layers, each adding little light, so that the feathered edge shows no steps.
    constexpr int kLayers = 60;
    const double k = 10.0 / kLayers;
    for (int layer = 0; layer < kLayers; ++layer) {
        const double spread = 0.36 - layer * 0.26 / kLayers;
        cairo_new_path(cr);
        const auto [n1x, n1y] = Turn(0, -22, a);
        const auto [n2x, n2y] = Turn(0, 22, a);
        cairo_move_to(cr, lx + n1x, ly + n1y);
        cairo_line_to(cr, lx + std::cos(a - spread) * reach, ly + std::sin(a - spread) * reach);
        cairo_line_to(cr, lx + std::cos(a + spread) * reach, ly + std::sin(a + spread) * reach);
        cairo_line_to(cr, lx + n2x, ly + n2y);
        cairo_close_path(cr);
        UsePattern(cr, Radial(lx, ly, 10, reach, {{0, kTorchLight, 0.12 * k}, {0.45, kTorchLight, 0.055 * k}, {1, kTorchLight, 0}}));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Glints where the light catches the cartridge's glass and the ruler's acrylic.
    const Spot& cart = spots[2];
    const Spot& ruler = spots[1];
    std::vector<std::tuple<double, double, double>> glints;
    for (const auto& [gx, gy, r] : {std::tuple{-60.0, -18.0, 9.0}, {30.0, -18.0, 7.0}, {80.0, -6.0, 5.0}}) {
        const auto [x, y] = Turn(gx, gy, kCartAngle);
        glints.emplace_back(cart.x + x * cart.s, cart.y + y * cart.s, r);
    }
    glints.emplace_back(ruler.x - 64 * ruler.s, ruler.y - 26 * ruler.s, 7.0);
    glints.emplace_back(ruler.x - 100 * ruler.s, ruler.y, 6.0);
    for (const auto& [x, y, r] : glints) {
        UsePattern(cr, Radial(x, y, 0, r * 3, {{0, kTorchLight, 0.7}, {1, kTorchLight, 0}}));
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 3, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_new_path(cr);
        SparklePath(cr, x, y, r);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
    // Dust in the beam.
    Rng rng(0x7461626c);
    for (int i = 0; i < 50; ++i) {
        const double t = rng.Uniform(0.08, 0.8), off = rng.Uniform(-0.25, 0.25);
        SetColor(cr, Hex(0xfff6d0), rng.Uniform(0.3, 0.8));
        cairo_new_path(cr);
        cairo_arc(cr, lx + std::cos(a + off) * reach * t, ly + std::sin(a + off) * reach * t, rng.Uniform(0.8, 2), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Photo 7 (by day) and 9 (in the dark): the same table from above, the items lined up in
// the window frame that the ruler projects. In the dark the frame shines and the ink dust
// glitters in every colour.
void LinedUpPhoto(cairo_t* cr, double w, double h, bool dark) {
    const Light L{dark, false};
    // Table top, boards running across.
    UsePattern(cr, Linear(0, 0, 0, h, {{0, L.Body(Hex(0xd9a878))}, {1, L.Body(Hex(0xb07a50))}}));
    cairo_paint(cr);
    Rng grain(0x6772616e);
    for (int b = 0; b < 6; ++b) {
        const double y0 = b * 96.0 - 20;
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, y0, w, 96);
        SetColor(cr, b % 2 ? Hex(0x000000) : Hex(0xffffff), dark ? 0.02 : 0.05);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y0);
        cairo_line_to(cr, w, y0);
        Stroke(cr, 2, L.Body(Hex(0x7a4a2a)), 0.6);
        for (int i = 0; i < 5; ++i) {
            const double y = y0 + grain.Uniform(12, 84), dy = grain.Uniform(-8, 8);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, w * 0.3, y + dy, w * 0.6, y - dy, w, y + dy * 0.5);
            Stroke(cr, 1.5, Hex(0x000000), 0.07);
        }
    }
    // The frame of light from the ruler, in four cells.
    const double fx = 58, fy = 150, fw = 620, fh = 244, cell = fw / 4;
    const double rx = 368, ry = 474, rs = 0.95;  // the ruler
    const double lens_x = rx - 64 * rs, lens_y = ry - 26 * rs;
    cairo_new_path(cr);
    Poly(cr, {{lens_x, lens_y}, {fx, fy + fh}, {fx + fw, fy + fh}});
    UsePattern(cr, Linear(0, lens_y, 0, fy + fh, {{0, Lighter(kFrameLight, 0.4), dark ? 0.6 : 0.55}, {1, kFrameLight, dark ? 0.2 : 0.12}}));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    cairo_new_path(cr);
    RoundRect(cr, fx, fy, fw, fh, 14);
    SetColor(cr, kFrameLight, dark ? 0.22 : 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    if (dark) {
        cairo_new_path(cr);
        RoundRect(cr, fx, fy, fw, fh, 14);
        Stroke(cr, 14, kFrameLight, 0.3);
    }
    cairo_new_path(cr);
    RoundRect(cr, fx, fy, fw, fh, 14);
    Stroke(cr, 4, dark ? Lighter(kFrameLight, 0.4) : kFrameLight);
    for (int i = 1; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, fx + i * cell, fy + 8);
        cairo_line_to(cr, fx + i * cell, fy + fh - 8);
        const double dash[] = {8, 6};
        cairo_set_dash(cr, dash, 2, 0);
        Stroke(cr, 2, kFrameLight, dark ? 0.9 : 0.75);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    for (int i = 1; i < 40; ++i) {
        const double x = fx + i * fw / 40;
        cairo_new_path(cr);
        cairo_move_to(cr, x, fy);
        cairo_line_to(cr, x, fy + (i % 5 == 0 ? 12 : 6));
        Stroke(cr, 1.5, kFrameLight, dark ? 1.0 : 0.85);
    }
    // The items, each in the middle of its cell, with its card.
    const std::tuple<int, double> cells[] = {{1, 0.68}, {3, 0.68}, {4, 0.76}, {5, 0.62}};
    for (int i = 0; i < 4; ++i) {
        const auto [item, s] = cells[i];
        const double cx = fx + (i + 0.5) * cell, cy = fy + 112;
        Shadow(cr, item, cx + 6, cy - 24 * s, s, 0, dark ? 0.3 : 0.2);
        DrawItemLit(cr, item, cx, cy, s, L);
        NameCard(cr, L, item, cx, fy + fh - 26, cell - 8);
    }
    Shadow(cr, 2, rx + 6, ry - 10, rs, 0, dark ? 0.3 : 0.2);
    DrawItemLit(cr, 2, rx, ry, rs, L);
    NameCard(cr, L, 2, rx + 210, ry + 8, 160);
    if (!dark) return;
    // The ink dust: glitter of every colour round the cartridge and drifting across the table.
    Rng rng(0x72616962);
    const double kx = fx + 1.5 * cell, ky = fy + 112;
    for (int i = 0; i < 150; ++i) {
        const double r = 50 + std::abs(rng.Uniform(-1, 1) * rng.Uniform(0, 1)) * 240;
        const double a = rng.Uniform(0, 2 * M_PI);
        const double x = kx + std::cos(a) * r * 1.3, y = ky + 10 + std::sin(a) * r * 0.6;
        const Rgb c = kRainbow[rng.Int(6)];
        if (i % 6 == 0) {
            L.Glow(cr, x, y, 14, c);
            SetColor(cr, Lighter(c, 0.5));
            cairo_new_path(cr);
            SparklePath(cr, x, y, rng.Uniform(4, 8));
        } else {
            SetColor(cr, Lighter(c, 0.2), rng.Uniform(0.6, 1));
            cairo_new_path(cr);
            cairo_arc(cr, x, y, rng.Uniform(0.8, 2.2), 0, 2 * M_PI);
        }
        cairo_fill(cr);
    }
}

void Photo(cairo_t* cr, double w, double h, bool lined_up, bool dark) {
    if (lined_up)
        LinedUpPhoto(cr, w, h, dark);
    else
        TablePhoto(cr, w, h, dark);
    if (dark) {
        // A little moonlight.
        Rng rng(lined_up ? 0x73686c66 : 0x7461626d);
        for (int i = 0; i < 24; ++i) {
            SetColor(cr, Hex(0xbff7ee), rng.Uniform(0.3, 0.8));
            cairo_new_path(cr);
            SparklePath(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(2, 5));
            cairo_fill(cr);
        }
    }
    // A photograph's warmth and falloff.
    SetColor(cr, Hex(0xffb070), dark ? 0.03 : 0.06);
    cairo_paint(cr);
    Vignette(cr, w, h, dark ? 0.55 : 0.3);
}

// The thumbnails are drawn as sketches: ink on white, shaded by light only. The collection
// marks the chosen one by inverting it, so the file holds the sketch's inverse in two tones
// chosen for it: a blueprint (pale lines on navy) that the cursor turns into a sepia drawing
// on parchment.
void ThumbnailSketch(cairo_t* cr, int item) {
    const double w = 160, h = 120;
    SetColor(cr, Hex(0xffffff));
    cairo_paint(cr);
    // Graph paper.
    SetColor(cr, Hex(0x000000), 0.1);
    cairo_set_line_width(cr, 1);
    for (double x = 10.5; x < w; x += 12) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = 6.5; y < h; y += 12) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 3.5, 3.5, w - 7, h - 7);
    Stroke(cr, 1.5, Hex(0x000000), 0.55);
    if (item == 6) {
        // A card for リルカ herself.
        SetColor(cr, Hex(0x000000), 0.35);
        for (int i = 0; i < 8; ++i) {
            HeartPath(cr, 16 + i * 18.5, (i % 2) ? 14 : 106, 4.5);
            cairo_fill(cr);
        }
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 46, 58, 38, 0, 2 * M_PI);
        cairo_clip(cr);
        SetColor(cr, Hex(0xffffff));
        cairo_paint(cr);
        art::DrawPortrait(cr, art::Who::kRilka, 7, 46, 64, 0.42);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 46, 58, 38, 0, 2 * M_PI);
        Stroke(cr, 2.5, Hex(0x000000));
        TextStyle st;
        st.size = 24;
        st.align = Align::kCenter;
        st.fill = Hex(0x000000);
        DrawText(cr, "リルカ", 122, 56, st);
        st.size = 12;
        st.fill = Hex(0x404040);
        DrawText(cr, "じこしょうかい", 122, 80, st);
        cairo_new_path(cr);
        StarPath(cr, 140, 98, 8, 3.5, 5);
        Stroke(cr, 1.5, Hex(0x000000));
        return;
    }
    static const double kFit[] = {0.5, 0.46, 0.5, 0.5, 0.46};
    DrawItemLit(cr, item, w / 2, h / 2 - 10, kFit[item - 1], Light{false, true});
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 24, w, 24);
    SetColor(cr, Hex(0x000000));
    cairo_fill(cr);
    TextStyle st;
    const std::string name = ItemName(item);
    st.size = FitSize(name, 13, w - 10);
    st.align = Align::kCenter;
    st.fill = Hex(0xffffff);
    DrawText(cr, name, w / 2, h - 7, st);
}

RgbImage Thumbnail(int item) {
    RgbImage img = Render(160, 120, [&](cairo_t* cr) { ThumbnailSketch(cr, item); });
    // Parchment and sepia ink as the cursor shows them; stored inverted.
    const Rgb paper = Hex(0xf0e2be), ink = Hex(0x3a2820);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            uint8_t* p = img.At(x, y);
            const double l = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
            const double t = std::pow(l, 1.4);  // keeps the mid tones of the shading visible as lines
            const Rgb c = Mix(ink, paper, t);
            p[0] = uint8_t(255 - std::lround(c.r * 255));
            p[1] = uint8_t(255 - std::lround(c.g * 255));
            p[2] = uint8_t(255 - std::lround(c.b * 255));
        }
    return img;
}

}  // namespace

const char* ItemName(int item) {
    static const char* const kNames[] = {"赤ペンビーム", "ものさしビーム", "虹色インクのカートリッジ", "音読ビーム",
                                         "伏線ライト"};
    return kNames[(item - 1) % 5];
}

void DrawItem(cairo_t* cr, int item, double cx, double cy, double scale, bool glow) {
    DrawItemLit(cr, item, cx, cy, scale, Light{glow, true});
}

void WriteItems(const std::string& root) {
    const std::string ch = JoinPath(root, "charact/");
    const std::string bg = JoinPath(root, "graphic/background/");
    for (int i = 1; i <= 6; ++i)
        SaveJpeg(Thumbnail(i), ch + "Extra_I" + std::to_string(i) + ".qvj");
    for (int i = 1; i <= 5; ++i)
        SaveJpeg(Render(736, 544, [&](cairo_t* cr) { Gallery(cr, 736, 544, i); }),
                 bg + "Extra_" + std::to_string(i) + ".qvj");
    for (int i = 6; i <= 9; ++i)
        SaveJpeg(Render(736, 544, [&](cairo_t* cr) { Photo(cr, 736, 544, i == 7 || i == 9, i >= 8); }),
                 bg + "Extra_" + std::to_string(i) + ".qvj");
}

}  // namespace assetgen::pics
