// Places: skies, the city, the glass tower, its lecture room, staircase and roof, the
// station at night and the menu backdrop.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "pictures.h"

namespace assetgen::pics {

namespace {

// Eight neon colours shared by the graffiti, the vending machine slots and the menu bokeh. Callers
// index the table with Int(8) or with a value taken modulo 8, so it must keep exactly eight
// entries.
const Rgb kNeon[] = {Hex(0xff3fa8), Hex(0x3ff2ff), Hex(0xffe23f), Hex(0x7dff5a), Hex(0xff7a2f), Hex(0xa46bff),
                     Hex(0xff4b4b), Hex(0x4b8bff)};

// Picks one neon colour with a single draw from rng, so each call moves the caller's random stream
// forward by one.
Rgb NeonOf(Rng& rng) { return kNeon[rng.Int(8)]; }

// Draws a puffy cloud centred near (x, y). s scales every offset and radius, and alpha applies to
// all the lobes and the base. The cloud takes no randomness, so its shape is fixed and only its
// position, size and opacity vary between calls.
void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    SetColor(cr, Hex(0xffffff), alpha);
    // Each tuple holds a lobe's offset, in units of 30·s across and 22·s down, and its radius
    // factor. For example, with s = 1 the second lobe sits 27 right and 3.3 down, with radii of
    // 27.2 by 20.8.
    for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.15, 0.8}, {-0.9, 0.2, 0.75}, {1.7, 0.35, 0.55},
                             {-1.6, 0.4, 0.5}, {0.3, -0.45, 0.7}}) {
        // Each lobe gets its own path and fill, so where translucent lobes overlap the cloud looks
        // denser.
        cairo_new_path(cr);
        EllipsePath(cr, x + dx * s * 30, y + dy * s * 22, r * s * 34, r * s * 26);
        cairo_fill(cr);
    }
    // Flat base.
    SetColor(cr, Hex(0xdfe9f7), alpha);
    cairo_new_path(cr);
    // A wide, flat ellipse set 16·s below the centre squares off the bottom of the lobes.
    EllipsePath(cr, x, y + s * 16, s * 78, s * 8);
    cairo_fill(cr);
}

}  // namespace

