// The standing figures. Every pose of a character is drawn from the same layers (back
// hair, body, head); a pose changes only the face and the forearms, and those always stay
// inside the outline that hair and clothes give, so all poses share one mask.
#include "characters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <stdexcept>

namespace assetgen::art {

namespace {

using P = std::pair<double, double>;

// ---- Small drawing vocabulary ----

// A tapered limb between two joints, with round ends.
void Limb(cairo_t* cr, P a, P b, double wa, double wb) {
    // Works in a local frame with `a` at the origin and `b` on the positive x axis, `len` away.
    // The half circle of radius wa/2 round `a`, the far edge, and the half circle of radius wb/2
    // round `b` make one closed capsule that narrows from wa to wb. For example, a=(0,0), b=(0,10)
    // gives ang=π/2 and len=10. Only the path is built; callers clear the path before and fill it
    // after.
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len = std::hypot(dx, dy);
    const double ang = std::atan2(dy, dx);
    cairo_save(cr);
    cairo_translate(cr, a.first, a.second);
    cairo_rotate(cr, ang);
    // Starts a fresh sub-path so the first arc does not get a straight line joined to it from
    // whatever current point the caller left.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, wa / 2, M_PI / 2, 3 * M_PI / 2);
    cairo_line_to(cr, len, -wb / 2);
    cairo_arc(cr, len, 0, wb / 2, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    // Cairo fixes path points in device space as they are added, so restoring the matrix keeps the
    // rotated capsule where it was built.
    cairo_restore(cr);
}

// Three tones per skin: `fill` for the flesh, `shade` for creases and under-chin shadow, `ink` for
// outlines.
struct Skin {
    Rgb fill, shade, ink;
};

// kFist and kGrip are drawn identically; kPoint is the same fist with one finger added.
enum class Hand { kRelaxed, kFist, kPoint, kThumbUp, kOpen, kGrip };

// A hand with its wrist at `w`; `deg` turns it (0: fingers down, 180: fingers up).
// `mirror` flips thumb side for the viewer's left hand.
void DrawHand(cairo_t* cr, P w, double deg, Hand kind, const Skin& s, bool mirror) {
    // In the hand's own frame the wrist is at the origin and the fingers run towards +y. Mirroring
    // is applied after the rotation, so it flips the thumb side within the hand rather than
    // flipping the turn.
    cairo_save(cr);
    cairo_translate(cr, w.first, w.second);
    cairo_rotate(cr, deg * M_PI / 180);
    if (mirror) cairo_scale(cr, -1, 1);
    // The round cap, like the transforms, is undone by the restore at the end, so callers keep
    // their own line style.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (kind) {
        case Hand::kRelaxed: {
            cairo_new_path(cr);
            // Palm and closed fingers run from y -2 at the wrist to about y 29; the thumb that
            // follows sits on the negative x side.
            SmoothClosed(cr, {{-8, -2}, {8, -2}, {10, 10}, {9, 21}, {5, 28}, {-1, 29}, {-6, 25}, {-9, 12}});
            FillInk(cr, s.fill, s.ink, 1.6);
            // Thumb in front.
            cairo_new_path(cr);
            SmoothClosed(cr, {{-8, 6}, {-4, 9}, {-5, 18}, {-9, 22}, {-11, 15}});
            FillInk(cr, s.fill, s.ink, 1.4);
            cairo_new_path(cr);
            // Two short strokes in the shade tone mark the gaps between fingers.
            cairo_move_to(cr, 2, 17);
            cairo_line_to(cr, 2.5, 26);
            cairo_move_to(cr, 6, 16);
            cairo_line_to(cr, 6, 23);
            Stroke(cr, 1.2, s.shade);
            break;
        }
        case Hand::kFist:
        case Hand::kGrip:
        case Hand::kPoint: {
            // The extended finger runs from y 10 to y 40, past the fist's lower edge at about 23.
            // It is drawn first so the fist covers its root.
            if (kind == Hand::kPoint) {
                cairo_new_path(cr);
                RoundRect(cr, -8, 10, 7.5, 30, 3.7);
                FillInk(cr, s.fill, s.ink, 1.5);
            }
            cairo_new_path(cr);
            SmoothClosed(cr, {{-10, -1}, {10, -1}, {12, 9}, {11, 19}, {3, 23}, {-8, 21}, {-12, 11}});
            FillInk(cr, s.fill, s.ink, 1.6);
            cairo_new_path(cr);
            // Knuckle creases at x -4, 1 and 6. The pointing hand skips the x -4 crease because
            // that finger lies over its extended one.
            for (double x : {-4.0, 1.0, 6.0}) {
                if (kind == Hand::kPoint && x < 0) continue;
                cairo_move_to(cr, x, 14);
                cairo_line_to(cr, x + 0.5, 21);
            }
            Stroke(cr, 1.1, s.ink);
            cairo_new_path(cr);
            // The curve from the thumb side across the fingers marks the curled thumb.
            cairo_move_to(cr, -11, 8);
            cairo_curve_to(cr, -6, 12, 0, 12, 5, 9);
            Stroke(cr, 1.4, s.ink);
            break;
        }
        // All of this shape lies at negative x and negative y, up and to the thumb side of the
        // wrist. DrawArm forces deg to 0 for this hand, so only the mirror flag changes it.
        case Hand::kThumbUp: {
            // Upright whatever the arm: a fist turned towards the body with the thumb up.
            cairo_new_path(cr);
            RoundRect(cr, -23, -36, 9.5, 26, 4.7);
            FillInk(cr, s.fill, s.ink, 1.5);
            cairo_new_path(cr);
            SmoothClosed(cr, {{-1, -12}, {-20, -14}, {-27, -5}, {-25, 8}, {-13, 11}, {-1, 8}});
            FillInk(cr, s.fill, s.ink, 1.6);
            cairo_new_path(cr);
            // Horizontal creases across the fist from y -5 to 5 stand for the stacked fingers seen
            // from the side.
            for (double y : {-5.0, 0.0, 5.0}) {
                cairo_move_to(cr, -24, y);
                cairo_line_to(cr, -13, y + 0.5);
            }
            Stroke(cr, 1.1, s.ink);
            break;
        }
        case Hand::kOpen: {
            // Palm towards the viewer, fingers spread.
            for (int i = 0; i < 4; ++i) {
                // Finger i is tilted (-24 + 16i)°, giving -24, -8, 8 and 24, and is 15, 17, 17 and
                // 13 long from a base at x -6 + 4.3i. For i=0, a=-24°, so the tip is about (-12.1,
                // 25.7). The fingers fan out symmetrically around the palm's centre line.
                const double a = (-24 + i * 16) * M_PI / 180;
                const double len = i == 0 ? 15 : (i == 3 ? 13 : 17);
                const P base{-6 + i * 4.3, 12};
                cairo_new_path(cr);
                Limb(cr, base, {base.first + std::sin(-a) * len * -1, base.second + std::cos(a) * len}, 6.2, 5.2);
                FillInk(cr, s.fill, s.ink, 1.4);
            }
            // Drawn before the palm so the palm covers the thumb's root, as it does for the finger
            // roots.
            cairo_new_path(cr);
            Limb(cr, {-8, 8}, {-17, 16}, 7, 6);
            FillInk(cr, s.fill, s.ink, 1.4);
            cairo_new_path(cr);
            // The palm comes last of the solid shapes so it hides where all five digits join.
            SmoothClosed(cr, {{-8, -2}, {8, -2}, {10, 8}, {8, 17}, {-1, 19}, {-9, 15}, {-10, 6}});
            FillInk(cr, s.fill, s.ink, 1.6);
            cairo_new_path(cr);
            cairo_move_to(cr, -3, 10);
            cairo_curve_to(cr, 0, 13, 4, 13, 6, 9);
            Stroke(cr, 1.2, s.shade);
            break;
        }
    }
    cairo_restore(cr);
}

// A sleeve or limb filled with a side-lit gradient and inked.
void Sleeve(cairo_t* cr, P a, P b, double wa, double wb, Rgb c, Rgb ink) {
    // (nx, ny) is the forearm direction turned by 90°. The gradient runs across the limb's width
    // at its midpoint, light on one side and dark on the other, over the larger half width. `a`
    // and `b` must differ, because `n` divides the normal.
    cairo_new_path(cr);
    Limb(cr, a, b, wa, wb);
    const double nx = -(b.second - a.second), ny = b.first - a.first;
    const double n = std::hypot(nx, ny);
    const double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
    const double r = std::max(wa, wb) / 2;
    FillPatternInk(cr,
                   Linear(mx - nx / n * r, my - ny / n * r, mx + nx / n * r, my + ny / n * r,
                          {{0, Lighter(c, 0.12)}, {0.5, c}, {1, Darker(c, 0.16)}}),
                   ink, 1.8);
}

// Hair strand lines: thin darker curves that follow the flow.
void Strands(cairo_t* cr, const std::vector<std::vector<P>>& lines, Rgb c, double w, double alpha = 0.7) {
    // Every curve gets its own new path and stroke, so strands never join into one polyline. The
    // colour, width and cap set here persist on the context after the call.
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& l : lines) {
        cairo_new_path(cr);
        SmoothOpen(cr, l);
        cairo_stroke(cr);
    }
}

// The glossy band across the crown: a soft crescent with a few bright glints.
void HairShine(cairo_t* cr, double y, double half_w, Rgb light) {
    // The crescent lies between two curves that meet at (±half_w, y+6). The top edge bulges
    // towards y-8 and the lower edge only towards y+2.
    cairo_new_path(cr);
    cairo_move_to(cr, -half_w, y + 6);
    cairo_curve_to(cr, -half_w * 0.5, y - 8, half_w * 0.5, y - 8, half_w, y + 6);
    cairo_curve_to(cr, half_w * 0.5, y + 2, -half_w * 0.5, y + 2, -half_w, y + 6);
    cairo_close_path(cr);
    SetColor(cr, light, 0.3);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Seven glints spaced half_w/4.2 apart. With half_w 36 that is 8.57 px, so the outermost sit
    // at ±25.7. Even i gets an 11 px glint 3 wide and odd i a 7 px glint 2.2 wide; i%2 is -1 for
    // negative odd i, which still counts as true. Each glint starts 1.6 px lower per step from the
    // centre and leans outward by 0.6i.
    for (int i = -3; i <= 3; ++i) {
        const double x = i * half_w / 4.2;
        const double top = y - 4 + std::abs(i) * 1.6;
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + i * 0.6, top + (i % 2 ? 7 : 11));
        Stroke(cr, i % 2 ? 2.2 : 3, Lighter(light, 0.4), 0.8);
    }
}

