// Drawing helpers shared by the picture generators: a cairo canvas, colours, a seeded
// random source, Japanese text from the system fonts, and the three file writers.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Colour stops (offset, colour[, alpha]) for gradients.
struct Stop {
    double at;
    Rgb c;
    double a = 1.0;
};
cairo_pattern_t* Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
cairo_pattern_t* Radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);
// Sets the pattern as the source and releases our reference.
void UsePattern(cairo_t* cr, cairo_pattern_t* p);
// Strokes the current path `width` wide in the colour.
void Stroke(cairo_t* cr, double width, Rgb c, double alpha = 1.0);
// A soft round glow fading out from the centre, added to the current path and filled.
void GlowDisc(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);

// Splitmix64: the same numbers on every machine, unlike the standard distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next();
    double Uniform(double lo, double hi);
    int Int(int n);  // 0..n-1
private:
    uint64_t s_;
};

// An RGB picture, 3 bytes a pixel, row-major.
struct RgbImage {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    RgbImage() = default;
    RgbImage(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_ * 3, 0) {}
    uint8_t* At(int x, int y) { return &px[(size_t(y) * w + x) * 3]; }
    const uint8_t* At(int x, int y) const { return &px[(size_t(y) * w + x) * 3]; }
};

// An ARGB32 cairo surface with its context. Starts fully transparent.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    int w() const { return w_; }
    int h() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return s_; }
    // Flattened over `under` (transparent parts show it).
    RgbImage ToRgb(Rgb under = {}) const;
    // Alpha of one pixel, 0..255.
    uint8_t AlphaAt(int x, int y) const;
private:
    int w_, h_;
    cairo_surface_t* s_;
    cairo_t* cr_;
};

// Draws with `draw(cairo_t*)` on a fresh canvas and flattens it over black.
template <class Draw>
RgbImage Render(int w, int h, Draw draw) {
    Canvas c(w, h);
    draw(c.cr());
    return c.ToRgb();
}

// Paints an RgbImage into a cairo context at (x, y), scaled by `scale`.
void PaintImage(cairo_t* cr, const RgbImage& img, double x, double y, double scale = 1.0);

// Writers; each creates the parent folders and throws on failure.
void SaveBmp(const RgbImage& img, const std::string& path);      // 24-bit, uncompressed
void SaveJpeg(const RgbImage& img, const std::string& path);     // baseline, quality 90
void SavePng(const RgbImage& img, const std::string& path);
RgbImage LoadAny(const std::string& path);                        // for the contact sheet

// Paths.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot = 0);
void SparklePath(cairo_t* cr, double cx, double cy, double r);  // four-pointed glint
void HeartPath(cairo_t* cr, double cx, double cy, double s);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void Poly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);  // closed polygon
// A smooth closed curve through the points (Catmull-Rom converted to Béziers).
void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension = 1.0);
void SmoothOpen(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension = 1.0);

// Japanese text set in the system fonts. Sizes are in pixels; (x, y) is the baseline start,
// or its centre/end with the alignment.
enum class Face { kGothic, kMincho };
enum class Align { kLeft, kCenter, kRight };
struct TextStyle {
    Face face = Face::kGothic;
    double size = 24;
    Align align = Align::kLeft;
    Rgb fill{1, 1, 1};
    cairo_pattern_t* fill_pattern = nullptr;  // borrowed; used instead of `fill` when set
    Rgb outline{0, 0, 0};
    double outline_w = 0;  // 0: no outline
    double spacing = 0;    // extra pixels between characters
    double shadow = 0;     // offset of a soft drop shadow, 0: none
    Rgb shadow_c{0, 0, 0};
    double shadow_a = 0.45;
};
double TextWidth(const std::string& utf8, const TextStyle& st);
void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& st);
// Adds the text outline to the current path (for clipping or custom fills).
void TextToPath(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& st);

std::string JoinPath(const std::string& a, const std::string& b);

}  // namespace assetgen