// Fills the whole w×h area with a vertical gradient for the chosen sky, then adds random detail
// from rng: clouds by day, soft streaks at dusk, and stars and sparkles at night. The number of
// draws depends on w and h, so a change of size also changes what later users of the same rng
// receive.
void PaintSky(cairo_t* cr, double w, double h, Sky sky, Rng& rng) {
    switch (sky) {
        case Sky::kDay:
            UsePattern(cr, Linear(0, 0, 0, h, {{0, Hex(0x4f9cf0)}, {0.6, Hex(0x9fd0ff)}, {1, Hex(0xe4f3ff)}}));
            cairo_paint(cr);
            // The cloud count grows with width: w = 736 gives int(4.6) + 2 = 6 clouds, each placed
            // between 12% and 60% of h.
            for (int i = 0; i < int(w / 160) + 2; ++i)
                Cloud(cr, rng.Uniform(0, w), rng.Uniform(h * 0.12, h * 0.6), rng.Uniform(0.6, 1.3), rng.Uniform(0.6, 0.9));
            break;
        case Sky::kDusk:
            UsePattern(cr, Linear(0, 0, 0, h,
                                  {{0, Hex(0x2a2d72)}, {0.45, Hex(0x8a4a96)}, {0.75, Hex(0xf08a7a)}, {1, Hex(0xffcf86)}}));
            cairo_paint(cr);
            // There are int(w/200) + 2 streaks, which is 5 at a width of 736. Each gets its own
            // small vertical gradient centred on its y, pinkish above and purple below.
            for (int i = 0; i < int(w / 200) + 2; ++i) {
                const double x = rng.Uniform(0, w), y = rng.Uniform(h * 0.2, h * 0.6);
                UsePattern(cr, Linear(0, y - 10, 0, y + 10, {{0, Hex(0xffb0a0), 0.5}, {1, Hex(0x8a4a96), 0.35}}));
                cairo_new_path(cr);
                EllipsePath(cr, x, y, rng.Uniform(80, 180), rng.Uniform(6, 12));
                cairo_fill(cr);
            }
            break;
        case Sky::kNight: {
            UsePattern(cr, Linear(0, 0, 0, h, {{0, Hex(0x060a22)}, {0.6, Hex(0x16205a)}, {1, Hex(0x3b2f78)}}));
            cairo_paint(cr);
            // The star count scales with area at one star per 1400 square units: 736 by 326.4 (the
            // station's sky height) gives 171 stars, all kept in the upper 85% of h.
            const int stars = int(w * h / 1400);
            for (int i = 0; i < stars; ++i) {
                const double x = rng.Uniform(0, w), y = rng.Uniform(0, h * 0.85);
                const double r = rng.Uniform(0.4, 1.5);
                SetColor(cr, Mix(Hex(0xffffff), Hex(0xbfe0ff), rng.Uniform(0, 1)), rng.Uniform(0.35, 1.0));
                cairo_new_path(cr);
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            // int(w/120) sparkles go on top of the dots, 6 at a width of 736, and all of them stay
            // in the upper 60%.
            for (int i = 0; i < int(w / 120); ++i) {
                SetColor(cr, Hex(0xffffff), 0.9);
                SparklePath(cr, rng.Uniform(0, w), rng.Uniform(0, h * 0.6), rng.Uniform(3, 6));
                cairo_fill(cr);
            }
            break;
        }
    }
}

// Draws three rows of random buildings standing on base_y across width w. The far, tall row goes
// first, so the nearer, lower rows overlap it. The palette and window lighting follow sky, scale
// multiplies every size, and all randomness comes from rng, so the result depends on where the
// caller's stream stands. A Sky value not listed in the switch would leave rows empty and draw
// nothing.
void Skyline(cairo_t* cr, double w, double base_y, Sky sky, Rng& rng, double scale) {
    // Look of one row: the body and edge colours, and the range of building heights before
    // scaling.
    struct RowLook {
        Rgb body, edge;
        double min_h, max_h;
    };
    std::vector<RowLook> rows;
    switch (sky) {
        case Sky::kDay:
            rows = {{Hex(0xb9cfe8), Hex(0xa8c0de), 60, 170}, {Hex(0x93b1d6), Hex(0x7f9fc8), 40, 130},
                    {Hex(0x6f8fbd), Hex(0x5d7cab), 20, 90}};
            break;
        case Sky::kDusk:
            rows = {{Hex(0x7a4f8e), Hex(0x6a4480), 60, 170}, {Hex(0x553a78), Hex(0x48306a), 40, 130},
                    {Hex(0x36285a), Hex(0x2a1f4a), 20, 90}};
            break;
        case Sky::kNight:
            rows = {{Hex(0x232a5c), Hex(0x1c2250), 60, 170}, {Hex(0x181d44), Hex(0x131838), 40, 130},
                    {Hex(0x0e1130), Hex(0x0a0c26), 20, 90}};
            break;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const RowLook& look = rows[r];
        // Each row starts up to 40·scale left of the picture, so the first building's left edge
        // does not always sit at x = 0.
        double x = -rng.Uniform(0, 40) * scale;
        // Buildings are laid out left to right until one would begin at or past w. The last one
        // may overhang the right edge.
        while (x < w) {
            const double bw = rng.Uniform(28, 86) * scale;
            const double bh = rng.Uniform(look.min_h, look.max_h) * scale;
            const double top = base_y - bh;
            cairo_new_path(cr);
            // The extra unit of height pushes the body one unit below base_y, so no gap shows
            // between a building and the ground.
            cairo_rectangle(cr, x, top, bw, bh + 1);
            SetColor(cr, look.body);
            cairo_fill(cr);
            // Roof details.
            const int roof = rng.Int(4);
            SetColor(cr, look.edge);
            if (roof == 1) {
                cairo_rectangle(cr, x + bw * 0.2, top - 8 * scale, bw * 0.6, 8 * scale);
                cairo_fill(cr);
            } else if (roof == 2) {
                cairo_rectangle(cr, x + bw * 0.45, top - 22 * scale, 2.5 * scale, 22 * scale);
                cairo_fill(cr);
                // At dusk and at night the mast carries a red light on its tip.
                if (sky != Sky::kDay) {
                    SetColor(cr, Hex(0xff4040), 0.9);
                    cairo_arc(cr, x + bw * 0.45 + 1.2 * scale, top - 22 * scale, 2 * scale, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            }
            // A darker strip down the right 4·scale of each building serves as its shaded side.
            cairo_rectangle(cr, x + bw - 4 * scale, top, 4 * scale, bh);
            SetColor(cr, look.edge);
            cairo_fill(cr);
            // Windows.
            const double ww = 4 * scale, wh = 5 * scale, gx = 9 * scale, gy = 11 * scale;
            // The chance that a window is lit: 0 by day and 0.22 at dusk. At night it is 0.42,
            // 0.37 and 0.32 for rows 0, 1 and 2, so the far row, which is drawn first, has the
            // most lights.
            const double lit_p = sky == Sky::kNight ? 0.42 - r * 0.05 : sky == Sky::kDusk ? 0.22 : 0.0;
            // Windows sit on a 9 by 11 grid (times scale), inset from the roof and the base. The
            // narrowest 28-unit building fits two columns, at offsets 6 and 15, both below its
            // limit of 20.
            for (double wy = top + 8 * scale; wy < base_y - 6 * scale; wy += gy)
                for (double wx = x + 6 * scale; wx < x + bw - 8 * scale; wx += gx) {
                    // A lit window also takes two more draws, for its colour and alpha. That means
                    // the rng stream seen by later buildings differs from sky to sky.
                    const double roll = rng.Uniform(0, 1);
                    if (roll < lit_p) {
                        // A zero from Int(4) gives a cool, cyan-tinted window; any other value
                        // gives warm yellow.
                        SetColor(cr, rng.Int(4) ? Hex(0xffd98a) : Hex(0xa8ecff), rng.Uniform(0.6, 1.0));
                    } else if (sky == Sky::kDay) {
                        SetColor(cr, Lighter(look.body, 0.35), 0.6);
                    } else {
                        continue;
                    }
                    cairo_rectangle(cr, wx, wy, ww, wh);
                    cairo_fill(cr);
                }
            // The next building starts after this one plus a gap of −6 to 10 units, so neighbours
            // may overlap a little.
            x += bw + rng.Uniform(-6, 10) * scale;
        }
        // Haze between rows.
        if (r + 1 < rows.size()) {
            const Rgb haze = sky == Sky::kDay ? Hex(0xe4f3ff) : sky == Sky::kDusk ? Hex(0xf0a080) : Hex(0x3b2f78);
            UsePattern(cr, Linear(0, base_y - 120 * scale, 0, base_y, {{0, haze, 0}, {1, haze, 0.35}}));
            cairo_rectangle(cr, 0, base_y - 120 * scale, w, 120 * scale);
            cairo_fill(cr);
        }
    }
}

// Draws one tapered glass tower of the given width and height, standing on base_y at cx and
// coloured for sky. The body path is filled and then reused as a clip, so the floor lines, lit
// bands, mullions and reflection stay inside the outline. The spire, and a red glow on its tip
// except by day, are added after the clip is dropped. The tower uses no randomness, so the same
// arguments always give the same tower.
void GlassTower(cairo_t* cr, double cx, double base_y, double width, double height, Sky sky) {
    const double top = base_y - height;
    const double hw = width / 2;
    // The two glass tones: glass_a is the lighter one, used for the highlight of the horizontal
    // gradient, and glass_b the darker edge tone, also used for the lines.
    const Rgb glass_a = sky == Sky::kDay ? Hex(0x8fd6e8) : sky == Sky::kDusk ? Hex(0x9a6ab0) : Hex(0x1c3a6a);
    const Rgb glass_b = sky == Sky::kDay ? Hex(0x3f8fb8) : sky == Sky::kDusk ? Hex(0x4a3070) : Hex(0x0e1838);
    // Body tapering to a crown.
    cairo_new_path(cr);
    // Outline: straight sides up to 88% of the height (top + 0.12·height), then shoulders in to a
    // flat crown at 97%, spanning ±45% of the half-width.
    cairo_move_to(cr, cx - hw, base_y);
    cairo_line_to(cr, cx - hw * 0.86, top + height * 0.12);
    cairo_line_to(cr, cx - hw * 0.45, top + height * 0.03);
    cairo_line_to(cr, cx + hw * 0.45, top + height * 0.03);
    cairo_line_to(cr, cx + hw * 0.86, top + height * 0.12);
    cairo_line_to(cr, cx + hw, base_y);
    cairo_close_path(cr);
    UsePattern(cr, Linear(cx - hw, 0, cx + hw, 0, {{0, glass_b}, {0.35, glass_a}, {0.5, Lighter(glass_a, 0.25)}, {1, glass_b}}));
    // fill_preserve keeps the outline so cairo_clip can use it. The save comes first so that the
    // restore below removes the clip again.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Floors and mullions.
    const double floor_h = std::max(4.0, height / 60);
    int f = 0;
    for (double y = base_y; y > top; y -= floor_h, ++f) {
        SetColor(cr, Darker(glass_b, 0.3), 0.6);
        cairo_rectangle(cr, cx - hw, y, width, 1);
        cairo_fill(cr);
        if (sky != Sky::kDay) {
            // Lit floors, a band of warm light here and there.
            const double lit = std::fmod(f * 0.6180339, 1.0);
            if (lit < (sky == Sky::kNight ? 0.45 : 0.25)) {
                SetColor(cr, lit < 0.15 ? Hex(0x7ff0ff) : Hex(0xffe0a0), 0.55);
                // The band fills the floor above the line, from y − floor_h + 1.5 down to y − 1,
                // so the floor line itself stays visible.
                cairo_rectangle(cr, cx - hw, y - floor_h + 1.5, width, floor_h - 2.5);
                cairo_fill(cr);
            }
        }
    }
    // Seven mullions sit at eighths of the full width. Near the top they fall outside the tapered
    // outline and are cut off by the clip.
    for (int i = 1; i < 8; ++i) {
        SetColor(cr, Darker(glass_b, 0.35), 0.45);
        cairo_rectangle(cr, cx - hw + width * i / 8.0, top, 1.2, height);
        cairo_fill(cr);
    }
    // Reflection streak.
    UsePattern(cr, Linear(cx - hw, top, cx + hw, base_y, {{0, Hex(0xffffff), 0}, {0.4, Hex(0xffffff), 0.35}, {0.5, Hex(0xffffff), 0}}));
    cairo_paint(cr);
    cairo_restore(cr);
    // Spire and its light.
    cairo_new_path(cr);
    // The spire rises 8% of the height above the crown from a 6-unit base. Its width stays fixed
    // whatever the size of the tower.
    cairo_move_to(cr, cx - 3, top + height * 0.03);
    cairo_line_to(cr, cx, top - height * 0.08);
    cairo_line_to(cr, cx + 3, top + height * 0.03);
    cairo_close_path(cr);
    SetColor(cr, Darker(glass_b, 0.2));
    cairo_fill(cr);
    if (sky != Sky::kDay) {
        GlowDisc(cr, cx, top - height * 0.08, 14, Hex(0xff5a5a));
    }
}

// Scatters `pieces` random spray-paint marks whose centres fall inside the rectangle (x0, y0, w,
// h). Each piece randomly gets a shape or a word, a neon colour, a scale of 0.6–1.3 and a tilt of
// ±0.5 rad. The whole call is wrapped in save/restore, so the caller's line cap, join, source and
// transform come back unchanged. Marks may reach past the rectangle; only word tags are pulled
// inward.
void Graffiti(cairo_t* cr, double x0, double y0, double w, double h, Rng& rng, int pieces) {
    static const char* const kTags[] = {"BEAM！", "ZAP", "ワオ！", "★", "♪", "ビーム", "ドーン", "ヤッホー", "！？", "GO！"};
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < pieces; ++i) {
        const double cx = x0 + rng.Uniform(0, w), cy = y0 + rng.Uniform(0, h);
        const double s = rng.Uniform(0.6, 1.3);
        const Rgb c = NeonOf(rng);
        // Kinds 0 to 5 are drawn shapes; any other value falls through to the word tag case.
        const int kind = rng.Int(8);
        // A save for each piece keeps translate, rotate and scale local to this mark, which is
        // drawn in a frame with its centre at the origin.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        const double angle = rng.Uniform(-0.5, 0.5);
        cairo_rotate(cr, angle);
        cairo_scale(cr, s, s);
        cairo_new_path(cr);
        switch (kind) {
            case 0: {  // a spray squiggle
                // Six points step right by 12–26 units each, starting from x = −50. Every height
                // is random except the first, which is 0. The points are then passed to
                // SmoothOpen.
                std::vector<std::pair<double, double>> pts;
                double px = -50, py = 0;
                for (int k = 0; k < 6; ++k) {
                    pts.push_back({px, py});
                    px += rng.Uniform(12, 26);
                    py = rng.Uniform(-26, 26);
                }
                SmoothOpen(cr, pts);
                SetColor(cr, c, 0.35);
                cairo_set_line_width(cr, 16);
                // A wide, faint stroke goes first and keeps the path, then a narrow, strong stroke
                // follows on the same path, giving a sprayed halo.
                cairo_stroke_preserve(cr);
                Stroke(cr, 7, c, 0.95);
                break;
            }
            case 1:  // star outline
                StarPath(cr, 0, 0, 30, 13, 5);
                Stroke(cr, 6, c, 0.9);
                break;
            case 2:  // heart
                HeartPath(cr, 0, 0, 26);
                SetColor(cr, c, 0.85);
                cairo_fill_preserve(cr);
                Stroke(cr, 3, Hex(0x1a1020), 0.8);
                break;
            case 3: {  // smiley
                // The mouth arc runs from 0.2 to π − 0.2 through the bottom of the circle (y grows
                // downward), so it curves as a smile.
                cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
                Stroke(cr, 6, c, 0.9);
                cairo_arc(cr, -9, -6, 3.5, 0, 2 * M_PI);
                cairo_fill(cr);
                cairo_arc(cr, 9, -6, 3.5, 0, 2 * M_PI);
                cairo_fill(cr);
                cairo_arc(cr, 0, 2, 14, 0.2, M_PI - 0.2);
                cairo_stroke(cr);
                break;
            }
            case 4: {  // arrow
                // A curved shaft, followed by a filled triangular head near (30, −2) where the
                // curve ends.
                cairo_move_to(cr, -40, 10);
                cairo_curve_to(cr, -20, -20, 10, -20, 30, -2);
                Stroke(cr, 7, c, 0.9);
                cairo_move_to(cr, 38, 6);
                cairo_line_to(cr, 18, 2);
                cairo_line_to(cr, 32, -14);
                cairo_close_path(cr);
                cairo_fill(cr);
                break;
            }
            case 5: {  // mist of spray dots
                for (int k = 0; k < 60; ++k) {
                    // r is |u·v|·34, with u in (−1, 1) and v in (0, 1), so the dots crowd the
                    // centre and thin out towards the 34-unit edge. For example, u = 0.5 and v =
                    // 0.5 put a dot 8.5 from the centre.
                    const double a = rng.Uniform(0, 2 * M_PI), r = std::abs(rng.Uniform(-1, 1) * rng.Uniform(0, 1)) * 34;
                    SetColor(cr, c, rng.Uniform(0.3, 0.9));
                    cairo_arc(cr, std::cos(a) * r, std::sin(a) * r, rng.Uniform(0.8, 2.6), 0, 2 * M_PI);
                    cairo_fill(cr);
                }
                break;
            }
            default: {  // a bubble-letter tag with drips
                const char* tag = kTags[rng.Int(10)];
                TextStyle st;
                st.face = Face::kGothic;
                st.size = 36;
                st.align = Align::kCenter;
                st.fill = c;
                st.outline = Hex(0x16101e);
                st.outline_w = 3.5;
                // The width is measured at the style's own size, before the piece scale s and the
                // fit factor are applied.
                const double tw = TextWidth(tag, st);
                // A word is moved inward until it lies whole inside the area: a word cut at
                // the edge of the picture reads as a mistake, not as graffiti.
                const double fit = std::min(1.0, (w - 24) / (tw * s));
                const double half = tw * s * fit / 2 + 12;
                // The centre is clamped into [x0 + half, x0 + w − half]. The max keeps the upper
                // bound from dropping below the lower one, so a word that fills the area is
                // centred at x0 + half. With w = 170, s = 1 and tw = 200 as above, half is 85 and
                // the centre moves to x0 + 85, the middle of the area.
                const double shift = std::clamp(cx, x0 + half, std::max(x0 + half, x0 + w - half)) - cx;
                // The shift is horizontal in the picture, but this frame is already rotated by
                // angle and scaled by s. The shift is therefore turned back by −angle and divided
                // by s before it is applied.
                cairo_translate(cr, shift * std::cos(angle) / s, -shift * std::sin(angle) / s);
                cairo_scale(cr, fit, fit);
                DrawText(cr, tag, 0, 12, st);
                SetColor(cr, c, 0.9);
                cairo_set_line_width(cr, 2.5);
                // Three drips fall from y = 14, just under the word, at random points across its
                // width, each 8–26 long in the fitted frame.
                for (int k = 0; k < 3; ++k) {
                    const double dx = rng.Uniform(-tw / 2, tw / 2);
                    cairo_move_to(cr, dx, 14);
                    cairo_line_to(cr, dx, 14 + rng.Uniform(8, 26));
                    cairo_stroke(cr);
                }
                break;
            }
        }
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// A cat's face in spray paint: outline, eyes, whiskers and a "ω" mouth.
static void SprayCat(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    // The cat is drawn in a local frame centred at (cx, cy) and scaled by s. Before scaling it
    // spans about ±84 across (the whisker tips) and −70 to 62 from top to bottom.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, -62, -10);
    cairo_line_to(cr, -56, -70);
    cairo_line_to(cr, -22, -44);
    cairo_curve_to(cr, -8, -48, 8, -48, 22, -44);
    cairo_line_to(cr, 56, -70);
    cairo_line_to(cr, 62, -10);
    cairo_curve_to(cr, 70, 40, 30, 62, 0, 62);
    cairo_curve_to(cr, -30, 62, -70, 40, -62, -10);
    cairo_close_path(cr);
    // The eye arcs and the three whiskers on each side are added as open subpaths of the head's
    // path, so the mouth below joins them and all are stroked together.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 26 - 7, -2);
        cairo_curve_to(cr, side * 26 - 4, -12, side * 26 + 4, -12, side * 26 + 7, -2);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, side * 40, 18 + k * 8);
            cairo_line_to(cr, side * 84, 12 + k * 14);
        }
    }
    cairo_move_to(cr, -14, 20);
    cairo_curve_to(cr, -12, 30, -2, 30, 0, 20);
    cairo_curve_to(cr, 2, 30, 12, 30, 14, 20);
    // The same two-pass spray stroke as the squiggle. Only the nose at (0, 10) is filled.
    SetColor(cr, c, 0.35);
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    Stroke(cr, 6, c, 0.95);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 10, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the classroom. First comes the window view of the city by day (sky, skyline and two
// towers), clipped to the band between win_top and win_bottom. Over it go the ceiling, mullions,
// floor, whiteboard, lectern and plant. When graffiti is set, spray marks and two cats are added
// last from a separate generator, so the room underneath is identical in both versions. Positions
// such as the lectern at x = 600 and the plant at x = 712 are absolute and fit the 736-wide
// picture that WriteScenery passes in.
void LectureRoom(cairo_t* cr, double w, double h, bool graffiti) {
    Rng rng(0x6a6d626c);  // the same room every time, with or without the paint
    const double win_top = 56, win_bottom = 392;
    // The view: high above the city on a clear day.
    cairo_save(cr);
    // The clip limits drawing to the window band, and the translate moves the origin to its top,
    // so PaintSky and Skyline work in window-local coordinates. The restore removes both.
    cairo_rectangle(cr, 0, win_top, w, win_bottom - win_top);
    cairo_clip(cr);
    cairo_translate(cr, 0, win_top);
    PaintSky(cr, w, win_bottom - win_top, Sky::kDay, rng);
    // The skyline's base sits 10 below the window's bottom edge, so the feet of the buildings are
    // clipped away.
    Skyline(cr, w, win_bottom - win_top + 10, Sky::kDay, rng, 0.7);
    // The towers take no randomness and do not move rng forward.
    GlassTower(cr, 120, win_bottom - win_top + 10, 46, 230, Sky::kDay);
    GlassTower(cr, 640, win_bottom - win_top + 10, 38, 180, Sky::kDay);
    cairo_restore(cr);
    // Ceiling with its lights.
    UsePattern(cr, Linear(0, 0, 0, win_top, {{0, Hex(0xdfe4ec)}, {1, Hex(0xf4f6fa)}}));
    cairo_rectangle(cr, 0, 0, w, win_top);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = 70 + i * 150;
        // Each ceiling light is a soft radial glow, fading out at radius 60, behind a bright
        // strip.
        UsePattern(cr, Radial(x, 30, 0, 60, {{0, Hex(0xffffff), 0.9}, {1, Hex(0xffffff), 0}}));
        cairo_new_path(cr);
        EllipsePath(cr, x, 30, 60, 22);
        cairo_fill(cr);
        SetColor(cr, Hex(0xfffbe8));
        cairo_new_path(cr);
        RoundRect(cr, x - 34, 24, 68, 8, 4);
        cairo_fill(cr);
    }
    SetColor(cr, Hex(0xb8c0cc));
    cairo_rectangle(cr, 0, win_top - 5, w, 5);
    cairo_fill(cr);
    // Mullions.
    for (int i = 0; i <= 6; ++i) {
        // i runs from 0 to 6, giving seven mullions including both picture edges. Each is 12 wide,
        // centred on x, and shaded like a rounded bar.
        const double x = i * w / 6;
        UsePattern(cr, Linear(x - 6, 0, x + 6, 0, {{0, Hex(0x8a94a6)}, {0.5, Hex(0xdfe5ee)}, {1, Hex(0x8a94a6)}}));
        cairo_rectangle(cr, x - 6, win_top, 12, win_bottom - win_top);
        cairo_fill(cr);
    }
    SetColor(cr, Hex(0xb4bcc8));
    // A horizontal transom crosses the window at y = 250.
    cairo_rectangle(cr, 0, 250, w, 6);
    cairo_fill(cr);
    // Glass reflections.
    for (int i = 0; i < 6; ++i) {
        // Each pane gets a pale slanted parallelogram, leaning left as it goes down, as a
        // reflection.
        const double x = i * w / 6 + 30;
        SetColor(cr, Hex(0xffffff), 0.18);
        cairo_new_path(cr);
        cairo_move_to(cr, x, win_top);
        cairo_line_to(cr, x + 26, win_top);
        cairo_line_to(cr, x - 30, win_bottom);
        cairo_line_to(cr, x - 56, win_bottom);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Floor.
    UsePattern(cr, Linear(0, win_bottom, 0, h, {{0, Hex(0xb8aa98)}, {1, Hex(0x8f8070)}}));
    cairo_rectangle(cr, 0, win_bottom, w, h - win_bottom);
    cairo_fill(cr);
    SetColor(cr, Hex(0x6a5e52));
    cairo_rectangle(cr, 0, win_bottom, w, 6);
    cairo_fill(cr);
    SetColor(cr, Hex(0x000000), 0.08);
    // Seventeen floor seams fan out from 40-unit spacing at the window to 140 at the foot of the
    // picture. They are built as one path and stroked once, 1.5 wide.
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, w / 2 + i * 40, win_bottom + 6);
        cairo_line_to(cr, w / 2 + i * 140, h);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Six patches of light fall on the floor below the windows and fade out downward.
    for (int i = 0; i < 6; ++i) {
        const double x = i * w / 6 + 60;
        UsePattern(cr, Linear(0, win_bottom, 0, h, {{0, Hex(0xffffff), 0.22}, {1, Hex(0xffffff), 0}}));
        cairo_rectangle(cr, x, win_bottom + 6, 60, h - win_bottom);
        cairo_fill(cr);
    }
    // Whiteboard on a stand, with today's lesson.
    const double bx = 24, by = 120, bw = 210, bh = 170;
    SetColor(cr, Hex(0x5a6270));
    cairo_rectangle(cr, bx + 20, by + bh, 6, 130);
    cairo_rectangle(cr, bx + bw - 26, by + bh, 6, 130);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundRect(cr, bx - 6, by - 6, bw + 12, bh + 12, 5);
    SetColor(cr, Hex(0xaab2c0));
    cairo_fill(cr);
    UsePattern(cr, Linear(bx, by, bx + bw, by + bh, {{0, Hex(0xffffff)}, {1, Hex(0xe8eef6)}}));
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_fill(cr);
    TextStyle st;
    st.face = Face::kGothic;
    st.size = 20;
    st.fill = Hex(0x1f4f9a);
    DrawText(cr, "シナリオ講座", bx + 14, by + 30, st);
    st.size = 13;
    st.fill = Hex(0xd0343c);
    DrawText(cr, "十四の心得と、最後のひとつ", bx + 14, by + 52, st);
    // What the whole lecture is about, true for every rule, with a sketch of a message window.
    st.size = 13;
    st.fill = Hex(0x2a8a6a);
    DrawText(cr, "本日のテーマ", bx + 14, by + 78, st);
    st.size = 16;
    st.fill = Hex(0x1f4f9a);
    DrawText(cr, "窓で読ませる物語", bx + 14, by + 99, st);
    const double wx = bx + 14, wy = by + 110, ww = 132, wh = 48;
    cairo_new_path(cr);
    RoundRect(cr, wx, wy, ww, wh, 6);
    Stroke(cr, 2, Hex(0x2a8a6a));
    // Lengths of the four sketched text lines inside the little message window, spaced 9.5 apart.
    const double rows[] = {104, 116, 88, 60};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, wx + 8, wy + 10 + i * 9.5);
        cairo_line_to(cr, wx + 8 + rows[i], wy + 10 + i * 9.5);
        SetColor(cr, Hex(0x5a6270));
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    st.size = 12;
    st.fill = Hex(0xd0343c);
    st.align = Align::kCenter;
    DrawText(cr, "22字", bx + 176, by + 130, st);
    DrawText(cr, "×4行", bx + 176, by + 148, st);
    // Round caps were set for the sketch lines. Setting butt here stops them from carrying over
    // into the rest of the picture.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Markers on the tray.
    for (int i = 0; i < 3; ++i) {
        // The markers use the same three colours as the writing on the board.
        SetColor(cr, i == 0 ? Hex(0x1f4f9a) : i == 1 ? Hex(0xd0343c) : Hex(0x2a8a6a));
        cairo_new_path(cr);
        RoundRect(cr, bx + 120 + i * 22, by + bh + 2, 18, 5, 2);
        cairo_fill(cr);
    }
    // Lectern on the right: a slanted desk on a column.
    const double lx = 600, ly = 300;
    cairo_new_path(cr);
    // The lectern's column is filled first, then its base, then the slanted desktop, which is
    // wider at its front edge, and finally the front lip.
    Poly(cr, {{lx + 30, ly + 10}, {lx + 70, ly + 10}, {lx + 66, ly + 150}, {lx + 34, ly + 150}});
    UsePattern(cr, Linear(lx + 30, 0, lx + 70, 0, {{0, Hex(0x8a5a38)}, {0.5, Hex(0xc08a5c)}, {1, Hex(0x7a4a2a)}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundRect(cr, lx + 10, ly + 146, 80, 12, 4);
    SetColor(cr, Hex(0x6a4428));
    cairo_fill(cr);
    cairo_new_path(cr);
    Poly(cr, {{lx - 4, ly + 14}, {lx + 104, ly + 14}, {lx + 92, ly - 12}, {lx + 8, ly - 12}});
    UsePattern(cr, Linear(0, ly - 12, 0, ly + 14, {{0, Hex(0xd8a070)}, {1, Hex(0x9a6a44)}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, lx - 4, ly + 14, 108, 6);
    SetColor(cr, Hex(0x6a4428));
    cairo_fill(cr);
    // Lecture notes on the desk.
    cairo_new_path(cr);
    Poly(cr, {{lx + 24, ly + 8}, {lx + 72, ly + 8}, {lx + 66, ly - 8}, {lx + 30, ly - 8}});
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    cairo_new_path(cr);
    StarPath(cr, lx + 50, ly + 70, 12, 5, 5);
    SetColor(cr, Hex(0x35c2b4));
    cairo_fill(cr);
    // A plant in the corner.
    const double px = 712, py = 392;
    for (int i = 0; i < 9; ++i) {
        // Nine leaves fan out from −1.2 to 1.2 radians around upright. Each pivots 44 above py,
        // just below the pot's rim, and reaches 76 upward.
        const double a = -M_PI / 2 + (i - 4) * 0.3;
        cairo_save(cr);
        cairo_translate(cr, px, py - 44);
        cairo_rotate(cr, a + M_PI / 2);
        cairo_new_path(cr);
        EllipsePath(cr, 0, -38, 9, 38);
        // Neighbouring leaves alternate between two greens.
        SetColor(cr, i % 2 ? Hex(0x3e9a5a) : Hex(0x2f7a48));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    Poly(cr, {{px - 22, py - 48}, {px + 22, py - 48}, {px + 16, py}, {px - 16, py}});
    UsePattern(cr, Linear(px - 22, 0, px + 22, 0, {{0, Hex(0xd8d0c4)}, {0.5, Hex(0xf4eee6)}, {1, Hex(0xc8c0b4)}}));
    cairo_fill(cr);
    if (graffiti) {
        // The paint comes from its own generator g, so adding it changes nothing drawn before, and
        // the paint itself repeats exactly. Both Graffiti calls share g, so the second continues
        // where the first stopped.
        Rng g(0x67726166);
        // 26 marks go over the window band, inset 20 from the sides, and 9 go on the floor below
        // the sill.
        Graffiti(cr, 20, win_top + 20, w - 40, win_bottom - win_top - 60, g, 26);
        Graffiti(cr, 40, win_bottom + 20, w - 80, h - win_bottom - 40, g, 9);
        // The intruder's pride: a cat over the whole board, and a small one beside it.
        SprayCat(cr, bx + bw / 2, by + bh / 2 + 8, 1.0, Hex(0xff4fa8));
        SprayCat(cr, bx + bw - 30, by + 34, 0.42, Hex(0x3ff2ff));
    }
}

namespace {

// Draws a staircase seen from below. The back-wall rectangle (bx0..bx1, by0..by1) is the frame
// every other shape is built toward: the walls and ceiling converge on it, and eleven steps climb
// from the picture's foot to the landing at by1. A window in the back wall shows the city, and
// lamps, handrails and graffiti on three walls are added on top. With the 736 width, the outer
// edges of the steps run exactly from the picture's bottom corners to the back wall's bottom
// corners, so the steps fill the whole floor area.
void TowerStair(cairo_t* cr, double w, double h) {
    Rng rng(0x73746169);
    // Back wall with a tall window onto the evening city.
    const double bx0 = 232, bx1 = 504, by0 = 40, by1 = 250;
    cairo_save(cr);
    // The window opening sits 60 in from each side of the back wall and 20 below its top, and is
    // 150 tall. The sky and skyline are drawn in window-local coordinates.
    cairo_rectangle(cr, bx0 + 60, by0 + 20, bx1 - bx0 - 120, 150);
    cairo_clip(cr);
    cairo_translate(cr, bx0 + 60, by0 + 20);
    PaintSky(cr, bx1 - bx0 - 120, 150, Sky::kDay, rng);
    // The skyline's base sits 10 below the opening, so the feet of the buildings are clipped away.
    Skyline(cr, bx1 - bx0 - 120, 160, Sky::kDay, rng, 0.5);
    cairo_restore(cr);
    // Walls in perspective.
    cairo_new_path(cr);
    // The left wall joins the picture's left corners to the back wall's left corners, the right
    // wall mirrors it, and the ceiling fills between the top edges.
    Poly(cr, {{0, 0}, {bx0, by0}, {bx0, by1}, {0, h}});
    UsePattern(cr, Linear(0, 0, bx0, 0, {{0, Hex(0xcfc4b4)}, {1, Hex(0xe8e0d2)}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    Poly(cr, {{w, 0}, {bx1, by0}, {bx1, by1}, {w, h}});
    UsePattern(cr, Linear(w, 0, bx1, 0, {{0, Hex(0xbfb4a4)}, {1, Hex(0xe0d8ca)}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    Poly(cr, {{0, 0}, {w, 0}, {bx1, by0}, {bx0, by0}});
    SetColor(cr, Hex(0xf2eee6));
    cairo_fill(cr);
    // Back wall around the window.
    cairo_new_path(cr);
    cairo_rectangle(cr, bx0, by0, bx1 - bx0, by1 - by0);
    cairo_rectangle(cr, bx0 + 60, by0 + 20, bx1 - bx0 - 120, 150);
    // The two rectangles are filled under the even-odd rule, which leaves the inner window
    // rectangle unfilled so the view shows through. The rule is set back to winding afterwards
    // because it is stored state and would change later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, Hex(0xece6da));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, Hex(0x8a8478));
    cairo_set_line_width(cr, 4);
    // The window frame and its central mullion are built as one path and stroked 4 wide.
    cairo_rectangle(cr, bx0 + 60, by0 + 20, bx1 - bx0 - 120, 150);
    cairo_move_to(cr, (bx0 + bx1) / 2, by0 + 20);
    cairo_line_to(cr, (bx0 + bx1) / 2, by0 + 170);
    cairo_stroke(cr);
    // Lamps.
    for (double x : {120.0, 616.0}) {
        GlowDisc(cr, x, 60, 70, Hex(0xfff2c8), 0.9);
        SetColor(cr, Hex(0xfffbe8));
        cairo_new_path(cr);
        EllipsePath(cr, x, 56, 16, 9);
        cairo_fill(cr);
    }
    // Steps from the bottom of the picture up to the landing.
    const int steps = 11;
    for (int i = 0; i < steps; ++i) {
        const double t0 = double(i) / steps, t1 = double(i + 1) / steps;
        auto at = [&](double t) {
            // at(t) interpolates from the picture's foot (t = 0: y = h, half-width w/2) to the
            // landing (t = 1: y = by1, half-width 136 from the back wall). With h = 544, each step
            // climbs about 26.7 units.
            const double y = h + (by1 - h) * t;
            const double half = (w * 0.5) + ((bx1 - bx0) * 0.5 - w * 0.5) * t;
            return std::pair{y, half};
        };
        const auto [y0, hw0] = at(t0);
        const auto [y1, hw1] = at(t1);
        // 55% of each step's rise is the vertical riser, about 14.7 units here, and the rest is
        // the foreshortened tread.
        const double riser = (y0 - y1) * 0.55;
        // Riser (front face) then tread (top).
        cairo_new_path(cr);
        // The riser is filled first, then the tread from the top of the riser back to the next
        // step's front at y1, narrowing to hw1. Both shades lighten with t, so farther steps look
        // paler.
        Poly(cr, {{w / 2 - hw0, y0}, {w / 2 + hw0, y0}, {w / 2 + hw0, y0 - riser}, {w / 2 - hw0, y0 - riser}});
        SetColor(cr, Mix(Hex(0x8a8076), Hex(0xa8a094), t0));
        cairo_fill(cr);
        cairo_new_path(cr);
        Poly(cr, {{w / 2 - hw0, y0 - riser}, {w / 2 + hw0, y0 - riser}, {w / 2 + hw1, y1}, {w / 2 - hw1, y1}});
        SetColor(cr, Mix(Hex(0xc8c0b4), Hex(0xd8d2c6), t0));
        cairo_fill(cr);
        SetColor(cr, Hex(0xf0c060));
        // A 3-unit gold strip runs along the front edge of each tread.
        cairo_rectangle(cr, w / 2 - hw0, y0 - riser - 2, hw0 * 2, 3);
        cairo_fill(cr);
    }
    // Handrails.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Each rail runs from 30 in from its picture edge at h − 200 up to 6 inside the back wall,
        // 60 above the landing.
        cairo_move_to(cr, w / 2 + side * (w * 0.5 - 30), h - 200);
        cairo_line_to(cr, w / 2 + side * ((bx1 - bx0) * 0.5 - 6), by1 - 60);
        Stroke(cr, 8, Hex(0x5a6270));
        // Six balusters sit at sixths along the rail and hang 200 − 140t units down: 200 at the
        // first and about 83 at the sixth (t ≈ 0.83). All six are built into one path and stroked
        // once.
        for (int k = 0; k < 6; ++k) {
            const double t = k / 6.0;
            const double x = w / 2 + side * ((w * 0.5 - 30) + ((bx1 - bx0) * 0.5 - 6 - (w * 0.5 - 30)) * t);
            const double y = (h - 200) + ((by1 - 60) - (h - 200)) * t;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 200 - 140 * t);
        }
        Stroke(cr, 3, Hex(0x7a8290));
    }
    // Paint on both walls and on the landing wall.
    Rng g(0x73747267);
    // The paint uses its own generator: eight marks go in a 170×150 box on each side wall and four
    // in a strip under the window.
    Graffiti(cr, 16, 90, 170, 150, g, 8);
    Graffiti(cr, w - 186, 90, 170, 150, g, 8);
    Graffiti(cr, bx0 + 10, by0 + 180, bx1 - bx0 - 20, 50, g, 4);
}

// The water tank on its legs, standing on the deck at `base_y`, with the intruder's giant cat.
void WaterTower(cairo_t* cr, double cx, double base_y) {
    // The tank has radius 80. Its body spans base_y − 240 to base_y − 108, leaving 108 units of
    // legs below.
    const double rx = 80, top = base_y - 240, bottom = base_y - 108;
    // Legs and braces, the back pair paler.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The back pair is drawn first (paler, thinner and nearer the centre) so the front pair covers
    // it. Every leg splays outward by 12% between the tank bottom and the deck.
    for (int back = 1; back >= 0; --back) {
        SetColor(cr, back ? Hex(0x4a5070) : Hex(0x2a2e44));
        cairo_set_line_width(cr, back ? 6 : 9);
        cairo_new_path(cr);
        for (double x : back ? std::vector<double>{-34, 34} : std::vector<double>{-66, 66}) {
            cairo_move_to(cr, cx + x, bottom);
            cairo_line_to(cr, cx + x * 1.12, base_y);
        }
        cairo_stroke(cr);
    }
    // The two cross braces and the horizontal tie are stroked together.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 68, bottom + 20);
    cairo_line_to(cr, cx + 72, base_y - 12);
    cairo_move_to(cr, cx + 68, bottom + 20);
    cairo_line_to(cr, cx - 72, base_y - 12);
    cairo_move_to(cr, cx - 70, bottom + 62);
    cairo_line_to(cr, cx + 70, bottom + 62);
    Stroke(cr, 3, Hex(0x3a3f58));
    // Tank: a cylinder with a conical lid.
    cairo_new_path(cr);
    // Tank outline: down the left side, along the front half of an ellipse (a unit circle scaled
    // to rx by 16) from left to right through its lowest point, up the right side, and closed
    // across the top. The scale is undone right after the arc; cairo keeps the path already built,
    // so only that arc is squashed.
    cairo_move_to(cr, cx - rx, top);
    cairo_line_to(cr, cx - rx, bottom);
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, rx, 16);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, top);
    cairo_close_path(cr);
    UsePattern(cr, Linear(cx - rx, 0, cx + rx, 0, {{0, Hex(0x4a5070)}, {0.35, Hex(0x8a92b0)}, {1, Hex(0x363a56)}}));
    cairo_fill(cr);
    // The two bands follow the same elliptical curve. They are stroked after the restore, so their
    // width stays an even 2 instead of being squashed by the scale.
    for (double y : {top + 44, bottom - 40}) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, rx, 16);
        cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
        cairo_restore(cr);
        Stroke(cr, 2, Hex(0x2a2e44), 0.6);
    }
    cairo_new_path(cr);
    // A conical lid, then a rim ellipse that covers the join with the cylinder's top edge.
    Poly(cr, {{cx - rx - 6, top}, {cx, top - 46}, {cx + rx + 6, top}});
    UsePattern(cr, Linear(cx - rx, 0, cx + rx, 0, {{0, Hex(0x3a3f5a)}, {0.35, Hex(0x6a7090)}, {1, Hex(0x2a2e44)}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    EllipsePath(cr, cx, top, rx + 6, 12);
    SetColor(cr, Hex(0x5a6080));
    cairo_fill(cr);
    // Ladder up the side.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + rx - 20, top + 8);
    cairo_line_to(cr, cx + rx - 20, base_y);
    cairo_move_to(cr, cx + rx - 8, top + 8);
    cairo_line_to(cr, cx + rx - 8, base_y);
    // Rungs go every 14 units from top + 20 down to the deck. The rails and rungs are stroked as
    // one path.
    for (double y = top + 20; y < base_y; y += 14) {
        cairo_move_to(cr, cx + rx - 20, y);
        cairo_line_to(cr, cx + rx - 8, y);
    }
    Stroke(cr, 2, Hex(0x9aa2c0), 0.8);
    SprayCat(cr, cx - 8, (top + bottom) / 2 + 8, 0.82, Hex(0xff4fa8));
}

// Draws the tower roof by day: a sky with a sun, the city far below seen over a railing, a deck in
// perspective with a helipad, an antenna mast and the water tank, then graffiti over the deck.
// Layers go back to front, so each covers the one before. The horizon sits at y = 300, where the
// skyline stands and the deck begins. The fixed seed feeds the sky first, then the skyline.
void TowerTop(cairo_t* cr, double w, double h) {
    // The same afternoon as the lecture room and the stairs that lead up here.
    Rng rng(0x746f7074);
    PaintSky(cr, w, h, Sky::kDay, rng);
    // Sun.
    GlowDisc(cr, 600, 90, 110, Hex(0xfffbe8), 0.7);
    SetColor(cr, Hex(0xfffdf2));
    cairo_arc(cr, 600, 90, 30, 0, 2 * M_PI);
    cairo_fill(cr);
    // City far below.
    Skyline(cr, w, 300, Sky::kDay, rng, 0.45);
    // A white haze rising between 250 and 300 fades the feet of the skyline into the distance.
    UsePattern(cr, Linear(0, 250, 0, 300, {{0, Hex(0xffffff), 0}, {1, Hex(0xffffff), 0.35}}));
    cairo_rectangle(cr, 0, 250, w, 50);
    cairo_fill(cr);
    // Roof deck.
    UsePattern(cr, Linear(0, 300, 0, h, {{0, Hex(0x8a90a4)}, {1, Hex(0xa8aebf)}}));
    cairo_rectangle(cr, 0, 300, w, h - 300);
    cairo_fill(cr);
    SetColor(cr, Hex(0x000000), 0.15);
    // Twenty-one seams converge from 50-unit spacing at the horizon to 160 at the bottom.
    for (int i = -10; i <= 10; ++i) {
        cairo_move_to(cr, w / 2 + i * 50, 300);
        cairo_line_to(cr, w / 2 + i * 160, h);
    }
    // The cross lines spread apart as they near the viewer: each step is 35% of the distance below
    // y = 280, giving 320, 334, 352.9 and so on. y stays above 280, so the step is always positive
    // and the loop ends.
    for (double y = 320; y < h; y += (y - 280) * 0.35) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Helipad.
    cairo_save(cr);
    cairo_translate(cr, w / 2, 440);
    // The ring is flattened to 32% of its height so it reads as a pad seen at an angle. It is
    // stroked before the restore, so the ring's thickness is flattened too.
    cairo_scale(cr, 1, 0.32);
    cairo_arc(cr, 0, 0, 190, 0, 2 * M_PI);
    Stroke(cr, 14, Hex(0xf2c84a), 0.9);
    cairo_restore(cr);
    TextStyle hs;
    hs.face = Face::kGothic;
    hs.size = 230;
    hs.align = Align::kCenter;
    hs.fill = Hex(0xf2c84a);
    cairo_save(cr);
    cairo_translate(cr, w / 2, 470);
    // The H is scaled 1.2 wide and 0.34 tall so it lies flat inside the ring.
    cairo_scale(cr, 1.2, 0.34);
    DrawText(cr, "H", 0, 0, hs);
    cairo_restore(cr);
    // Railing along the edge.
    SetColor(cr, Hex(0x8a92b0));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, 262);
    cairo_line_to(cr, w, 262);
    cairo_move_to(cr, 0, 282);
    cairo_line_to(cr, w, 282);
    // Posts stand every 36 units from x = 8 and reach 302, just past the horizon line, so they
    // appear to stand on the deck.
    for (double x = 8; x < w; x += 36) {
        cairo_move_to(cr, x, 262);
        cairo_line_to(cr, x, 302);
    }
    cairo_stroke(cr);
    // Antenna mast with a warning light, and the water tank.
    SetColor(cr, Hex(0x3a3f58));
    cairo_new_path(cr);
    // The mast tapers from 26 wide at y = 380 to 6 wide at y = 60. Diagonal braces cross it every
    // 40 units, and the warning glow sits on its tip.
    Poly(cr, {{70, 380}, {96, 380}, {86, 60}, {80, 60}});
    cairo_fill(cr);
    for (double y = 100; y < 380; y += 40) {
        cairo_move_to(cr, 78, y);
        cairo_line_to(cr, 92, y + 40);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    GlowDisc(cr, 83, 58, 22, Hex(0xff4a4a));
    // With the deck at 420, the tank's body spans 180 to 312.
    WaterTower(cr, 628, 420);
    Rng g(0x746f7067);
    // The first patch covers the tank's legs and the second spreads widely over the deck. Both
    // share g, so the second continues the stream.
    Graffiti(cr, 570, 345, 130, 90, g, 5);
    Graffiti(cr, 60, 330, 620, 190, g, 12);
}

// Draws a night station. The sky covers the top 60% and a flat fill lies below it, with a night
// skyline and a lit tower in front. Tracks and platform are built toward a vanishing point at
// (300, 300) through toward(). The canopy, lamps, sign, vending machine and bench are layered on,
// and a 25% dark wash over everything comes last; anything added after that paint would not be
// dimmed.
void NightStation(cairo_t* cr, double w, double h) {
    Rng rng(0x73746174);
    PaintSky(cr, w, h * 0.6, Sky::kNight, rng);
    // The lower 40% gets the same colour as the night gradient's final stop, so no seam shows
    // where the painted sky ends.
    SetColor(cr, Hex(0x3b2f78));
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.4);
    cairo_fill(cr);
    // The skyline's feet sit at 300, level with the vanishing point. The ground rectangle below
    // covers everything from there down.
    Skyline(cr, w, 300, Sky::kNight, rng, 0.55);
    GlassTower(cr, 560, 300, 40, 220, Sky::kNight);
    // Tracks on the left, platform on the right, all running to a point at (vx, vy).
    const double vx = 300, vy = 300;
    // toward(x, t) moves in a straight line from the vanishing point (t = 0) to x on the bottom
    // edge (t = 1). For example, with h = 544, toward(110, 0.5) gives (205, 422).
    auto toward = [&](double x_bottom, double t) {  // t: 0 at the horizon, 1 at the bottom
        return std::pair{vx + (x_bottom - vx) * t, vy + (h - vy) * t};
    };
    SetColor(cr, Hex(0x14142a));
    cairo_rectangle(cr, 0, vy, w, h - vy);
    cairo_fill(cr);
    // The two tracks have centres that meet the bottom edge at −330 (mostly off to the left) and
    // at 110.
    for (double centre : {-330.0, 110.0}) {
        // Sleepers, closer together towards the horizon.
        SetColor(cr, Hex(0x3a3448));
        for (int k = 1; k < 40; ++k) {
            // Raising k/40 to the power 2.2 bunches the sleepers near the horizon: k = 20 gives t
            // ≈ 0.218 and k = 39 gives ≈ 0.946. Sleepers span ±150 at the bottom, wider than the
            // rails at ±100, and their thickness is 9t but at least 1.
            const double t = std::pow(k / 40.0, 2.2);
            const auto [xl, y] = toward(centre - 150, t);
            const auto [xr, y2] = toward(centre + 150, t);
            cairo_new_path(cr);
            cairo_rectangle(cr, xl, y, xr - xl, std::max(1.0, 9 * t));
            cairo_fill(cr);
        }
        for (double off : {-100.0, 100.0}) {
            // Rails start at t = 0.02, so they stop just short of the vanishing point.
            const auto [x0, y0] = toward(centre + off, 0.02);
            const auto [x1, y1] = toward(centre + off, 1.0);
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            Stroke(cr, 4, Hex(0x9a9ab8));
        }
    }
    // Platform.
    const double edge = 430;
    cairo_new_path(cr);
    // The platform runs from the vanishing point along the horizon to the right edge, then down to
    // x = 430 at the bottom. Its yellow edge line ends at 460.
    Poly(cr, {{vx, vy}, {w, vy}, {w, h}, {edge, h}});
    UsePattern(cr, Linear(0, vy, 0, h, {{0, Hex(0x3a3a58)}, {1, Hex(0x6a6a8a)}}));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, vx, vy);
    cairo_line_to(cr, edge + 30, h);
    Stroke(cr, 5, Hex(0xf2c84a));
    // Canopy on pillars, lamps hanging under it.
    const double pillar_x = w - 30;
    cairo_new_path(cr);
    // The canopy is a wedge from just above the vanishing point out beyond the top-right corner
    // (at negative y), so it runs off the frame.
    Poly(cr, {{vx, vy - 26}, {vx, vy - 34}, {pillar_x + 200, -140}, {pillar_x + 200, -40}});
    SetColor(cr, Hex(0x20203a));
    cairo_fill(cr);
    for (int i = 1; i <= 5; ++i) {
        // Pillars sit at t = (i/5.5)^1.8, which never reaches 1; i = 5 gives about 0.84. Each
        // pillar is 2 + 16t wide. Its base lies on the line from the vanishing point to the
        // bottom, and its top moves from 28 above the horizon toward y = −90.
        const double t = std::pow(i / 5.5, 1.8);
        const double x = vx + (pillar_x - vx) * t;
        const double base = vy + (h - vy) * t;
        const double top = (vy - 28) + (-90 - (vy - 28)) * t;
        SetColor(cr, Hex(0x2a2a48));
        cairo_rectangle(cr, x - 1 - 8 * t, top, 2 + 16 * t, base - top);
        cairo_fill(cr);
        // Each lamp hangs 90t to the left of its pillar, with radius 4 + 26t flattened to 0.32,
        // inside a glow four times that radius.
        const double lx = x - 90 * t, ly = top + 20 * t + 6;
        const double r = 4 + 26 * t;
        GlowDisc(cr, lx, ly, r * 4, Hex(0xfff0c0), 0.5);
        SetColor(cr, Hex(0xfff6d8));
        cairo_new_path(cr);
        EllipsePath(cr, lx, ly, r, r * 0.32);
        cairo_fill(cr);
    }
    // Station sign: a dark panel with muted lettering, because the white credits roll over it.
    const double sx = 392, sy = 320;
    cairo_new_path(cr);
    // The panel is 250×78 with a teal band 52 below its top. The station name is centred at sx +
    // 125, above that band.
    RoundRect(cr, sx, sy, 250, 78, 6);
    SetColor(cr, Hex(0x1c2038));
    cairo_fill_preserve(cr);
    Stroke(cr, 2, Hex(0x4a5078));
    SetColor(cr, Hex(0x2a8a82));
    cairo_rectangle(cr, sx, sy + 52, 250, 6);
    cairo_fill(cr);
    TextStyle st;
    st.face = Face::kGothic;
    st.size = 30;
    st.align = Align::kCenter;
    st.fill = Hex(0x7f88b0);
    DrawText(cr, "ガラスタワー前", sx + 125, sy + 40, st);
    st.size = 12;
    st.fill = Hex(0x6a7090);
    DrawText(cr, "← ほしみ台", sx + 40, sy + 74, st);
    DrawText(cr, "みなと町 →", sx + 210, sy + 74, st);
    SetColor(cr, Hex(0x3a3a58));
    cairo_rectangle(cr, sx + 30, sy + 78, 6, 60);
    cairo_rectangle(cr, sx + 214, sy + 78, 6, 60);
    cairo_fill(cr);
    // A glowing vending machine and a bench.
    GlowDisc(cr, 690, 470, 120, Hex(0x9fe8ff), 0.35);
    cairo_new_path(cr);
    cairo_rectangle(cr, 650, 380, 86, 164);
    SetColor(cr, Hex(0xe8f4ff));
    cairo_fill(cr);
    // Three rows of four slots. The index (r·4 + c) % 8 cycles through the eight neon colours, so
    // the third row repeats the first (8–11 wrap to 0–3).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            cairo_new_path(cr);
            RoundRect(cr, 658 + c * 19, 392 + r * 30, 14, 22, 4);
            SetColor(cr, kNeon[(r * 4 + c) % 8]);
            cairo_fill(cr);
        }
    SetColor(cr, Hex(0x3a3a58));
    // The bench seat and its two legs are filled together.
    cairo_rectangle(cr, 470, 470, 140, 12);
    cairo_rectangle(cr, 480, 482, 8, 30);
    cairo_rectangle(cr, 592, 482, 8, 30);
    cairo_fill(cr);
    // Dim it so the credits read well over it.
    SetColor(cr, Hex(0x060814), 0.25);
    cairo_paint(cr);
}

// Draws the menu backdrop: a diagonal gradient, a notebook grid, light bands, random bokeh, a
// faded city along the bottom, sparkles, and a ribbon with the course name aligned right. All
// randomness comes from one fixed seed and is used in that order, so reordering the steps changes
// the picture.
void MenuBackdrop(cairo_t* cr, double w, double h) {
    Rng rng(0x6d656e75);
    UsePattern(cr, Linear(0, 0, w, h, {{0, Hex(0x9ff0e2)}, {0.5, Hex(0xc9d8ff)}, {1, Hex(0xf6c6e8)}}));
    cairo_paint(cr);
    // Notebook grid.
    SetColor(cr, Hex(0xffffff), 0.35);
    cairo_set_line_width(cr, 1);
    for (double x = 0; x < w; x += 24) {
        // Offsetting by 0.5 centres each 1-wide line on a pixel column or row, so it renders crisp
        // instead of smeared across two.
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, h);
    }
    for (double y = 0; y < h; y += 24) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, w, y + 0.5);
    }
    cairo_stroke(cr);
    // Diagonal light bands.
    for (int i = 0; i < 4; ++i) {
        // Four parallelograms spaced 260 apart, starting at x = −200. Each is 110 wide and leans
        // right by 300 over the full height.
        const double x = -200 + i * 260;
        cairo_new_path(cr);
        Poly(cr, {{x, 0}, {x + 110, 0}, {x + 410, h}, {x + 300, h}});
        SetColor(cr, Hex(0xffffff), 0.16);
        cairo_fill(cr);
    }
    // Soft bokeh.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(14, 60);
        const Rgb c = Mix(Hex(0xffffff), kNeon[rng.Int(8)], 0.35);
        // Each bokeh disc is nearly flat at 0.35–0.25 alpha out to 85% of its radius, then fades
        // to nothing at the edge.
        UsePattern(cr, Radial(x, y, r * 0.2, r, {{0, c, 0.35}, {0.85, c, 0.25}, {1, c, 0}}));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A pale skyline and tower along the bottom.
    cairo_save(cr);
    // The skyline and tower are drawn into a group first, then painted at 35% alpha as one layer.
    // Where buildings and tower overlap, the opacity stays uniform instead of stacking.
    cairo_push_group(cr);
    // The base is at h, so the buildings stand on the bottom edge. rng continues from where the
    // bokeh left it.
    Skyline(cr, w, h, Sky::kDay, rng, 0.8);
    GlassTower(cr, 612, h, 56, 300, Sky::kDay);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.35);
    cairo_restore(cr);
    for (int i = 0; i < 30; ++i) {
        SetColor(cr, Hex(0xffffff), rng.Uniform(0.5, 0.95));
        SparklePath(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(3, 9));
        cairo_fill(cr);
    }
    // A ribbon along the foot with the name of the course.
    UsePattern(cr, Linear(0, h - 60, 0, h, {{0, Hex(0x35c2b4), 0.0}, {1, Hex(0x1f7f8a), 0.55}}));
    cairo_rectangle(cr, 0, h - 60, w, 60);
    cairo_fill(cr);
    TextStyle st;
    st.face = Face::kGothic;
    st.size = 16;
    st.align = Align::kRight;
    st.fill = Hex(0xffffff);
    st.spacing = 2;
    // The name is aligned right, 18 from the right edge, with its baseline 16 above the bottom.
    DrawText(cr, "ヴェサリのシナリオ講座", w - 18, h - 16, st);
}

}  // namespace

// Renders each backdrop at 736×544 and writes it into root's graphic/background/ folder. The jpeg
// flag alone picks the encoder; the file name's suffix is never consulted. Every scene seeds its
// own generator, so no image depends on the order of the table.
void WriteScenery(const std::string& root) {
    const int w = 736, h = 544;
    // bg ends with '/', because file names are appended to it with plain string concatenation.
    const std::string bg = JoinPath(root, "graphic/background/");
    // One table row: the output name, a drawing function taking (cr, width, height), and the
    // choice of encoder.
    struct Scene {
        const char* file;
        void (*draw)(cairo_t*, double, double);
        bool jpeg;
    };
    // Lambdas without captures convert to plain function pointers. This adapts LectureRoom's extra
    // flag to the shared signature, giving a plain version of the room and a painted one.
    static const Scene kScenes[] = {
        {"gamblers1.qvg", [](cairo_t* cr, double sw, double sh) { LectureRoom(cr, sw, sh, false); }, false},
        {"gamblers1a.qvg", [](cairo_t* cr, double sw, double sh) { LectureRoom(cr, sw, sh, true); }, false},
        {"tower_stair.qvg", TowerStair, false},
        {"towertop1a.qvg", TowerTop, false},
        {"nightstation.qvj", NightStation, true},
        {"menu.qvj", MenuBackdrop, true},
    };
    for (const Scene& s : kScenes) {
        // The fixed size is passed to every draw function, so all the pictures share the same
        // dimensions.
        const RgbImage img = Render(w, h, [&](cairo_t* cr) { s.draw(cr, w, h); });
        if (s.jpeg)
            SaveJpeg(img, bg + s.file);
        else
            SaveBmp(img, bg + s.file);
    }
}

}  // namespace assetgen::pics