// Bangs: a fringe of pointed locks hanging from the crown. Tips are (x, y) in head space,
// from left to right.
void Bangs(cairo_t* cr, const std::vector<P>& tips, double root_y, Rgb base, Rgb dark, Rgb ink) {
    // Needs at least one tip, because front() and back() are read; with exactly one tip the lock
    // loop draws nothing. The dome reaches 4 px past the outermost tips.
    const double left = tips.front().first - 4, right = tips.back().first + 4;
    // Walks from the last tip to the first. Between each pair of neighbours it draws a notch whose
    // peak sits midway in x and 13 above the higher tip. For tips (-50,-2) and (-36,-12) the peak
    // is (-43,-25). Passing start=false continues from the current point.
    auto locks = [&](bool start) {
        if (start) cairo_move_to(cr, tips.back().first, tips.back().second);
        for (size_t i = tips.size() - 1; i > 0; --i) {
            const P b = tips[i], a = tips[i - 1];
            const double vx = (a.first + b.first) / 2, vy = std::min(a.second, b.second) - 13;
            cairo_curve_to(cr, b.first - 1, b.second - 8, vx + 3, vy + 3, vx, vy);
            cairo_curve_to(cr, vx - 3, vy + 3, a.first + 1, a.second - 8, a.first, a.second);
        }
    };
    // Goes up from the left root, over the dome to the right root, down to the last tip, and back
    // along the locks to the first tip. Closing the path then joins the first tip to the left
    // root.
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, left, root_y + 26);
        cairo_curve_to(cr, left - 2, root_y - 34, right + 2, root_y - 34, right, root_y + 26);
        cairo_line_to(cr, tips.back().first, tips.back().second);
        locks(false);
        cairo_close_path(cr);
    };
    // The fringe's soft shadow on the forehead.
    cairo_save(cr);
    // The same outline shifted 5 px down and filled in a translucent skin-shadow tone before the
    // hair. Once the hair covers it, only a 5 px band under the lock tips stays visible.
    cairo_translate(cr, 0, 5);
    outline();
    SetColor(cr, Hex(0xd99a8a), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    outline();
    // The colour holds at base for the upper 55% and darkens only towards the tips.
    UsePattern(cr, Linear(0, root_y - 20, 0, root_y + 60, {{0, base}, {0.55, base}, {1, dark}}));
    cairo_fill(cr);
    // Ink only the lower edge, so the fringe melts into the crown.
    cairo_new_path(cr);
    // locks(true) moves to the last tip itself and traces only the zigzag, so the dome over the
    // crown gets no ink line.
    locks(true);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

struct HairColors {
    Rgb base, dark, light, ink;
};

// Turns four hex colours into a HairColors, in the same field order as the struct.
HairColors HairOf(uint32_t base, uint32_t dark, uint32_t light, uint32_t ink) {
    return {Hex(base), Hex(dark), Hex(light), Hex(ink)};
}

// ---- Poses ----

enum class Arm {
    // The side a value applies to is set by the Pose field it is stored in; DrawArm receives the
    // side separately.
    kDown,       // hanging, hand relaxed
    kDownFist,   // hanging, fist clenched
    kFingerUp,   // wagging a finger beside the face
    kThumbUp,    // thumb up in front of the chest
    kOpenChest,  // startled open hand at the chest
    kFistChest,  // fist at the collar
    kCheek,      // hand at the cheek
    kChin,       // finger on the chin
    kWave,       // raised beside the head
    // Both clasp kinds and kCrossed make DrawArm draw only the upper arm; DrawFoldedArms must then
    // be called once to draw both forearms.
    kClasp,      // hands together in front of the waist (drawn once for both)
    kClaspChest, // hands together at the chest
    kCrossed,    // arms folded
    kFistRaised, // angry fist
    kFistWaist,  // fist clenched in front of the hip
    kPointer,    // holding the lecturer's pointer
    kGadget,     // holding the beam gadget up
    kHoldElbow,  // supporting the other arm's elbow
};

// A default Pose has both arms hanging relaxed. The pose builders change only what differs from
// that default.
struct Pose {
    Expression ex;
    Arm left = Arm::kDown;   // viewer's left arm
    Arm right = Arm::kDown;  // viewer's right arm
};

// ---- Shared body parts ----

struct BodyFrame {
    // Joints in figure space (x relative to the centre line), viewer's right side; the
    // left side mirrors them.
    P shoulder, elbow, wrist;
    // Width of the upper-arm sleeve at the shoulder and of the forearm. Sleeves widen by 2 at the
    // elbow so the two parts overlap there.
    double upper_w, fore_w;
};

// The forearm from the elbow to the wrist with the cuff at its end; returns its angle.
double Forearm(cairo_t* cr, const BodyFrame& f, P el, P wrist, Rgb sleeve, Rgb ink, Rgb cuff) {
    // Tapers from fore_w + 2 at the elbow to fore_w. The returned angle, in radians, is the
    // forearm's direction, which DrawArm uses to turn and place the hand.
    Sleeve(cr, el, wrist, f.fore_w + 2, f.fore_w, sleeve, ink);
    const double ang = std::atan2(wrist.second - el.second, wrist.first - el.first);
    cairo_save(cr);
    cairo_translate(cr, wrist.first, wrist.second);
    cairo_rotate(cr, ang);
    cairo_new_path(cr);
    // In the forearm's frame the cuff runs from 7 px before the wrist to 1 px past it, 2 px wider
    // than the sleeve, so it hides the sleeve's rounded end.
    RoundRect(cr, -7, -f.fore_w / 2 - 1, 8, f.fore_w + 2, 2.5);
    FillInk(cr, cuff, ink, 1.5);
    cairo_restore(cr);
    return ang;
}

// Draws one arm (viewer's right when side = 1) for the given gesture. Returns nothing;
// hands that cross the body are drawn by the caller's ordering.
void DrawArm(cairo_t* cr, const BodyFrame& f, int side, Arm arm, Rgb sleeve, Rgb sleeve_ink, const Skin& skin,
             Rgb cuff) {
    // `X` mirrors a right-side point for side = -1. The upper arm always goes from shoulder to
    // elbow, and the elbow never moves; a gesture only relocates the wrist.
    auto X = [&](P p) { return P{p.first * side, p.second}; };
    const P sh = X(f.shoulder), el = X(f.elbow);
    Sleeve(cr, sh, el, f.upper_w, f.fore_w + 2, sleeve, sleeve_ink);
    P wrist = X(f.wrist);
    double hand_deg = 0;
    Hand hand = Hand::kRelaxed;
    switch (arm) {
        case Arm::kDown: break;
        case Arm::kDownFist: hand = Hand::kFist; break;
        // Each case places the wrist relative to the frame's shoulder or elbow before mirroring.
        // For Vessaly's kThumbUp on side 1, the wrist is (56-12, 318-48) = (44, 270), and (-44,
        // 270) on the viewer's left.
        case Arm::kPointer: hand = Hand::kGrip; wrist = X({f.wrist.first - 2, f.wrist.second - 4}); break;
        case Arm::kFingerUp: wrist = X({f.shoulder.first - 2, f.shoulder.second + 22}); hand = Hand::kPoint; hand_deg = 172; break;
        case Arm::kThumbUp: wrist = X({f.shoulder.first - 12, f.elbow.second - 48}); hand = Hand::kThumbUp; hand_deg = 0; break;
        case Arm::kOpenChest: wrist = X({f.shoulder.first - 22, f.elbow.second - 40}); hand = Hand::kOpen; hand_deg = 190; break;
        case Arm::kFistChest: wrist = X({f.shoulder.first - 34, f.elbow.second - 58}); hand = Hand::kFist; hand_deg = 150; break;
        case Arm::kCheek: wrist = X({f.shoulder.first - 8, f.shoulder.second - 6}); hand = Hand::kRelaxed; hand_deg = 200; break;
        case Arm::kChin: wrist = X({f.shoulder.first - 36, f.shoulder.second - 2}); hand = Hand::kPoint; hand_deg = 160; break;
        case Arm::kWave: wrist = X({f.elbow.first + 22, f.shoulder.second - 42}); hand = Hand::kOpen; hand_deg = 175; break;
        case Arm::kFistRaised: wrist = X({f.shoulder.first - 18, f.shoulder.second + 30}); hand = Hand::kFist; hand_deg = 175; break;
        case Arm::kFistWaist: wrist = X({f.elbow.first - 40, f.elbow.second + 44}); hand = Hand::kFist; hand_deg = 40; break;
        case Arm::kGadget: wrist = X({f.elbow.first + 6, f.shoulder.second - 18}); hand = Hand::kGrip; hand_deg = 175; break;
        // -f.elbow.first + 8 puts the wrist across the body, near the other arm's elbow. For Rilka
        // on side -1 the wrist is (-(-62+8), 306) = (54, 306), close to her right elbow at (62,
        // 322).
        case Arm::kHoldElbow: wrist = X({-f.elbow.first + 8, f.elbow.second - 16}); hand = Hand::kRelaxed; hand_deg = 260; break;
        case Arm::kClasp: case Arm::kClaspChest: case Arm::kCrossed: break;  // drawn by DrawFoldedArms
    }
    // The upper arm is already drawn at this point; for folded kinds the forearms come from
    // DrawFoldedArms.
    if (arm == Arm::kClasp || arm == Arm::kClaspChest || arm == Arm::kCrossed) return;
    const double ang = Forearm(cr, f, el, wrist, sleeve, sleeve_ink, cuff);
    const bool mirror_hand = side < 0;
    // Hanging hands follow the forearm. At deg 0 the fingers point along +y, which is 90° in atan2
    // terms, so 90 is taken off. Vessaly's kDown arm runs from (78,318) to (82,408): ang ≈ 87.5°,
    // so deg ≈ -2.5. Other gestures use fixed angles, which are negated on the mirrored side.
    double deg = hand_deg;
    if (arm == Arm::kDown || arm == Arm::kDownFist || arm == Arm::kPointer)
        deg = (ang * 180 / M_PI) - 90;
    else if (side < 0)
        deg = -deg;
    // The thumb-up hand is drawn upright whatever the forearm does, so its angle is never mirrored
    // or derived.
    if (hand == Hand::kThumbUp) deg = 0;
    // The hand's origin is pushed 2 px past the wrist along the forearm, under the cuff that
    // already covers the sleeve end.
    DrawHand(cr, {wrist.first + std::cos(ang) * 2, wrist.second + std::sin(ang) * 2}, deg, hand, skin, mirror_hand);
}

// Both forearms together: clasped hands or folded arms.
void DrawFoldedArms(cairo_t* cr, const BodyFrame& f, Arm kind, Rgb sleeve, Rgb ink, const Skin& skin, Rgb cuff) {
    // The left elbow is the right one mirrored; neither moves from the frame.
    const P el_r = f.elbow, el_l = {-f.elbow.first, f.elbow.second};
    if (kind == Arm::kCrossed) {
        // The viewer's right forearm goes under, the left one over it.
        const double y = f.elbow.second - 22;
        // The forearm underneath is shaded a little darker than the one on top.
        Sleeve(cr, el_r, {-f.elbow.first * 0.45, y - 4}, f.fore_w + 2, f.fore_w + 1, Darker(sleeve, 0.08), ink);
        cairo_new_path(cr);
        DrawHand(cr, {-f.elbow.first * 0.62, y - 6}, -80, Hand::kRelaxed, skin, true);
        Sleeve(cr, el_l, {f.elbow.first * 0.55, y + 6}, f.fore_w + 2, f.fore_w + 1, sleeve, ink);
        DrawHand(cr, {f.elbow.first * 0.7, y + 5}, 80, Hand::kRelaxed, skin, false);
        return;
    }
    // The hands meet at the centre line: 50 below the elbow for kClasp, 40 above it for
    // kClaspChest. For Rilka (elbow y 322) that is 372 and 282. The wrists are placed at (±hx, hy
    // - 8).
    const double hy = kind == Arm::kClasp ? f.elbow.second + 50 : f.elbow.second - 40;
    const double hx = kind == Arm::kClasp ? 10 : 12;
    for (int side : {1, -1}) Forearm(cr, f, side > 0 ? el_r : el_l, {side * hx, hy - 8}, sleeve, ink, cuff);
    // Two hands folded over each other.
    cairo_new_path(cr);
    // The viewer's left hand is drawn first and the right one is drawn over it, overlapping across
    // the centre line.
    SmoothClosed(cr, {{-16, hy - 12}, {-2, hy - 14}, {6, hy - 4}, {4, hy + 12}, {-8, hy + 14}, {-18, hy + 2}});
    FillInk(cr, skin.fill, skin.ink, 1.6);
    cairo_new_path(cr);
    SmoothClosed(cr, {{16, hy - 14}, {2, hy - 12}, {-8, hy - 2}, {-6, hy + 10}, {6, hy + 13}, {18, hy + 2}});
    FillInk(cr, skin.fill, skin.ink, 1.6);
    cairo_new_path(cr);
    // Crease lines across the hand on top show its fingers.
    for (double x : {-3.0, 2.0, 7.0}) {
        cairo_move_to(cr, x, hy + 1);
        cairo_line_to(cr, x + 2, hy + 10);
    }
    Stroke(cr, 1.2, skin.shade);
}

// A trapezoid that widens by 1 px on each side towards the bottom.
void Neck(cairo_t* cr, double top, double bottom, double half_w, const Skin& s) {
    cairo_new_path(cr);
    cairo_move_to(cr, -half_w, top);
    cairo_line_to(cr, -half_w - 1, bottom);
    cairo_line_to(cr, half_w + 1, bottom);
    cairo_line_to(cr, half_w, top);
    cairo_close_path(cr);
    FillInk(cr, s.fill, s.ink, 1.6);
    // Shadow under the chin.
    cairo_new_path(cr);
    cairo_move_to(cr, -half_w, top);
    // Fills the lens between the chin line and a curve sagging 14 px below it, plus a 4 px strip
    // above `top`, in the flat shade tone with no ink.
    cairo_curve_to(cr, -half_w, top + 14, half_w, top + 14, half_w, top);
    cairo_line_to(cr, half_w, top - 4);
    cairo_line_to(cr, -half_w, top - 4);
    cairo_close_path(cr);
    SetColor(cr, s.shade);
    cairo_fill(cr);
}

// Heads are drawn a little larger than the face geometry's own unit, for the anime look.
constexpr double kHeadScale = 1.1;

const Skin kSkin{Hex(0xffe8da), Hex(0xf1bfa9), Hex(0x8a5048)};

// The crown of the hair behind the face, then the face itself.
void CrownAndFace(cairo_t* cr, const HairColors& h, double r, const FaceStyle& fs, const Expression& ex) {
    // The crown disc is centred 14 above the head centre and must go down before the face, which
    // is painted over it. The side locks and fringe that callers add afterwards then cover the
    // face's edges.
    cairo_new_path(cr);
    EllipsePath(cr, 0, -14, r, r);
    FillInk(cr, h.base, h.ink, 2);
    DrawFaceSkin(cr, fs, ex);
    DrawEyesNoseMouth(cr, fs, ex);
}

// ---- ヴェサリ ----

const HairColors kVesHair = HairOf(0x35c2b4, 0x1f7f8a, 0x9ff0e2, 0x14555e);
const Rgb kCoat = Hex(0xf7f9fc), kCoatShade = Hex(0xd5deea), kCoatInk = Hex(0x5f6f8a);
const Rgb kDress = Hex(0x2c3252), kDressInk = Hex(0x161a30);
// The centre is placed right of the 340-wide canvas's middle because the pointer tip lies 176 to
// the left of it. That puts the tip at x 20, and its star of radius 12 reaches to x 8.
constexpr double kVesCx = 196, kVesHeadY = 118;

FaceStyle VesFace() {
    FaceStyle fs;
    fs.iris = Hex(0xd9843a);  // warm amber against the teal hair
    // Only VesHead calls DrawGlasses, so of the figures here only Vessaly's head draws glasses.
    fs.glasses = true;
    fs.brow = Hex(0x1f6f74);
    return fs;
}

// The viewer's left arm is always the pointer hand. Only poses 1 to 10 exist, and any other number
// throws. Cases that do not set `right` leave it hanging.
Pose VesPose(int n) {
    Pose p;
    p.left = Arm::kPointer;
    Expression& e = p.ex;
    switch (n) {
        case 1: e.mouth = Mouth::kSmile; e.brow = Brow::kConfident; break;
        case 2: e.left = e.right = Eye::kHappy; e.mouth = Mouth::kOpenSmile; e.blush = 0.45; p.right = Arm::kThumbUp; break;
        case 3: e.brow = Brow::kNormal; e.mouth = Mouth::kOpenSmile; e.look_x = -0.2; p.right = Arm::kOpenChest; break;
        case 4: e.left = e.right = Eye::kWide; e.brow = Brow::kWorried; e.mouth = Mouth::kShout; e.sweat = true; e.gloom = true; p.right = Arm::kCheek; break;
        // Wide-eyed with a raised finger: a start at the intruder, "mark this" in the lecture.
        case 5: e.brow = Brow::kRaised; e.mouth = Mouth::kOh; e.look_x = -0.2; p.right = Arm::kFingerUp; break;
        case 7: e.left = e.right = Eye::kSparkle; e.brow = Brow::kWorried; e.mouth = Mouth::kWavy; e.blush = 0.55; e.tear = true; e.look_x = 0.5; p.right = Arm::kFistChest; break;
        case 9: e.brow = Brow::kNormal; e.mouth = Mouth::kSmallO; e.look_x = 0.5; e.look_y = -0.6; p.right = Arm::kChin; break;
        case 6: e.right = Eye::kHappy; e.brow = Brow::kConfident; e.mouth = Mouth::kSmirk; e.look_x = -0.3; p.right = Arm::kFingerUp; break;
        case 8: e.left = e.right = Eye::kSad; e.brow = Brow::kWorried; e.mouth = Mouth::kWavy; e.sweat = true; e.look_x = 0.6; e.look_y = 0.3; p.right = Arm::kFistChest; break;
        case 10: e.left = e.right = Eye::kSqueeze; e.brow = Brow::kWorried; e.mouth = Mouth::kWavy; e.blush = 0.7; e.hatch = true; p.right = Arm::kCheek; break;
        default: throw std::runtime_error("no such pose of Vessaly");
    }
    return p;
}

// Drawn in figure space, not head space, so kHeadScale does not apply. The left half of the
// outline is written out and the right half repeats it with x negated, ending back at (0,36). The
// bottom edge is straight at y 404 between the inner tips.
void VesBackHair(cairo_t* cr) {
    const HairColors& h = kVesHair;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 36);
    cairo_curve_to(cr, -64, 34, -84, 80, -80, 140);
    cairo_curve_to(cr, -78, 190, -84, 220, -92, 244);
    cairo_curve_to(cr, -100, 250, -104, 252, -108, 250);  // a lock flicking out
    cairo_curve_to(cr, -100, 262, -96, 272, -96, 282);
    cairo_curve_to(cr, -98, 310, -102, 330, -104, 350);
    cairo_curve_to(cr, -106, 372, -104, 388, -98, 404);  // tip
    cairo_curve_to(cr, -92, 392, -88, 384, -84, 372);
    cairo_curve_to(cr, -82, 392, -78, 404, -70, 416);  // tip
    cairo_curve_to(cr, -64, 400, -60, 390, -58, 376);
    cairo_curve_to(cr, -52, 390, -46, 398, -38, 404);  // tip
    cairo_line_to(cr, 38, 404);
    cairo_curve_to(cr, 46, 398, 52, 390, 58, 376);
    cairo_curve_to(cr, 60, 390, 64, 400, 70, 416);
    cairo_curve_to(cr, 78, 404, 82, 392, 84, 372);
    cairo_curve_to(cr, 88, 384, 92, 392, 98, 404);
    cairo_curve_to(cr, 104, 388, 106, 372, 104, 350);
    cairo_curve_to(cr, 102, 330, 98, 310, 96, 282);
    cairo_curve_to(cr, 96, 272, 100, 262, 108, 250);
    cairo_curve_to(cr, 104, 252, 100, 250, 92, 244);
    cairo_curve_to(cr, 84, 220, 78, 190, 80, 140);
    cairo_curve_to(cr, 84, 80, 64, 34, 0, 36);
    cairo_close_path(cr);
    FillPatternInk(cr, Linear(0, 40, 0, 410, {{0, h.base}, {0.4, h.dark}, {1, Darker(h.dark, 0.25)}}), h.ink, 2);
    Strands(cr,
            {{{-60, 120}, {-70, 220}, {-88, 330}, {-96, 390}},
             {{60, 120}, {70, 220}, {88, 330}, {96, 390}},
             {{-48, 200}, {-62, 300}, {-66, 390}},
             {{48, 200}, {62, 300}, {66, 390}}},
            h.ink, 1.4, 0.5);
}

