// The four characters: faces, figures, masks. Shared by the character pictures, the face
// bank and the bonus pictures that reuse the figures.
#pragma once
#include <string>
#include <vector>

#include "draw_util.h"

namespace assetgen::art {

// ---- Faces (head-local coordinates: origin between the eyes, face about 94 wide,
// chin at y = 57, top of the skull at y = -68) ----

enum class Eye {
    kOpen,      // plain open eye
    kHappy,     // closed, arched upwards
    kClosed,    // closed, relaxed
    kSqueeze,   // pinched shut: > <
    kWide,      // shocked, small iris
    kHalf,      // heavy lid: bored, sly or annoyed
    kAngry,     // lid slanted down to the nose
    kSparkle,   // open with star highlights
    kSad,       // outer corner drooping
    kSharp,     // narrow, strict
};
enum class Brow { kNormal, kRaised, kWorried, kAngry, kConfident, kFlat };
enum class Mouth {
    kNeutral, kSmile, kOpenSmile, kGrin, kOh, kWavy, kPout, kFrown, kShout, kSmirk, kCat, kSmallO, kTeeth
};

struct Expression {
    Eye left = Eye::kOpen;   // viewer's left
    Eye right = Eye::kOpen;  // viewer's right
    Brow brow = Brow::kNormal;
    Mouth mouth = Mouth::kNeutral;
    double look_x = 0, look_y = 0;  // gaze, -1..1 (viewer's directions)
    double blush = 0.25;            // 0..1
    bool hatch = false;             // embarrassed lines on the cheeks
    bool sweat = false;
    bool anger = false;             // the popping vein mark
    bool puffed = false;            // cheeks puffed out
    bool gloom = false;             // dark lines over the upper face
    bool tear = false;
};

struct FaceStyle {
    Rgb skin = Hex(0xffe8da);
    Rgb skin_shadow = Hex(0xf4c3b0);
    Rgb line = Hex(0x5a3030);        // outline of skin shapes
    Rgb iris = Hex(0x3a8fd0);
    Rgb lash = Hex(0x2a1a22);
    Rgb brow = Hex(0x40303a);
    bool sharp_eyes = false;          // narrower, upturned corners
    bool glasses = false;
    Rgb glasses_c = Hex(0x8a2e3c);
    bool glow_eyes = false;           // eyes that light up in the shade of a hood
};

void DrawFaceSkin(cairo_t* cr, const FaceStyle& fs, const Expression& ex);
void DrawEyesNoseMouth(cairo_t* cr, const FaceStyle& fs, const Expression& ex);
void DrawBrows(cairo_t* cr, const FaceStyle& fs, const Expression& ex);
void DrawGlasses(cairo_t* cr, const FaceStyle& fs);
void DrawMarks(cairo_t* cr, const Expression& ex);  // sweat, anger, gloom, tears

// Strokes and fills with a darker outline, the common inking of every shape.
void FillInk(cairo_t* cr, Rgb fill, Rgb ink, double ink_w);
void FillPatternInk(cairo_t* cr, cairo_pattern_t* fill, Rgb ink, double ink_w);

// ---- Figures ----

enum class Who { kVessaly, kIntruder, kMorvenna, kRilka };

struct PoseFile {
    std::string name;  // "Vessaly1"
    int pose;          // the pose number of the file name
};

struct CharacterSet {
    Who who;
    std::string mask_name;      // "Vessaly1m"
    std::vector<PoseFile> poses;
};
const std::vector<CharacterSet>& AllCharacters();

// A finished character picture: the figure on black and its mask (true inside the figure).
struct Figure {
    RgbImage picture;
    std::vector<uint8_t> inside;  // w * h, 1 where the figure is
};
// Renders every pose of the character (one shared outline); index as in `poses`.
std::vector<Figure> RenderCharacter(const CharacterSet& set);
// One figure as an ARGB surface for compositing into other pictures (caller destroys).
cairo_surface_t* FigureSurface(const Figure& f);

// A pose drawn straight as vectors (for pictures at other scales): the body's centre line
// at x_center, the bottom of the figure's frame at y_bottom.
void DrawStanding(cairo_t* cr, Who who, int pose, double x_center, double y_bottom, double scale);

// Rilka's face bank: two 96 x 96 portraits side by side (normal, excited).
RgbImage RilkaFaces();
// A head portrait of a character for cards and thumbnails: draws into cr with the head
// centred at (x, y) at `scale`.
void DrawPortrait(cairo_t* cr, Who who, int pose, double x, double y, double scale);

}  // namespace assetgen::art
