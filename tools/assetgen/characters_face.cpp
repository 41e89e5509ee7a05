// Faces: skin, eyes, brows, mouths and the little manga marks that carry an expression.
#include <cmath>

#include "characters.h"

namespace assetgen::art {

namespace {

// Eye centres sit at (±21, 6) in head-local coordinates. The eyes, brows, glasses and tears all
// offset from these two values, so changing them moves every eye feature together.
constexpr double kEyeX = 21, kEyeY = 6;

const Rgb kWhite = Hex(0xffffff);
const Rgb kMouthDark = Hex(0x8c2a36);
const Rgb kTongue = Hex(0xf27d8c);

// Short wrappers that keep the long Bézier point lists below readable.
void MoveTo(cairo_t* cr, double x, double y) { cairo_move_to(cr, x, y); }
void Curve(cairo_t* cr, double a, double b, double c, double d, double e, double f) {
    cairo_curve_to(cr, a, b, c, d, e, f);
}

// The eye's upper and lower outline (local coordinates, outer corner towards +x).
struct EyeShape {
    // Inner and outer corner of the eye. y grows downwards, so negative values lie above the eye
    // centre.
    double in_x = -13, in_y = -2;
    double out_x = 15, out_y = -5;
    // top_in and top_out are only control-point heights, so the lid passes near them but not
    // through them.
    double top_in = -15, top_out = -17;  // control heights of the upper lid
    double bottom = 14;
};

// The sharp-eyed base is set first and the kind's offsets are added to it, so the two stack. For
// example, sharp with kHalf gives top_in -12 + 10 = -2 and top_out -16 + 9 = -7, a nearly flat,
// heavy lid. Kinds without a case, such as kOpen and kSparkle, keep the base shape.
EyeShape ShapeFor(Eye kind, bool sharp) {
    EyeShape s;
    if (sharp) {
        s.out_y = -9;
        s.top_in = -12;
        s.top_out = -16;
        s.bottom = 11;
    }
    switch (kind) {
        case Eye::kWide: s.top_in -= 3; s.top_out -= 3; s.bottom += 3; break;
        case Eye::kHalf: s.top_in += 10; s.top_out += 9; s.in_y += 1; break;
        case Eye::kAngry: s.in_y += 4; s.top_in += 12; s.top_out += 4; break;
        case Eye::kSharp: s.top_in += 6; s.top_out += 3; s.out_y -= 2; s.bottom -= 2; break;
        case Eye::kSad: s.out_y += 5; s.top_out += 6; break;
        default: break;
    }
    return s;
}

// The upper lid, from the inner corner to the outer one. The eye white, the lid shade and the lash
// line all trace this same curve, so they line up exactly.
void TopCurve(cairo_t* cr, const EyeShape& s) {
    MoveTo(cr, s.in_x, s.in_y);
    Curve(cr, -8, s.top_in, 7, s.top_out, s.out_x, s.out_y);
}

// Runs along the upper lid, bends down past the outer corner to the lowest point (1, bottom), then
// returns to the inner corner. The result is the closed shape used both to fill the white and to
// clip the iris.
void EyeOutline(cairo_t* cr, const EyeShape& s) {
    cairo_new_path(cr);
    TopCurve(cr, s);
    Curve(cr, s.out_x + 1, s.out_y + 8, 10, s.bottom, 1, s.bottom);
    Curve(cr, -7, s.bottom, -12, s.in_y + 8, s.in_x, s.in_y);
    cairo_close_path(cr);
}

// Drawing order matters here. The white is filled and becomes the clip, then the iris, lid shade
// and highlights are drawn inside that clip. The clip is then dropped so the lashes can reach past
// the white. OneEye has already mirrored the left eye, so +x is always the outer corner.
void OpenEye(cairo_t* cr, const FaceStyle& fs, Eye kind, double look_x, double look_y) {
    const EyeShape s = ShapeFor(kind, fs.sharp_eyes);
    const bool wide = kind == Eye::kWide;
    // White of the eye.
    EyeOutline(cr, s);
    // With glow_eyes the white is painted dark, so only the glowing iris stands out.
    SetColor(cr, fs.glow_eyes ? Hex(0x2b1630) : kWhite);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // cairo_clip consumes the path that fill_preserve kept, and the clip holds until the restore
    // below.
    cairo_clip(cr);
    // Iris and pupil.
    const double ix = 1 + look_x * 5, iy = 2 + look_y * 3;
    // A shocked eye gets a smaller iris (7 by 9) so more white shows around it. Sharp eyes get a
    // slightly shorter iris.
    const double rx = wide ? 7 : 10, ry = wide ? 9 : (fs.sharp_eyes ? 11.5 : 12.5);
    const Rgb iris = fs.iris;
    if (fs.glow_eyes) {
        // The glow fades from a white centre through the iris colour to transparent at 1.8 times
        // the radius. The clip keeps the glow inside the eye.
        UsePattern(cr, Radial(ix, iy, 0, rx * 1.8, {{0, Hex(0xffffff)}, {0.25, iris}, {1, iris, 0}}));
        EllipsePath(cr, ix, iy, rx * 1.8, ry * 1.5);
        cairo_fill(cr);
    } else {
        // Shading runs from dark at the top of the iris to light at the bottom.
        UsePattern(cr, Linear(0, iy - ry, 0, iy + ry,
                              {{0, Darker(iris, 0.55)}, {0.45, iris}, {1, Lighter(iris, 0.55)}}));
        EllipsePath(cr, ix, iy, rx, ry);
        cairo_fill_preserve(cr);
        // Stroke consumes the iris path, so the pupil below starts a fresh ellipse.
        Stroke(cr, 1.4, Darker(iris, 0.6));
        SetColor(cr, Darker(iris, 0.75));
        EllipsePath(cr, ix, iy + 1, rx * 0.42, ry * 0.52);
        cairo_fill(cr);
        // Light crescent at the bottom of the iris.
        SetColor(cr, Lighter(iris, 0.7), 0.8);
        EllipsePath(cr, ix + 1, iy + ry * 0.55, rx * 0.55, ry * 0.25);
        cairo_fill(cr);
    }
    // Shade cast by the upper lid.
    cairo_new_path(cr);
    // A wide, translucent stroke along the lid. Because of the clip, only its lower half falls on
    // the eye, where it reads as a shadow.
    TopCurve(cr, s);
    Stroke(cr, 7, Hex(0x6a7ab0), 0.28);
    // Highlights.
    SetColor(cr, kWhite);
    // Sparkle eyes get two stars. Glowing eyes that are not sparkling get no highlight at all.
    if (kind == Eye::kSparkle) {
        StarPath(cr, ix - 3, iy - 4, 6.5, 2.6, 4);
        cairo_fill(cr);
        StarPath(cr, ix + 4, iy + 6, 3.2, 1.3, 4);
        cairo_fill(cr);
    } else if (!fs.glow_eyes) {
        EllipsePath(cr, ix - 3.5, iy - 5, wide ? 2.6 : 3.8, wide ? 3.2 : 4.6);
        cairo_fill(cr);
        EllipsePath(cr, ix + 4, iy + 6, 1.7, 1.7);
        cairo_fill(cr);
    }
    // Dropping the clip here lets the lash line and corner wedge extend outside the white.
    cairo_restore(cr);
    // Upper lash line, heavier towards the outer corner.
    cairo_new_path(cr);
    TopCurve(cr, s);
    SetColor(cr, fs.lash);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A closed wedge hugging the outer corner, about 4 units deep and tapering to a point 5 units
    // past the corner. It makes the lash heavier there.
    MoveTo(cr, s.out_x - 9, s.out_y - 4);
    Curve(cr, s.out_x - 3, s.out_y - 4, s.out_x + 2, s.out_y - 2, s.out_x + 5, s.out_y + 1);
    Curve(cr, s.out_x + 1, s.out_y + 1, s.out_x - 4, s.out_y + 0, s.out_x - 9, s.out_y + 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Lower lash: a short light stroke near the outer corner.
    cairo_new_path(cr);
    MoveTo(cr, 2, s.bottom + 0.5);
    Curve(cr, 6, s.bottom, 10, s.bottom - 2, 12.5, s.bottom - 5);
    Stroke(cr, 1.3, fs.lash, 0.75);
}

// Only OneEye calls this, and only for the three closed kinds. kHappy's arch bows upwards and
// kClosed's bows downwards. Each of these two then adds a short corner tick, which the final
// stroke draws at the thinner width 2.4. kSqueeze is stroked inside its own case.
void ClosedEye(cairo_t* cr, const FaceStyle& fs, Eye kind) {
    SetColor(cr, fs.lash);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3.2);
    cairo_new_path(cr);
    switch (kind) {
        case Eye::kHappy:
            MoveTo(cr, -13, 5);
            Curve(cr, -6, -8, 6, -8, 15, 3);
            cairo_stroke(cr);
            MoveTo(cr, 13, 0);
            cairo_line_to(cr, 18, -2);
            break;
        case Eye::kClosed:
            MoveTo(cr, -13, 1);
            Curve(cr, -5, 9, 6, 9, 15, -1);
            cairo_stroke(cr);
            MoveTo(cr, 14, 1);
            cairo_line_to(cr, 18, 3);
            break;
        default:  // kSqueeze: "<" pointing at the nose
            MoveTo(cr, 14, -7);
            cairo_line_to(cr, -9, 1);
            cairo_line_to(cr, 14, 8);
            cairo_stroke(cr);
            break;
    }
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

void OneEye(cairo_t* cr, const FaceStyle& fs, Eye kind, double look_x, double look_y, bool left) {
    cairo_save(cr);
    cairo_translate(cr, left ? -kEyeX : kEyeX, kEyeY);
    if (left) cairo_scale(cr, -1, 1);
    const double lx = left ? -look_x : look_x;
    // kSad, kSparkle and the other open kinds go to OpenEye.
    if (kind == Eye::kHappy || kind == Eye::kClosed || kind == Eye::kSqueeze)
        ClosedEye(cr, fs, kind);
    else
        OpenEye(cr, fs, kind, lx, look_y);
    cairo_restore(cr);
}

// Mouth shapes are written around their own origin, and this translation places that origin at y =
// 40, between the nose and the chin at 57.
void DrawMouth(cairo_t* cr, Mouth m) {
    cairo_save(cr);
    cairo_translate(cr, 0, 40);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb line = Hex(0x7a3236);
    SetColor(cr, line);
    cairo_set_line_width(cr, 2);
    auto open_shape = [&](auto path) {
        cairo_new_path(cr);
        path();
        SetColor(cr, kMouthDark);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        SetColor(cr, kTongue);
        EllipsePath(cr, 0, 12, 9, 7);
        cairo_fill(cr);
        cairo_restore(cr);
        Stroke(cr, 1.6, line);
    };
    switch (m) {
        case Mouth::kNeutral:
            MoveTo(cr, -5, 0.5);
            Curve(cr, -2, 1.5, 2, 1.5, 5, 0);
            cairo_stroke(cr);
            break;
        case Mouth::kSmile:
            MoveTo(cr, -9, -2);
            Curve(cr, -5, 5, 5, 5, 9, -2);
            cairo_stroke(cr);
            break;
        case Mouth::kOpenSmile:
            open_shape([&] {
                MoveTo(cr, -11, -3);
                Curve(cr, -4, -1, 4, -1, 11, -3);
                Curve(cr, 9, 10, -9, 10, -11, -3);
                cairo_close_path(cr);
            });
            break;
        case Mouth::kGrin:
            open_shape([&] {
                MoveTo(cr, -12, -4);
                Curve(cr, -4, -2, 4, -2, 12, -4);
                Curve(cr, 10, 12, -10, 12, -12, -4);
                cairo_close_path(cr);
            });
            // The white teeth band follows just under the upper lip of the grin.
            SetColor(cr, kWhite);
            MoveTo(cr, -10, -3);
            Curve(cr, -4, -1.5, 4, -1.5, 10, -3);
            Curve(cr, 6, 1, -6, 1, -10, -3);
            cairo_fill(cr);
            break;
        case Mouth::kOh:
            open_shape([&] { EllipsePath(cr, 0, 2, 5.5, 7); });
            break;
        case Mouth::kSmallO:
            open_shape([&] { EllipsePath(cr, 0, 1, 3.2, 3.6); });
            break;
        case Mouth::kWavy:
            MoveTo(cr, -10, 2);
            Curve(cr, -7, -2, -5, -2, -3, 1);
            Curve(cr, -1, 4, 1, 4, 3, 1);
            Curve(cr, 5, -2, 7, -2, 10, 2);
            cairo_stroke(cr);
            break;
        case Mouth::kPout:
            MoveTo(cr, -5, 3);
            Curve(cr, -3, -2, 3, -2, 5, 3);
            cairo_stroke(cr);
            MoveTo(cr, -2, -1);
            Curve(cr, -1, -3, 1, -3, 2, -1);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            break;
        case Mouth::kFrown:
            MoveTo(cr, -8, 3);
            Curve(cr, -4, -3, 4, -3, 8, 3);
            cairo_stroke(cr);
            break;
        case Mouth::kShout: {
            // An angry shout: an arch with its corners pulled down and the upper teeth bared.
            // (A flat top over a round bottom would read as a laugh.)
            auto shape = [&] {
                MoveTo(cr, -12, 7);
                Curve(cr, -11, -3, -5, -7, 0, -7);
                Curve(cr, 5, -7, 11, -3, 12, 7);
                Curve(cr, 6, 4, -6, 4, -12, 7);
                cairo_close_path(cr);
            };
            open_shape(shape);
            // Bares the upper teeth: a white band 4.2 tall across the top of the arch, clipped to
            // the mouth. The outline is then stroked again so the line lies over the band's edge.
            cairo_save(cr);
            cairo_new_path(cr);
            shape();
            cairo_clip(cr);
            SetColor(cr, kWhite);
            cairo_rectangle(cr, -12, -8, 24, 4.2);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
            shape();
            Stroke(cr, 1.6, line);
            break;
        }
        case Mouth::kSmirk:
            MoveTo(cr, -8, 1);
            Curve(cr, -3, 4, 4, 3, 9, -4);
            cairo_stroke(cr);
            MoveTo(cr, 8, -5);
            cairo_line_to(cr, 10, -2);
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
            break;
        // Two small arcs that meet at (0, -1) in the middle.
        case Mouth::kCat:
            MoveTo(cr, -9, -2);
            Curve(cr, -8, 4, -1, 4, 0, -1);
            Curve(cr, 1, 4, 8, 4, 9, -2);
            cairo_stroke(cr);
            // A small fang.
            MoveTo(cr, 3, 1.5);
            cairo_line_to(cr, 4.5, 5);
            cairo_line_to(cr, 6, 1.8);
            SetColor(cr, kWhite);
            cairo_fill_preserve(cr);
            Stroke(cr, 0.9, line);
            break;
        case Mouth::kTeeth:
            open_shape([&] { RoundRect(cr, -10, -4, 20, 9, 3.5); });
            SetColor(cr, kWhite);
            RoundRect(cr, -9, -3, 18, 7, 3);
            cairo_fill(cr);
            SetColor(cr, line);
            cairo_set_line_width(cr, 1);
            MoveTo(cr, -9, 0.5);
            cairo_line_to(cr, 9, 0.5);
            cairo_stroke(cr);
            // Tooth gaps at x = -6, -2, 2 and 6. They are all added to one path and stroked
            // together.
            for (int x = -6; x <= 6; x += 4) {
                MoveTo(cr, x, -3);
                cairo_line_to(cr, x, 4);
            }
            cairo_stroke(cr);
            break;
    }
    cairo_restore(cr);
}

// Fills the current path with the source already set, then inks its outline.
void FillSourceInk(cairo_t* cr, Rgb ink, double ink_w) {
    // fill_preserve keeps the path for the ink. The ink stroke is centred on the edge, so half of
    // it overlaps the fill. When ink_w is 0 or less, the path is cleared instead, so the next
    // shape does not inherit it.
    cairo_fill_preserve(cr);
    if (ink_w > 0) {
        SetColor(cr, ink);
        cairo_set_line_width(cr, ink_w);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

}  // namespace

void FillInk(cairo_t* cr, Rgb fill, Rgb ink, double ink_w) {
    SetColor(cr, fill);
    FillSourceInk(cr, ink, ink_w);
}

// UsePattern takes over the pattern's reference, so a pattern fresh from Linear or Radial can be
// passed straight in.
void FillPatternInk(cairo_t* cr, cairo_pattern_t* fill, Rgb ink, double ink_w) {
    UsePattern(cr, fill);
    FillSourceInk(cr, ink, ink_w);
}

// The ears at x = ±46 are drawn first, so the face outline overlaps their inner halves.
void DrawFaceSkin(cairo_t* cr, const FaceStyle& fs, const Expression& ex) {
    // Ears, half hidden by the hair later.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        EllipsePath(cr, side * 46, 10, 7, 12);
        FillInk(cr, fs.skin, fs.line, 1.5);
    }
    cairo_new_path(cr);
    // Puffed cheeks push the outer jaw control points out by 4 and the inner ones by 2, rounding
    // the jaw while the chin stays at (0, 57).
    const double puff = ex.puffed ? 4 : 0;
    MoveTo(cr, -47, -40);
    cairo_line_to(cr, -47, 4);
    Curve(cr, -46 - puff, 26, -27 - puff * 0.5, 49, 0, 57);
    Curve(cr, 27 + puff * 0.5, 49, 46 + puff, 26, 47, 4);
    cairo_line_to(cr, 47, -40);
    Curve(cr, 40, -54, -40, -54, -47, -40);
    cairo_close_path(cr);
    // The gradient spans y = -40 to 57. skin_shadow sits at the top and fades into the skin by the
    // 0.3 stop, at about y = -10.9 (-40 + 0.3 × 97).
    FillPatternInk(cr, Linear(0, -40, 0, 57, {{0, fs.skin_shadow}, {0.3, fs.skin}, {1, fs.skin}}), fs.line, 1.8);
    // Cheeks.
    const double blush = ex.blush + (ex.hatch ? 0.35 : 0);
    if (blush > 0) {
        for (int side : {-1, 1}) {
            UsePattern(cr, Radial(side * 29, 27, 0, 13,
                                  {{0, Hex(0xff7f90), std::min(0.85, blush)}, {1, Hex(0xff7f90), 0}}));
            EllipsePath(cr, side * 29, 27, 14, 8);
            cairo_fill(cr);
        }
    }
    if (ex.hatch) {
        SetColor(cr, Hex(0xe0505f), 0.85);
        cairo_set_line_width(cr, 1.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                // Three slanted strokes per cheek, at offsets -5, 0 and 5 from the cheek centre x
                // = ±29.
                const double x = side * 29 + (i - 1) * 5;
                MoveTo(cr, x + 2, 23);
                cairo_line_to(cr, x - 2, 31);
                cairo_stroke(cr);
            }
    }
}

// The left eye is drawn mirrored, and both eyes receive the same gaze. The nose tick sits between
// y = 24 and 28.5, above the mouth at 40.
void DrawEyesNoseMouth(cairo_t* cr, const FaceStyle& fs, const Expression& ex) {
    OneEye(cr, fs, ex.left, ex.look_x, ex.look_y, true);
    OneEye(cr, fs, ex.right, ex.look_x, ex.look_y, false);
    // Nose: a small shaded tick.
    cairo_new_path(cr);
    MoveTo(cr, 1.5, 24);
    cairo_line_to(cr, -0.5, 28.5);
    SetColor(cr, Darker(fs.skin_shadow, 0.15));
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    DrawMouth(cr, ex.mouth);
}

// The heights are relative to the eye centre, and more negative means higher. kAngry puts the
// inner end lowest (-14) and the outer end highest (-27), so the brow slopes down to the nose.
// kWorried does the opposite.
void DrawBrows(cairo_t* cr, const FaceStyle& fs, const Expression& ex) {
    // inner y, middle y, outer y (relative to the eye centre line)
    double in = -21, mid = -26, out = -22;
    switch (ex.brow) {
        case Brow::kRaised: in = -28; mid = -34; out = -28; break;
        case Brow::kWorried: in = -29; mid = -27; out = -19; break;
        case Brow::kAngry: in = -14; mid = -22; out = -27; break;
        case Brow::kConfident: in = -20; mid = -26; out = -25; break;
        case Brow::kFlat: in = -20; mid = -22; out = -21; break;
        default: break;
    }
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * kEyeX, kEyeY);
        // Mirroring by side keeps x = -11 at the nose end for both brows. For side = -1, -11 maps
        // to -21 + 11 = -10.
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        // A tapered stroke: thick near the nose, thin at the end.
        MoveTo(cr, -11, in);
        // The upper edge runs along mid - 1.5 and the lower edge returns along mid + 0.8 to mid +
        // 1.2, ending 2.8 below the inner start. The brow is therefore about 2.8 thick at the nose
        // and tapers to a point at the outer end.
        Curve(cr, -4, mid - 1.5, 6, mid - 1.5, 15, out);
        Curve(cr, 6, mid + 0.8, -4, mid + 1.2, -11, in + 2.8);
        cairo_close_path(cr);
        SetColor(cr, fs.brow);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void DrawGlasses(cairo_t* cr, const FaceStyle& fs) {
    if (!fs.glasses) return;
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Each lens is 34 by 25, centred on its eye, from x = ±21 - 17 to ±21 + 17.
        RoundRect(cr, side * kEyeX - 17, kEyeY - 12, 34, 25, 9);
        SetColor(cr, Hex(0xcfe8ff), 0.18);
        cairo_fill_preserve(cr);
        Stroke(cr, 2.2, fs.glasses_c);
        // A glint on the lens.
        cairo_new_path(cr);
        MoveTo(cr, side * kEyeX + 6, kEyeY - 9);
        cairo_line_to(cr, side * kEyeX + 12, kEyeY - 3);
        Stroke(cr, 1.6, kWhite, 0.7);
        // Temple arm towards the ear.
        cairo_new_path(cr);
        // The arm runs from the lens's outer edge (±38) to the ear at ±46. The bridge below joins
        // the two lenses over the nose.
        MoveTo(cr, side * (kEyeX + 17), kEyeY - 5);
        cairo_line_to(cr, side * 46, kEyeY - 7);
        Stroke(cr, 2, fs.glasses_c);
    }
    cairo_new_path(cr);
    MoveTo(cr, -4.5, kEyeY - 4);
    Curve(cr, -2, kEyeY - 7, 2, kEyeY - 7, 4.5, kEyeY - 4);
    Stroke(cr, 2, fs.glasses_c);
}

void DrawMarks(cairo_t* cr, const Expression& ex) {
    if (ex.gloom) {
        // Vertical shade lines over the forehead and eyes.
        cairo_save(cr);
        cairo_new_path(cr);
        // The gloom is confined to the band y = -18..8, covering the forehead and the eyes.
        RoundRect(cr, -40, -18, 80, 26, 10);
        cairo_clip(cr);
        UsePattern(cr, Linear(0, -18, 0, 8, {{0, Hex(0x30204a), 0.45}, {1, Hex(0x30204a), 0}}));
        cairo_paint(cr);
        SetColor(cr, Hex(0x30204a), 0.55);
        cairo_set_line_width(cr, 1.4);
        for (int i = 0; i < 9; ++i) {
            // Nine lines at x = -36 to 36, spaced 9 apart. Their ends cycle through y = -6, -3 and
            // 0, so the lengths vary.
            const double x = -36 + i * 9;
            MoveTo(cr, x, -18);
            cairo_line_to(cr, x, -6 + (i % 3) * 3);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    if (ex.sweat) {
        cairo_new_path(cr);
        // The drop sits at (52, -22), just outside the right edge of the face (x = 47), with its
        // tip pointing up to y = -36.
        const double x = 52, y = -22;
        MoveTo(cr, x, y - 14);
        Curve(cr, x + 3, y - 6, x + 9, y - 1, x + 9, y + 4);
        Curve(cr, x + 9, y + 10, x - 9, y + 10, x - 9, y + 4);
        Curve(cr, x - 9, y - 1, x - 3, y - 6, x, y - 14);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(x, y - 14, x, y + 10, {{0, Hex(0xdff4ff)}, {1, Hex(0x7cc6f2)}}), Hex(0x3a7fb8),
                       1.6);
        SetColor(cr, kWhite);
        EllipsePath(cr, x - 3, y + 2, 2, 3);
        cairo_fill(cr);
    }
    if (ex.anger) {
        // Four bulging strokes around a centre: the classic vein.
        cairo_save(cr);
        // The mark is placed at the upper left of the forehead. One curved stroke is drawn four
        // times, turned a quarter turn each time.
        cairo_translate(cr, -30, -44);
        SetColor(cr, Hex(0xe02638));
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int q = 0; q < 4; ++q) {
            cairo_save(cr);
            cairo_rotate(cr, q * M_PI / 2);
            cairo_new_path(cr);
            MoveTo(cr, 3, -11);
            Curve(cr, 3, -5, 5, -3, 11, -3);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    if (ex.tear) {
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            // Each tear starts below the outer eye corner, at x = ±32 and y = 18.
            const double x = side * (kEyeX + 11), y = kEyeY + 12;
            MoveTo(cr, x, y);
            Curve(cr, x + side * 2, y + 5, x + side * 3, y + 8, x + side * 1, y + 11);
            Curve(cr, x - side * 1, y + 12, x - side * 2, y + 8, x, y);
            SetColor(cr, Hex(0x9fd8ff), 0.9);
            cairo_fill(cr);
        }
    }
}

}  // namespace assetgen::art