void VesBody(cairo_t* cr) {
    // Dress.
    cairo_new_path(cr);
    // The dress runs to y 512, the canvas bottom, which DrawStanding anchors to the ground line.
    Poly(cr, {{-16, 190}, {16, 190}, {54, 212}, {50, 260}, {42, 322}, {54, 388}, {62, 512}, {-62, 512}, {-54, 388},
              {-42, 322}, {-50, 260}, {-54, 212}});
    FillPatternInk(cr, Linear(-60, 0, 60, 0, {{0, Darker(kDress, 0.2)}, {0.5, Lighter(kDress, 0.12)}, {1, Darker(kDress, 0.2)}}),
                   kDressInk, 1.8);
    // Belt and a teal bow at the collar.
    cairo_new_path(cr);
    Poly(cr, {{-44, 314}, {44, 314}, {45, 326}, {-45, 326}});
    FillInk(cr, kVesHair.dark, kDressInk, 1.2);
    // Coat panels.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 192);
        cairo_curve_to(cr, 34, 196, 50, 202, 66, 212);
        cairo_curve_to(cr, 74, 250, 74, 300, 80, 340);
        cairo_curve_to(cr, 88, 400, 98, 460, 108, 512);
        cairo_line_to(cr, 40, 512);
        cairo_curve_to(cr, 36, 450, 32, 380, 30, 330);
        cairo_line_to(cr, 26, 300);
        // The panel's inner edge steps in to form the lapel opening; the next shape fills the same
        // fold in the shade colour.
        cairo_line_to(cr, 44, 262);
        cairo_line_to(cr, 18, 214);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(20, 0, 100, 0, {{0, kCoat}, {0.7, kCoat}, {1, kCoatShade}}), kCoatInk, 1.8);
        // Lapel fold and pocket.
        cairo_new_path(cr);
        Poly(cr, {{18, 214}, {44, 262}, {26, 300}, {24, 250}});
        FillInk(cr, kCoatShade, kCoatInk, 1.4);
        cairo_new_path(cr);
        cairo_move_to(cr, 46, 420);
        cairo_line_to(cr, 82, 416);
        Stroke(cr, 1.4, kCoatInk);
        // Fold lines of the coat.
        cairo_new_path(cr);
        cairo_move_to(cr, 62, 350);
        cairo_curve_to(cr, 66, 420, 74, 470, 80, 512);
        Stroke(cr, 3, kCoatShade);
        cairo_restore(cr);
    }
    // Pen in the breast pocket.
    cairo_new_path(cr);
    // Drawn outside the mirroring loop, so the pen sits only in the viewer's left pocket.
    RoundRect(cr, -48, 268, 5, 20, 2);
    FillInk(cr, Hex(0xe8506a), kCoatInk, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -56, 284);
    cairo_line_to(cr, -36, 282);
    Stroke(cr, 1.4, kCoatInk);
    // Standing collar and the bow.
    cairo_new_path(cr);
    cairo_move_to(cr, -22, 186);
    cairo_curve_to(cr, -20, 200, 20, 200, 22, 186);
    cairo_line_to(cr, 18, 196);
    cairo_curve_to(cr, 10, 206, -10, 206, -18, 196);
    cairo_close_path(cr);
    FillInk(cr, kCoat, kCoatInk, 1.4);
    // Per side, the bow's wing and then its hanging tail, with a round knot over both at the
    // centre.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        Poly(cr, {{0, 206}, {side * 16.0, 198}, {side * 18.0, 214}});
        FillInk(cr, kVesHair.base, kVesHair.ink, 1.4);
        cairo_new_path(cr);
        Poly(cr, {{side * 2.0, 208}, {side * 9.0, 232}, {side * 3.0, 234}});
        FillInk(cr, kVesHair.dark, kVesHair.ink, 1.2);
    }
    cairo_new_path(cr);
    EllipsePath(cr, 0, 207, 4, 4);
    FillInk(cr, kVesHair.dark, kVesHair.ink, 1.2);
}

// The hand end is the viewer's-left wrist moved 2 px inward and 10 px down: (-80, 418) for
// Vessaly's frame. The shaft is drawn before the arms, so the grip hand that DrawArm draws later
// covers it.
void VesPointer(cairo_t* cr, const BodyFrame& f) {
    const P hand{-f.wrist.first + 2, f.wrist.second + 10};
    const P tip{-176, 268};
    // Two strokes along the same line, 5.5 wide in dark and then 3 wide with a gradient, leave a
    // 1.25 px dark edge that serves as the shaft's outline.
    cairo_new_path(cr);
    cairo_move_to(cr, hand.first, hand.second);
    cairo_line_to(cr, tip.first, tip.second);
    SetColor(cr, Hex(0x4a4f60));
    cairo_set_line_width(cr, 5.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, hand.first, hand.second);
    cairo_line_to(cr, tip.first, tip.second);
    UsePattern(cr, Linear(hand.first, hand.second, tip.first, tip.second, {{0, Hex(0x9aa3b8)}, {1, Hex(0xf2f5fb)}}));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Star tip.
    cairo_new_path(cr);
    // The star is centred exactly on the shaft's end, so it hides the round cap.
    StarPath(cr, tip.first, tip.second, 12, 5.5, 5, -0.4);
    FillPatternInk(cr, Radial(tip.first, tip.second, 0, 12, {{0, Hex(0xfff7c2)}, {1, Hex(0xf2b824)}}), Hex(0x9a6a10), 1.6);
}

// Everything here is in head space, centred on (0, 118) and scaled by kHeadScale. The order sets
// the layers: crown and face, side locks, fringe, shine, strands, clip, then brows, glasses and
// marks last, so they show over the hair.
void VesHead(cairo_t* cr, const Expression& ex) {
    const HairColors& h = kVesHair;
    const FaceStyle fs = VesFace();
    cairo_save(cr);
    cairo_translate(cr, 0, kVesHeadY);
    cairo_scale(cr, kHeadScale, kHeadScale);
    CrownAndFace(cr, h, 62, fs, ex);
    // Side locks framing the face, down past the collar.
    for (int side : {-1, 1}) {
        // Each lock is built under scale(side, 1) and filled inside the save, so one path serves
        // both sides.
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 36, -52);
        cairo_curve_to(cr, 62, -40, 60, 10, 58, 40);
        cairo_curve_to(cr, 58, 70, 64, 100, 60, 124);  // tip
        cairo_curve_to(cr, 52, 104, 48, 80, 44, 62);
        cairo_curve_to(cr, 44, 74, 42, 84, 38, 92);  // second tip
        cairo_curve_to(cr, 38, 60, 44, 0, 34, -30);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(0, -50, 0, 120, {{0, h.base}, {1, h.dark}}), h.ink, 1.8);
        Strands(cr, {{{50, -20}, {54, 40}, {57, 100}}}, h.ink, 1.2, 0.5);
        cairo_restore(cr);
    }
    // With root_y -50 and the outer tips at ±50, the fringe outline starts at (-54, -24) and its
    // dome rises to control points at y -84.
    Bangs(cr, {{-50, -2}, {-36, -12}, {-22, -8}, {-8, -14}, {6, -6}, {20, -14}, {34, -10}, {50, -4}}, -50, h.base, h.dark,
          h.ink);
    HairShine(cr, -58, 36, h.light);
    Strands(cr, {{{-20, -62}, {-26, -40}, {-24, -18}}, {{14, -62}, {18, -40}, {16, -20}}}, h.ink, 1.2, 0.45);
    // Her star hair clip, the same star as the tip of her pointer.
    cairo_new_path(cr);
    StarPath(cr, -40, -34, 9, 4, 5, -0.3);
    FillPatternInk(cr, Radial(-40, -34, 0, 9, {{0, Hex(0xfff7c2)}, {1, Hex(0xf2b824)}}), Hex(0x9a6a10), 1.3);
    DrawBrows(cr, fs, ex);
    DrawGlasses(cr, fs);
    DrawMarks(cr, ex);
    cairo_restore(cr);
}

// Shoulder (56,224), elbow (78,318), wrist (82,408) for the viewer's right side. The upper arm is
// 32 wide and the forearm 24.
const BodyFrame kVesFrame{{56, 224}, {78, 318}, {82, 408}, 32, 24};

// Layers run back to front in call order; the translate moves the figure's centre line to kVesCx
// for everything after it.
void DrawVessaly(cairo_t* cr, int pose_no) {
    const Pose p = VesPose(pose_no);
    cairo_translate(cr, kVesCx, 0);
    VesBackHair(cr);
    Neck(cr, 160, 200, 11, kSkin);
    VesBody(cr);
    VesPointer(cr, kVesFrame);
    // The left arm, holding the pointer, is always drawn before the head.
    DrawArm(cr, kVesFrame, -1, p.left, kCoat, kCoatInk, kSkin, kCoatShade);
    // A hanging right arm is drawn before the head, so the side lock reaching to about y 254 lies
    // over it. Any gesture is drawn after the head, so a hand at the cheek or chin covers the face
    // and hair.
    const bool right_in_front = p.right != Arm::kDown;
    if (!right_in_front) DrawArm(cr, kVesFrame, 1, p.right, kCoat, kCoatInk, kSkin, kCoatShade);
    VesHead(cr, p.ex);
    if (right_in_front) DrawArm(cr, kVesFrame, 1, p.right, kCoat, kCoatInk, kSkin, kCoatShade);
}

// ---- モルヴェナ and the intruder ----

const HairColors kMorHair = HairOf(0x8c66d6, 0x5a3d9c, 0xcbb4f7, 0x33205e);
const Rgb kSuit = Hex(0x3d4058), kSuitInk = Hex(0x1b1c2c), kBlouse = Hex(0xf6f6fb), kBlouseInk = Hex(0x7a7f96);
constexpr double kMorCx = 160, kMorHeadY = 118;
// Shoulder (52,220), elbow (72,314), wrist (74,400); the upper arm is 30 wide and the forearm 22.
const BodyFrame kMorFrame{{52, 220}, {72, 314}, {74, 400}, 30, 22};

// The intruder variant keeps the sharp eyes and changes the iris colour, turns on the eye glow and
// swaps both skin tones.
FaceStyle MorFace(bool intruder) {
    FaceStyle fs;
    fs.sharp_eyes = true;
    fs.iris = intruder ? Hex(0xff3fa8) : Hex(0xc23b58);
    fs.brow = Darker(kMorHair.dark, 0.2);
    fs.glow_eyes = intruder;
    if (intruder) {
        fs.skin = Hex(0xe9d2d4);
        fs.skin_shadow = Hex(0xb99aa8);
    }
    return fs;
}

// Every pose starts from a light blush that the cases may override. Poses 1 and 2 give both arms
// the same folded kind, which DrawMorvenna relies on; any pose other than 1 to 3 throws.
Pose MorPose(int n) {
    Pose p;
    Expression& e = p.ex;
    e.blush = 0.12;
    switch (n) {
        case 1: e.mouth = Mouth::kSmile; e.brow = Brow::kNormal; p.left = p.right = Arm::kClasp; break;
        case 2: e.mouth = Mouth::kFrown; e.brow = Brow::kAngry; e.left = e.right = Eye::kHalf; e.look_x = 0.5; e.anger = true; p.left = p.right = Arm::kCrossed; break;
        case 3: e.mouth = Mouth::kShout; e.brow = Brow::kAngry; e.left = e.right = Eye::kAngry; e.anger = true; e.gloom = true; e.blush = 0.3; p.right = Arm::kFistRaised; p.left = Arm::kFistWaist; break;
        default: throw std::runtime_error("no such pose of Morvenna");
    }
    return p;
}

// Layers run legs, skirt, slit, blouse, jacket, buttons, brooch. The intruder flag darkens the
// suit and ink and recolours the blouse, buttons and brooch.
void MorBody(cairo_t* cr, bool intruder) {
    const Rgb suit = intruder ? Hex(0x2a2438) : kSuit;
    const Rgb ink = intruder ? Hex(0x120e1c) : kSuitInk;
    // Legs in dark tights, then the pencil skirt with a slit.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Each leg lies between |x| 4 and 44 and reaches the canvas bottom, so the skirt drawn
        // next covers its top down to y 486.
        Poly(cr, {{side * 4.0, 470}, {side * 44.0, 470}, {side * 40.0, 512}, {side * 8.0, 512}});
        FillPatternInk(cr, Linear(side * 4.0, 0, side * 44.0, 0, {{0, Hex(0x4a4258)}, {0.5, Hex(0x6a6080)}, {1, Hex(0x3a3448)}}),
                       ink, 1.6);
    }
    cairo_new_path(cr);
    Poly(cr, {{-56, 380}, {56, 380}, {54, 486}, {-54, 486}});
    FillPatternInk(cr, Linear(-60, 0, 60, 0, {{0, Darker(suit, 0.3)}, {0.5, Darker(suit, 0.08)}, {1, Darker(suit, 0.3)}}), ink,
                   1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 486);
    cairo_line_to(cr, 28, 456);
    Stroke(cr, 1.4, ink, 0.8);
    // Blouse under the jacket.
    cairo_new_path(cr);
    // Only the strip between the lapels stays visible once the jacket is painted over this.
    Poly(cr, {{-20, 184}, {20, 184}, {28, 340}, {-28, 340}});
    FillInk(cr, intruder ? Hex(0x4a3a5c) : kBlouse, kBlouseInk, 1.4);
    // Jacket: fitted waist, flared hem.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 190);
        cairo_curve_to(cr, 30, 196, 48, 204, 60, 212);
        cairo_curve_to(cr, 66, 250, 60, 290, 54, 318);
        cairo_curve_to(cr, 66, 346, 80, 384, 88, 420);
        cairo_curve_to(cr, 56, 430, 20, 426, -2, 416);
        cairo_line_to(cr, -2, 330);
        cairo_line_to(cr, 16, 262);
        cairo_line_to(cr, 10, 210);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(0, 0, 70, 0, {{0, Lighter(suit, 0.1)}, {0.6, suit}, {1, Darker(suit, 0.25)}}), ink, 1.8);
        // Notched lapel.
        cairo_new_path(cr);
        Poly(cr, {{12, 204}, {34, 228}, {28, 238}, {38, 246}, {16, 290}, {14, 232}});
        FillInk(cr, Lighter(suit, 0.08), ink, 1.4);
        // Pocket flap.
        cairo_new_path(cr);
        Poly(cr, {{30, 372}, {62, 368}, {63, 376}, {31, 380}});
        FillInk(cr, Darker(suit, 0.1), ink, 1.2);
        cairo_restore(cr);
    }
    // Buttons.
    for (double y : {338.0, 372.0}) {
        cairo_new_path(cr);
        EllipsePath(cr, 4, y, 3.5, 3.5);
        FillInk(cr, intruder ? Hex(0xff3fa8) : Hex(0xb49a5a), ink, 1);
    }
    // Brooch / neck piece.
    cairo_new_path(cr);
    StarPath(cr, 0, 200, 8, 4, 4);
    FillInk(cr, intruder ? Hex(0x3ff2ff) : Hex(0x9b6be0), ink, 1.2);
}

void MorHead(cairo_t* cr, const Expression& ex, bool intruder) {
    // The intruder gets its own darker purple set; the other Morvenna keeps kMorHair.
    const HairColors h = intruder ? HairOf(0x5d417f, 0x3a2756, 0x8e74b8, 0x1c1130) : kMorHair;
    const FaceStyle fs = MorFace(intruder);
    cairo_save(cr);
    cairo_translate(cr, 0, kMorHeadY);
    cairo_scale(cr, kHeadScale, kHeadScale);
    // The pin is stroked first, then the bun, then the bead at the pin's outer end. All three come
    // before the crown and face, so the head hides their lower parts.
    if (!intruder) {
        // The bun with a hairpin.
        cairo_new_path(cr);
        cairo_move_to(cr, 26, -78);
        cairo_line_to(cr, 50, -90);
        SetColor(cr, Hex(0xd8b04a));
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_new_path(cr);
        EllipsePath(cr, 6, -72, 30, 24);
        FillPatternInk(cr, Radial(0, -80, 4, 32, {{0, h.light}, {0.4, h.base}, {1, h.dark}}), h.ink, 2);
        Strands(cr, {{{-16, -78}, {2, -90}, {24, -82}}, {{-18, -64}, {4, -76}, {30, -66}}}, h.ink, 1.3, 0.5);
        cairo_new_path(cr);
        EllipsePath(cr, 51, -91, 5, 5);
        FillInk(cr, Hex(0xc2184b), Hex(0x5a0c20), 1.2);
    }
    CrownAndFace(cr, h, 60, fs, ex);
    // Swept fringe parted on the viewer's right; chin-length side locks.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 34, -54);
        cairo_curve_to(cr, 60, -40, 58, 0, 56, 30);
        cairo_curve_to(cr, 56, 46, 54, 60, 48, 70);
        cairo_curve_to(cr, 44, 50, 42, 30, 40, 16);
        cairo_curve_to(cr, 40, -10, 40, -30, 30, -40);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(0, -50, 0, 70, {{0, h.base}, {1, h.dark}}), h.ink, 1.8);
        cairo_restore(cr);
    }
    // A single shape that is not mirrored: it starts at the crown on the viewer's right, sweeps
    // over the left temple to y 14, and drops a tip between the eyes at (-14, -6).
    cairo_new_path(cr);
    cairo_move_to(cr, 30, -66);
    cairo_curve_to(cr, 0, -74, -50, -60, -54, -20);
    cairo_curve_to(cr, -54, -4, -52, 6, -50, 14);  // long lock sweeping over the left temple
    cairo_curve_to(cr, -44, -4, -36, -14, -24, -18);
    cairo_curve_to(cr, -20, -12, -18, -10, -14, -6);  // tip between the eyes
    cairo_curve_to(cr, -10, -16, 4, -24, 14, -26);
    cairo_curve_to(cr, 22, -22, 28, -18, 34, -12);
    cairo_curve_to(cr, 40, -30, 40, -50, 30, -66);
    cairo_close_path(cr);
    FillPatternInk(cr, Linear(0, -70, 0, 10, {{0, h.base}, {0.6, h.base}, {1, h.dark}}), h.ink, 1.8);
    HairShine(cr, -58, 34, h.light);
    // Brows and marks come after the fringe so they show over it; this head draws no glasses.
    Strands(cr, {{{20, -62}, {-10, -50}, {-40, -20}}, {{28, -56}, {10, -40}, {-8, -14}}}, h.ink, 1.2, 0.45);
    DrawBrows(cr, fs, ex);
    DrawMarks(cr, ex);
    cairo_restore(cr);
}

// Uses the same head-space transform as MorHead so hood and head line up. With front false it
// draws the shell that sits behind the head; with front true it draws the rim, trim, ears and
// shade that sit over the face.
void IntruderHood(cairo_t* cr, bool front) {
    const Rgb hood = Hex(0x2f2842), ink = Hex(0x0f0b18), trim = Hex(0xff3fa8);
    cairo_save(cr);
    cairo_translate(cr, 0, kMorHeadY);
    cairo_scale(cr, kHeadScale, kHeadScale);
    if (!front) {
        // Hood shell behind the head, falling onto the shoulders.
        cairo_new_path(cr);
        // The shell is 168 wide and runs from 96 above to 100 below the head centre, wide enough
        // to show round the face and onto the shoulders.
        cairo_move_to(cr, 0, -96);
        cairo_curve_to(cr, 64, -96, 86, -50, 84, 10);
        cairo_curve_to(cr, 84, 50, 76, 80, 64, 100);
        cairo_line_to(cr, -64, 100);
        cairo_curve_to(cr, -76, 80, -84, 50, -84, 10);
        cairo_curve_to(cr, -86, -50, -64, -96, 0, -96);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(0, -96, 0, 100, {{0, Lighter(hood, 0.1)}, {1, Darker(hood, 0.3)}}), ink, 2);
    } else {
        // The hood's rim over the forehead, with its neon piping, and its shadow.
        cairo_new_path(cr);
        // The outer edge repeats the shell's upper curve. The inner edge is the face opening,
        // arching between (±52, -24) and running down to (±72, 80), so the rim covers only the
        // forehead and the sides.
        cairo_move_to(cr, -84, 10);
        cairo_curve_to(cr, -86, -50, -64, -96, 0, -96);
        cairo_curve_to(cr, 64, -96, 86, -50, 84, 10);
        cairo_curve_to(cr, 84, 40, 80, 60, 72, 80);
        cairo_curve_to(cr, 66, 40, 60, 0, 52, -24);
        cairo_curve_to(cr, 40, -48, -40, -48, -52, -24);
        cairo_curve_to(cr, -60, 0, -66, 40, -72, 80);
        cairo_curve_to(cr, -80, 60, -84, 40, -84, 10);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(0, -96, 0, 80, {{0, Lighter(hood, 0.15)}, {1, hood}}), ink, 2);
        // An open stroke along the opening's edge only; the outer edge keeps its dark ink.
        cairo_new_path(cr);
        cairo_move_to(cr, -72, 80);
        cairo_curve_to(cr, -66, 40, -60, 0, -52, -24);
        cairo_curve_to(cr, -40, -48, 40, -48, 52, -24);
        cairo_curve_to(cr, 60, 0, 66, 40, 72, 80);
        Stroke(cr, 3, trim);
        // Cat-ear tufts on the hood, a playful touch.
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            Poly(cr, {{side * 30.0, -90}, {side * 56.0, -100}, {side * 62.0, -74}});
            FillInk(cr, hood, ink, 1.8);
            cairo_new_path(cr);
            Poly(cr, {{side * 40.0, -88}, {side * 53.0, -94}, {side * 56.0, -80}});
            SetColor(cr, trim, 0.8);
            cairo_fill(cr);
        }
        // Shade on the upper face.
        cairo_new_path(cr);
        cairo_move_to(cr, -52, -24);
        cairo_curve_to(cr, -40, -48, 40, -48, 52, -24);
        cairo_line_to(cr, 50, 4);
        cairo_curve_to(cr, 20, -8, -20, -8, -50, 4);
        cairo_close_path(cr);
        UsePattern(cr, Linear(0, -40, 0, 6, {{0, Hex(0x140c22), 0.65}, {1, Hex(0x140c22), 0}}));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Works in a frame with the grip at the origin, turned by `deg` degrees. Parts stack up the -y
// axis: handle to y 20, body from -40 to -4, barrel from -74 to -36, emitter centred at -82.
void BeamGadget(cairo_t* cr, P grip, double deg) {
    cairo_save(cr);
    cairo_translate(cr, grip.first, grip.second);
    cairo_rotate(cr, deg * M_PI / 180);
    const Rgb body = Hex(0xe8e4f2), ink = Hex(0x2a2040), glow = Hex(0x3ff2ff);
    // Barrel along -y, grip at the origin.
    cairo_new_path(cr);
    RoundRect(cr, -6, -6, 12, 26, 4);
    FillInk(cr, Hex(0x55476e), ink, 1.5);
    cairo_new_path(cr);
    RoundRect(cr, -13, -40, 26, 36, 9);
    FillPatternInk(cr, Linear(-13, 0, 13, 0, {{0, body}, {0.6, Hex(0xffffff)}, {1, Hex(0xb9b0d0)}}), ink, 1.8);
    cairo_new_path(cr);
    RoundRect(cr, -7, -74, 14, 38, 5);
    FillPatternInk(cr, Linear(-7, 0, 7, 0, {{0, Hex(0x9d8fc0)}, {0.5, Hex(0xe6defa)}, {1, Hex(0x7a6aa0)}}), ink, 1.6);
    // Three glowing bands at y -68, -58 and -48, each 20 wide, wider than the 14-wide barrel they
    // wrap.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        RoundRect(cr, -10, -68 + i * 10, 20, 5, 2.5);
        FillInk(cr, glow, ink, 1.2);
    }
    // Emitter dish with a glow.
    UsePattern(cr, Radial(0, -82, 0, 22, {{0, Hex(0xffffff)}, {0.3, glow, 0.9}, {1, glow, 0}}));
    EllipsePath(cr, 0, -82, 22, 22);
    cairo_fill(cr);
    cairo_new_path(cr);
    EllipsePath(cr, 0, -78, 12, 5);
    FillInk(cr, Hex(0xff3fa8), ink, 1.4);
    // Status light.
    cairo_new_path(cr);
    EllipsePath(cr, 0, -24, 5, 5);
    FillInk(cr, Hex(0xff3fa8), ink, 1.2);
    cairo_restore(cr);
}

void DrawMorvenna(cairo_t* cr, int pose_no, bool intruder) {
    // The intruder's pose is built here and pose_no is ignored for it; the other Morvenna gets
    // MorPose(pose_no), which throws on an unknown number.
    const Pose p = intruder ? [] {
        Pose q;
        q.ex.left = Eye::kHalf;
        q.ex.right = Eye::kHalf;
        q.ex.mouth = Mouth::kCat;
        q.ex.brow = Brow::kConfident;
        q.ex.blush = 0.15;
        q.right = Arm::kGadget;
        q.left = Arm::kDown;
        return q;
    }() : MorPose(pose_no);
    // Every colour that DrawArm and Neck use switches together with the intruder flag.
    const Skin skin = intruder ? Skin{Hex(0xe9d2d4), Hex(0xb99aa8), Hex(0x5a3848)} : kSkin;
    const Rgb sleeve = intruder ? Hex(0x2f2842) : kSuit;
    const Rgb ink = intruder ? Hex(0x0f0b18) : kSuitInk;
    const Rgb cuff = intruder ? Hex(0xff3fa8) : kBlouse;
    cairo_translate(cr, kMorCx, 0);
    // The hood shell goes first, behind the neck and body. The non-intruder gets a dark hair mass
    // at the nape in the same layer.
    if (intruder) IntruderHood(cr, false);
    // Back of the hair at the nape.
    if (!intruder) {
        cairo_new_path(cr);
        EllipsePath(cr, 0, kMorHeadY + 10, 58, 74);
        FillInk(cr, kMorHair.dark, kMorHair.ink, 2);
    }
    Neck(cr, 156, 196, 10, skin);
    MorBody(cr, intruder);
    // Only the left arm's kind is checked. For folded poses both DrawArm calls receive it and draw
    // upper arms only, and DrawFoldedArms adds both forearms afterwards.
    const bool folded = p.left == Arm::kClasp || p.left == Arm::kCrossed;
    DrawArm(cr, kMorFrame, -1, p.left, sleeve, ink, skin, cuff);
    const bool raised_late = p.right == Arm::kGadget;  // the gadget hand is in front of the hood
    // A folded pose passes the left kind to the right arm too, so both sides draw only an upper
    // arm.
    if (!raised_late) DrawArm(cr, kMorFrame, 1, folded ? p.left : p.right, sleeve, ink, skin, cuff);
    if (folded) DrawFoldedArms(cr, kMorFrame, p.left, sleeve, ink, skin, cuff);
    MorHead(cr, p.ex, intruder);
    if (intruder) IntruderHood(cr, true);
    // The gadget arm and gadget come after the head and hood front, so they overlap them.
    if (raised_late) {
        DrawArm(cr, kMorFrame, 1, p.right, sleeve, ink, skin, cuff);
        // The grip is at (72+8, 220-26) = (80, 194), 2 px right of and 8 px above the kGadget
        // wrist at (78, 202). The body is turned 8°.
        BeamGadget(cr, {kMorFrame.elbow.first + 8, kMorFrame.shoulder.second - 26}, 8);
    }
    if (intruder) {
        // Hand over the grip, drawn again so the fingers wrap the gadget.
        DrawHand(cr, {kMorFrame.elbow.first + 6, kMorFrame.shoulder.second - 18}, 175, Hand::kGrip, skin, false);
    }
}

// ---- リルカ ----

const HairColors kRilHair = HairOf(0xff92c8, 0xe0609f, 0xffd0e8, 0x9a2a62);
const Rgb kVest = Hex(0x33407a), kVestInk = Hex(0x161d40), kRibbon = Hex(0xe8394f);
constexpr double kRilCx = 160, kRilHeadY = 140;
// Shoulder (44,240), elbow (62,322), wrist (64,396); the upper arm is 26 wide and the forearm 20.
const BodyFrame kRilFrame{{44, 240}, {62, 322}, {64, 396}, 26, 20};

// Every pose starts with a 0.35 blush. Only numbers 1 and 4 to 7 exist, matching the pose files
// listed in AllCharacters, and any other number throws.
Pose RilPose(int n) {
    Pose p;
    Expression& e = p.ex;
    e.blush = 0.35;
    switch (n) {
        case 1: e.mouth = Mouth::kSmile; p.left = p.right = Arm::kClasp; break;
        case 4: e.puffed = true; e.mouth = Mouth::kPout; e.brow = Brow::kAngry; e.left = e.right = Eye::kHalf; e.blush = 0.6; e.look_x = -0.6; p.left = p.right = Arm::kDownFist; break;
        case 5: e.mouth = Mouth::kSmallO; e.brow = Brow::kWorried; e.look_x = 0.7; e.look_y = -0.7; p.right = Arm::kChin; p.left = Arm::kHoldElbow; break;
        case 6: e.left = e.right = Eye::kSparkle; e.mouth = Mouth::kOpenSmile; e.brow = Brow::kRaised; e.blush = 0.6; p.left = p.right = Arm::kClaspChest; break;
        case 7: e.left = Eye::kOpen; e.right = Eye::kHappy; e.mouth = Mouth::kGrin; e.blush = 0.45; p.right = Arm::kWave; p.left = Arm::kDown; break;
        default: throw std::runtime_error("no such pose of Rilka");
    }
    return p;
}

// Drawn first, in figure space, so the body, back hair and head cover the roots. Each tail is one
// path built under scale(side, 1) and ends in two tips, at y 470 and y 440.
void RilTails(cairo_t* cr) {
    const HairColors& h = kRilHair;
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 48, 84);
        cairo_curve_to(cr, 100, 60, 138, 120, 128, 200);
        cairo_curve_to(cr, 122, 260, 116, 320, 120, 380);
        cairo_curve_to(cr, 122, 420, 112, 450, 92, 470);  // curled tip
        cairo_curve_to(cr, 100, 440, 98, 420, 92, 404);
        cairo_curve_to(cr, 88, 420, 82, 432, 72, 440);   // second tip
        cairo_curve_to(cr, 80, 400, 78, 340, 76, 290);
        cairo_curve_to(cr, 74, 220, 72, 140, 48, 108);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(50, 70, 120, 460, {{0, h.base}, {0.5, h.base}, {1, h.dark}}), h.ink, 2);
        Strands(cr,
                {{{70, 84}, {110, 140}, {104, 260}, {104, 380}, {96, 440}},
                 {{60, 100}, {90, 170}, {92, 300}, {86, 410}}},
                h.ink, 1.3, 0.45);
        // Shine on the tail.
        cairo_new_path(cr);
        // A soft light stroke over the upper curve of each tail, with no ink.
        SmoothOpen(cr, {{96, 90}, {120, 140}, {118, 200}});
        SetColor(cr, h.light, 0.7);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Layers run legs, skirt with pleats, blouse, vest, buttons, badge, collar, ribbon. The vest
// panels are mirrored; the badge sits only on the viewer's left.
void RilBody(cairo_t* cr) {
    // Legs in light tights below the skirt.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        Poly(cr, {{side * 6.0, 450}, {side * 40.0, 450}, {side * 36.0, 512}, {side * 10.0, 512}});
        FillInk(cr, Hex(0xf0d8d0), Hex(0x8a5048), 1.6);
    }
    // Skirt.
    cairo_new_path(cr);
    Poly(cr, {{-42, 340}, {42, 340}, {64, 470}, {-64, 470}});
    FillPatternInk(cr, Linear(-64, 0, 64, 0, {{0, Darker(kVest, 0.2)}, {0.5, kVest}, {1, Darker(kVest, 0.2)}}), kVestInk, 1.8);
    SetColor(cr, kVestInk, 0.6);
    cairo_set_line_width(cr, 1.4);
    // The pleat lines fan out from x 16i at the waist to 24i at the hem, so the outermost go from
    // ±32 to ±48 on a skirt that widens from ±42 to ±64.
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, i * 16, 346);
        cairo_line_to(cr, i * 24, 468);
        cairo_stroke(cr);
    }
    // Blouse (torso and sleeves' base).
    cairo_new_path(cr);
    Poly(cr, {{-14, 214}, {14, 214}, {50, 232}, {46, 280}, {40, 344}, {-40, 344}, {-46, 280}, {-50, 232}});
    FillInk(cr, kBlouse, kBlouseInk, 1.6);
    // Vest.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        Poly(cr, {{14, 240}, {44, 240}, {46, 282}, {41, 350}, {0, 356}, {0, 300}});
        FillPatternInk(cr, Linear(0, 0, 46, 0, {{0, Lighter(kVest, 0.12)}, {1, Darker(kVest, 0.15)}}), kVestInk, 1.6);
        cairo_restore(cr);
    }
    for (double y : {314.0, 336.0}) {
        cairo_new_path(cr);
        EllipsePath(cr, 0, y, 3, 3);
        FillInk(cr, Hex(0xf2d16b), kVestInk, 1);
    }
    // Name badge on a lanyard.
    cairo_new_path(cr);
    // The two straps run from the collar at ±12 down to the badge's top edge at x -24 and -10,
    // inside the badge's span from -30 to -4.
    cairo_move_to(cr, -12, 222);
    cairo_line_to(cr, -24, 292);
    cairo_move_to(cr, 12, 222);
    cairo_line_to(cr, -10, 292);
    Stroke(cr, 2, kRibbon);
    cairo_new_path(cr);
    RoundRect(cr, -30, 290, 26, 18, 3);
    FillInk(cr, Hex(0xffffff), kVestInk, 1.3);
    cairo_new_path(cr);
    // On the badge, a pink block with two grey bars beside it, all filled without outlines.
    cairo_rectangle(cr, -27, 293, 8, 10);
    SetColor(cr, Hex(0xff92c8));
    cairo_fill(cr);
    SetColor(cr, Hex(0x8890a8));
    for (double y : {296.0, 301.0}) {
        cairo_rectangle(cr, -17, y, 10, 1.6);
        cairo_fill(cr);
    }
    // Collar and the big ribbon.
    for (int side : {-1, 1}) {
        // The collar points go down before the ribbon, so the ribbon's wings and tails lie over
        // them. The knot comes last, over both wings.
        cairo_new_path(cr);
        Poly(cr, {{0, 222}, {side * 16.0, 210}, {side * 24.0, 230}});
        FillInk(cr, kBlouse, kBlouseInk, 1.3);
    }
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        SmoothClosed(cr, {{side * 2.0, 226}, {side * 16.0, 214}, {side * 28.0, 220}, {side * 26.0, 236}, {side * 12.0, 234}});
        FillInk(cr, kRibbon, Hex(0x7a1020), 1.4);
        cairo_new_path(cr);
        Poly(cr, {{side * 3.0, 230}, {side * 14.0, 258}, {side * 6.0, 256}, {side * 1.0, 234}});
        FillInk(cr, Darker(kRibbon, 0.1), Hex(0x7a1020), 1.2);
    }
    cairo_new_path(cr);
    EllipsePath(cr, 0, 227, 5, 6);
    FillInk(cr, Darker(kRibbon, 0.15), Hex(0x7a1020), 1.2);
}

// Builds its FaceStyle here instead of in a separate function. The layer order matches the other
// heads, with the ahoge and the tail ribbons added after the shine.
void RilHead(cairo_t* cr, const Expression& ex) {
    const HairColors& h = kRilHair;
    FaceStyle fs;
    fs.iris = Hex(0x2fae7a);
    fs.brow = Darker(h.dark, 0.25);
    cairo_save(cr);
    cairo_translate(cr, 0, kRilHeadY);
    cairo_scale(cr, kHeadScale, kHeadScale);
    CrownAndFace(cr, h, 60, fs, ex);
    // Short side locks.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 34, -50);
        cairo_curve_to(cr, 58, -40, 58, 10, 54, 40);
        cairo_curve_to(cr, 52, 52, 50, 58, 46, 64);
        cairo_curve_to(cr, 44, 40, 42, 10, 36, -20);
        cairo_close_path(cr);
        FillPatternInk(cr, Linear(0, -50, 0, 64, {{0, h.base}, {1, h.dark}}), h.ink, 1.8);
        cairo_restore(cr);
    }
    Bangs(cr, {{-48, -6}, {-34, -14}, {-20, -10}, {-6, -16}, {8, -10}, {22, -16}, {36, -10}, {48, -4}}, -50, h.base, h.dark,
          h.ink);
    HairShine(cr, -60, 36, h.light);
    // Ahoge.
    cairo_new_path(cr);
    // The loop rises to about 30 above the crown's top; it is drawn after the shine so it stays
    // solid.
    cairo_move_to(cr, -2, -72);
    cairo_curve_to(cr, -8, -96, 12, -104, 20, -94);
    cairo_curve_to(cr, 10, -98, 2, -90, 4, -72);
    cairo_close_path(cr);
    FillInk(cr, h.base, h.ink, 1.6);
    // Ribbons that tie the tails.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Each ribbon is centred at (±54, -58), turned ±0.5 rad, and has two loops drawn under one
        // shared knot.
        cairo_translate(cr, side * 54, -58);
        cairo_rotate(cr, side * 0.5);
        for (int s2 : {-1, 1}) {
            cairo_new_path(cr);
            SmoothClosed(cr, {{0, 0}, {s2 * 10.0, -12}, {s2 * 22.0, -8}, {s2 * 20.0, 8}, {s2 * 8.0, 8}});
            FillInk(cr, kRibbon, Hex(0x7a1020), 1.5);
        }
        cairo_new_path(cr);
        EllipsePath(cr, 0, 0, 5, 6);
        FillInk(cr, Darker(kRibbon, 0.15), Hex(0x7a1020), 1.3);
        cairo_restore(cr);
    }
    DrawBrows(cr, fs, ex);
    DrawMarks(cr, ex);
    cairo_restore(cr);
}

// Layers run tails, back hair, a dark disc behind the head, neck, body, arms, head. The back-hair
// shape spans y 150 to about 430 and fills the gap between the twin tails behind the body.
void DrawRilka(cairo_t* cr, int pose_no) {
    const Pose p = RilPose(pose_no);
    cairo_translate(cr, kRilCx, 0);
    RilTails(cr);
    // Hair down the back, seen between the arms and the tails.
    cairo_new_path(cr);
    cairo_move_to(cr, -58, 150);
    cairo_curve_to(cr, -70, 250, -84, 340, -82, 420);
    cairo_curve_to(cr, -60, 432, -30, 426, 0, 430);
    cairo_curve_to(cr, 30, 426, 60, 432, 82, 420);
    cairo_curve_to(cr, 84, 340, 70, 250, 58, 150);
    cairo_close_path(cr);
    FillPatternInk(cr, Linear(0, 150, 0, 430, {{0, kRilHair.dark}, {1, Darker(kRilHair.dark, 0.2)}}), kRilHair.ink, 2);
    cairo_new_path(cr);
    EllipsePath(cr, 0, kRilHeadY + 4, 56, 64);
    FillInk(cr, kRilHair.dark, kRilHair.ink, 2);
    Neck(cr, 180, 220, 9, kSkin);
    RilBody(cr);
    // Folded poses draw both upper arms, then both forearms, then the head, and return, so the
    // clasped hands sit below the head and are never covered by a later arm.
    const bool folded = p.left == Arm::kClasp || p.left == Arm::kClaspChest;
    if (folded) {
        DrawArm(cr, kRilFrame, -1, p.left, kBlouse, kBlouseInk, kSkin, kBlouse);
        DrawArm(cr, kRilFrame, 1, p.left, kBlouse, kBlouseInk, kSkin, kBlouse);
        DrawFoldedArms(cr, kRilFrame, p.left, kBlouse, kBlouseInk, kSkin, kBlouse);
        RilHead(cr, p.ex);
        return;
    }
    // The right arm goes before the left, so a kHoldElbow hand on the left lies over the right
    // elbow. Only kChin is held back until after the head, so the finger lies on the face.
    if (p.right != Arm::kChin) DrawArm(cr, kRilFrame, 1, p.right, kBlouse, kBlouseInk, kSkin, kBlouse);
    DrawArm(cr, kRilFrame, -1, p.left, kBlouse, kBlouseInk, kSkin, kBlouse);
    RilHead(cr, p.ex);
    if (p.right == Arm::kChin) DrawArm(cr, kRilFrame, 1, p.right, kBlouse, kBlouseInk, kSkin, kBlouse);
}

// Every figure draws inside one save/restore, so the centre-line translate and the round joins the
// figure functions set do not leak to the caller.
void DrawFigure(cairo_t* cr, Who who, int pose) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (who) {
        case Who::kVessaly: DrawVessaly(cr, pose); break;
        case Who::kMorvenna: DrawMorvenna(cr, pose, false); break;
        case Who::kIntruder: DrawMorvenna(cr, pose, true); break;
        case Who::kRilka: DrawRilka(cr, pose); break;
    }
    cairo_restore(cr);
}

// One size per character, shared by all of that character's poses, which the shared mask needs.
struct CanvasSize {
    int w, h;
    Rgb fill;     // what shows where the pose leaves part of the shared outline empty
    Rgb outline;  // the outer ink line
};

// Vessaly's canvas is 340 wide to leave room for her pointer; the others are 320, and all are 512
// tall. The fallback only serves enum values outside the four named ones.
CanvasSize SizeOf(Who who) {
    switch (who) {
        case Who::kVessaly: return {340, 512, kVesHair.dark, Hex(0x10303a)};
        case Who::kMorvenna: return {320, 512, kSuit, Hex(0x1a1430)};
        case Who::kIntruder: return {320, 512, Hex(0x2f2842), Hex(0x0a0612)};
        case Who::kRilka: return {320, 512, kRilHair.dark, Hex(0x4a1030)};
    }
    return {320, 512, {}, {}};
}

// The centre of the head on the figure's canvas; its x is the body's centre line.
P HeadCentre(Who who) {
    // Returns the same constants the head functions translate to, so a head-anchored placement
    // agrees with the drawn head.
    switch (who) {
        case Who::kVessaly: return {kVesCx, kVesHeadY};
        case Who::kMorvenna: case Who::kIntruder: return {kMorCx, kMorHeadY};
        case Who::kRilka: return {kRilCx, kRilHeadY};
    }
    return {kVesCx, kVesHeadY};
}

// The figure scaled about its canvas point (ax, ay), which lands on (x, y).
void DrawPlaced(cairo_t* cr, Who who, int pose, double x, double y, double scale, double ax, double ay) {
    // The transforms run translate to target, scale, then shift back by the anchor, so canvas
    // point (ax, ay) lands exactly on (x, y). For Rilka anchored at her head (160, 140) and placed
    // at (144, 47) with scale 0.47, a point 10 px right of the head lands 4.7 px right of (144,
    // 47).
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -ax, -ay);
    DrawFigure(cr, who, pose);
    cairo_restore(cr);
}

}  // namespace

// Each entry pairs a character with a name and pose files, each file naming its pose number. Every
// listed pose number must be one the matching pose function accepts, or rendering throws; the
// intruder's 2 is never checked. The function-local static is built once on first use.
const std::vector<CharacterSet>& AllCharacters() {
    static const std::vector<CharacterSet> all = {
        {Who::kVessaly, "Vessaly1m",
         {{"Vessaly1", 1}, {"Vessaly2", 2}, {"Vessaly3", 3}, {"Vessaly4", 4}, {"Vessaly5", 5}, {"Vessaly6", 6},
          {"Vessaly7", 7}, {"Vessaly8", 8}, {"Vessaly9", 9}, {"Vessaly10", 10}}},
        {Who::kIntruder, "undefinedgirl_1m", {{"undefinedgirl_2", 2}}},
        {Who::kMorvenna, "morvenna1m", {{"morvenna1", 1}, {"morvenna2", 2}, {"morvenna3", 3}}},
        {Who::kRilka, "rilka1m", {{"rilka1", 1}, {"rilka4", 4}, {"rilka5", 5}, {"rilka6", 6}, {"rilka7", 7}}},
    };
    return all;
}

// Each pose goes on its own canvas of the character's size. The poses are then combined into one
// mask and one outline ring, and each picture is cut to that mask, so every pose of a character
// has the same silhouette.
std::vector<Figure> RenderCharacter(const CharacterSet& set) {
    const CanvasSize cs = SizeOf(set.who);
    std::vector<std::unique_ptr<Canvas>> drawn;
    for (const PoseFile& pf : set.poses) {
        auto c = std::make_unique<Canvas>(cs.w, cs.h);
        DrawFigure(c->cr(), set.who, pf.pose);
        drawn.push_back(std::move(c));
    }
    // The shared outline: everything any pose covers at least half.
    std::vector<uint8_t> inside(size_t(cs.w) * cs.h, 0);
    // A pixel joins the mask if any pose covers it at alpha 128 or more, so the mask is the union
    // of all the poses.
    for (const auto& c : drawn)
        for (int y = 0; y < cs.h; ++y)
            for (int x = 0; x < cs.w; ++x)
                if (c->AlphaAt(x, y) >= 128) inside[size_t(y) * cs.w + x] = 1;
    // Distance (in pixels, up to 2) from the outside, for the outer ink line.
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < cs.w && y < cs.h && inside[size_t(y) * cs.w + x]; };
    std::vector<uint8_t> ring(inside.size(), 0);
    for (int y = 0; y < cs.h; ++y)
        for (int x = 0; x < cs.w; ++x) {
            if (!in(x, y)) continue;
            int d = 0;
            // Looks at the square of radius 1 and then radius 2 round each mask pixel, and records
            // the first radius at which some neighbour is inside the canvas but outside the mask.
            // A pixel next to the outside gets 1, one two steps away (or two across and one down)
            // gets 2, and deeper pixels 0. Neighbours beyond the canvas edge are skipped, so the
            // canvas border never counts as outside.
            for (int r = 1; r <= 2 && !d; ++r)
                for (int dy = -r; dy <= r && !d; ++dy)
                    for (int dx = -r; dx <= r && !d; ++dx)
                        if (y + dy < cs.h && !in(x + dx, y + dy) && y + dy >= 0 && x + dx >= 0 && x + dx < cs.w) d = r;
            ring[size_t(y) * cs.w + x] = uint8_t(d);
        }
    std::vector<Figure> out;
    for (const auto& c : drawn) {
        Figure f;
        // Each copy of the picture gets the same mask, which FigureSurface reads for transparency.
        f.picture = c->ToRgb(cs.fill);
        f.inside = inside;
        for (int y = 0; y < cs.h; ++y)
            for (int x = 0; x < cs.w; ++x) {
                uint8_t* p = f.picture.At(x, y);
                const size_t i = size_t(y) * cs.w + x;
                // Pixels outside the mask are set to black; only the mask decides which pixels
                // show.
                if (!inside[i]) {
                    p[0] = p[1] = p[2] = 0;
                    continue;
                }
                // The edge ring takes the outline colour in full and the second ring takes a 45%
                // blend. Outline components are in 0..1 and scaled to 0..255. For a channel of 200
                // and an outline component of 0.1 on the second ring: 200 + (25.5 - 200) × 0.45 =
                // 121.475, which rounds to 121.
                const double t = ring[i] == 1 ? 1.0 : ring[i] == 2 ? 0.45 : 0.0;
                if (t > 0) {
                    p[0] = uint8_t(std::lround(p[0] + (cs.outline.r * 255 - p[0]) * t));
                    p[1] = uint8_t(std::lround(p[1] + (cs.outline.g * 255 - p[1]) * t));
                    p[2] = uint8_t(std::lround(p[2] + (cs.outline.b * 255 - p[2]) * t));
                }
            }
        out.push_back(std::move(f));
    }
    return out;
}

// Builds an image surface that the caller owns and must destroy. Mask pixels get full alpha and
// the picture's colour, and every other pixel is zero, fully transparent. Because alpha is only 0
// or 255, cairo's premultiplied format needs no scaling.
cairo_surface_t* FigureSurface(const Figure& f) {
    const int w = f.picture.w, h = f.picture.h;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo needs a flush before its pixels are written directly, and mark_dirty after, so it
    // notices the new contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by the surface's stride, which may be larger than w × 4.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = f.picture.At(x, y);
            // ARGB32 is a native-endian 32-bit word, so alpha goes in the top byte and red, green
            // and blue below it, taken from the picture's three bytes in that order.
            row[x] = f.inside[size_t(y) * w + x]
                         ? 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]
                         : 0u;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void DrawPortrait(cairo_t* cr, Who who, int pose, double x, double y, double scale) {
    // The whole figure drawn so that its head centre lands on (x, y).
    const P head = HeadCentre(who);
    // Anchoring at the head centre keeps the face in the same place whatever the pose's arms do.
    DrawPlaced(cr, who, pose, x, y, scale, head.first, head.second);
}

void DrawStanding(cairo_t* cr, Who who, int pose, double x_center, double y_bottom, double scale) {
    // Anchors on the centre line at canvas y 512, the bottom edge the clothes reach, so the figure
    // stands on y_bottom. For Vessaly at scale 0.5 placed at (400, 600), her head centre (196,
    // 118) lands at (400, 403).
    DrawPlaced(cr, who, pose, x_center, y_bottom, scale, HeadCentre(who).first, 512);
}

// Two 96×96 tiles side by side. The left one shows Rilka's pose 1 on a pink gradient; the right
// one shows pose 6 on a warmer gradient with three sparkles.
RgbImage RilkaFaces() {
    Canvas c(192, 96);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // The clip keeps each tile's background and figure inside its own square. The whole figure
        // is drawn, and at scale 0.47 it reaches canvas y 47 + 372 × 0.47 ≈ 222, so everything
        // below the shoulders is cut off.
        cairo_rectangle(cr, i * 96, 0, 96, 96);
        cairo_clip(cr);
        UsePattern(cr, Linear(0, 0, 0, 96,
                              {{0, i ? Hex(0xfff0a8) : Hex(0xffe1ef)}, {1, i ? Hex(0xffb8d9) : Hex(0xf6c6e0)}}));
        cairo_paint(cr);
        if (i == 1) {
            SetColor(cr, Hex(0xffffff), 0.85);
            // Positions are offset by i × 96 so they fall inside the second tile.
            for (auto [sx, sy, r] : {std::tuple{i * 96 + 14.0, 16.0, 7.0}, {i * 96 + 82.0, 22.0, 5.0}, {i * 96 + 80.0, 74.0, 6.0}}) {
                SparklePath(cr, sx, sy, r);
                cairo_fill(cr);
            }
        }
        // The head centre goes to the tile's middle in x and 1 px above its middle in y; at 0.47
        // the crown's radius of 66 becomes about 31 px.
        DrawPortrait(cr, Who::kRilka, i == 0 ? 1 : 6, i * 96 + 48, 47, 0.47);
        cairo_restore(cr);
    }
    return c.ToRgb();
}

}  // namespace assetgen::art
