/*
 * Drawing helpers for the generator: colours, gradient patterns, path shapes, a seeded random
 * source, an off-screen Canvas that flattens to RGB, image files through stb, and text in two font
 * families found through fontconfig. Linear and Radial return a pattern that UsePattern makes the
 * source and then releases, so they are meant to be passed straight in. The path helpers only add
 * to the current path and leave filling or stroking to the caller. Text goes through SelectFont,
 * MeasuredWidth and TextToPath, so alignment and spacing use the same advances that are drawn.
 */
#include "draw_util.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

// Our own private copies of the stb writers/reader: static, so another file of the
// generator may include its own without clashing at link time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace assetgen {

// Splits 0xRRGGBB into channels from 0 to 1, and bits above the low 24 are ignored. For example,
// Hex(0xff8000) gives (1, about 0.502, 0).
Rgb Hex(uint32_t rgb) {
    return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside 0..1 extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    if (alpha >= 1.0)
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

cairo_pattern_t* Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.a);
    return p;
}

cairo_pattern_t* Radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.a);
    return p;
}

// cairo_set_source takes its own reference, so dropping the caller's reference here leaves the
// pattern alive for as long as it is the source.
void UsePattern(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// cairo_stroke consumes the path, so the next shape starts empty.
void Stroke(cairo_t* cr, double width, Rgb c, double alpha) {
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The arc is appended to whatever path is current, so any path left open before the call is filled
// along with the disc.
void GlowDisc(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    UsePattern(cr, Radial(cx, cy, 0, r, {{0, c, alpha}, {1, c, 0}}));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

uint64_t Rng::Next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Shifting by 11 keeps the top 53 bits, and the factor scales them into [0, 1). The result
// therefore lies in [lo, hi), never reaching hi.
double Rng::Uniform(double lo, double hi) {
    return lo + (hi - lo) * double(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Returns 0 to n-1, for example 0 to 5 for Int(6). A count of zero or less gives 0.
int Rng::Int(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
    s_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(s_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: cannot create a canvas");
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(s_);
}

// Cairo stores premultiplied ARGB, so each channel is already colour × alpha. Only `under` needs
// weighting by (255 - a), with +127 for rounding. For example, a fully transparent pixel over
// white gives 0 + (255 × 255 + 127) / 255 = 255.
RgbImage Canvas::ToRgb(Rgb under) const {
    // Flushing makes pending cairo drawing visible in the raw data read below.
    cairo_surface_flush(s_);
    RgbImage img(w_, h_);
    const unsigned char* data = cairo_image_surface_get_data(s_);
    const int stride = cairo_image_surface_get_stride(s_);
    const int ur = int(std::lround(under.r * 255)), ug = int(std::lround(under.g * 255)),
              ub = int(std::lround(under.b * 255));
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w_; ++x) {
            const uint32_t p = row[x];
            const int a = int(p >> 24);
            // Premultiplied: colour + under * (1 - alpha).
            uint8_t* o = img.At(x, y);
            o[0] = uint8_t(std::min(255, int((p >> 16) & 0xff) + (ur * (255 - a) + 127) / 255));
            o[1] = uint8_t(std::min(255, int((p >> 8) & 0xff) + (ug * (255 - a) + 127) / 255));
            o[2] = uint8_t(std::min(255, int(p & 0xff) + (ub * (255 - a) + 127) / 255));
        }
    }
    return img;
}

uint8_t Canvas::AlphaAt(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(s_);
    const int stride = cairo_image_surface_get_stride(s_);
    return uint8_t(reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x] >> 24);
}

void PaintImage(cairo_t* cr, const RgbImage& img, double x, double y, double scale) {
    // Rows are packed into a 32-bit RGB surface. The flush before writing and the mark_dirty after
    // are what cairo requires around direct access to surface data.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.w, img.h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int yy = 0; yy < img.h; ++yy) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(yy) * stride);
        for (int xx = 0; xx < img.w; ++xx) {
            const uint8_t* p = img.At(xx, yy);
            row[xx] = 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    // The rectangle is given in image units after the scale, so it covers exactly the scaled
    // picture. The GOOD filter smooths the resampling.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, img.w, img.h);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// Each save creates any missing directories along the output path first.
static void MakeParent(const std::string& path) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

void SaveBmp(const RgbImage& img, const std::string& path) {
    MakeParent(path);
    if (!stbi_write_bmp(path.c_str(), img.w, img.h, 3, img.px.data()))
        throw std::runtime_error("cannot write " + path);
}

void SaveJpeg(const RgbImage& img, const std::string& path) {
    MakeParent(path);
    if (!stbi_write_jpg(path.c_str(), img.w, img.h, 3, img.px.data(), 90))
        throw std::runtime_error("cannot write " + path);
}

void SavePng(const RgbImage& img, const std::string& path) {
    MakeParent(path);
    // The stride w × 3 passes the rows as tightly packed three-byte pixels.
    if (!stbi_write_png(path.c_str(), img.w, img.h, 3, img.px.data(), img.w * 3))
        throw std::runtime_error("cannot write " + path);
}

RgbImage LoadAny(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels makes stb convert grey or RGBA sources to RGB. n receives the file's
    // own channel count.
    unsigned char* d = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!d) throw std::runtime_error("cannot read " + path);
    RgbImage img(w, h);
    std::copy(d, d + size_t(w) * h * 3, img.px.begin());
    stbi_image_free(d);
    return img;
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is clamped to half the smaller side, so opposite arcs never overlap. For example,
    // h = 9 with r = 9 becomes r = 4.5. cairo_new_sub_path keeps a line from joining the previous
    // point to the first arc.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Alternates outer and inner radii over 2 × points vertices, starting straight up when rot = 0.
// With 4 points, there are 8 vertices spaced 45° apart.
void StarPath(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rot - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2) ? r_in : r_out;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void SparklePath(cairo_t* cr, double cx, double cy, double r) {
    // The control points lie within 0.18 r of the centre, which pinches the four sides inwards
    // into a four-pointed twinkle.
    const double k = r * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k * 0.3, cy - k, cx + k, cy - k * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k * 0.3, cx + k * 0.3, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k * 0.3, cy + k, cx - k, cy + k * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k * 0.3, cx - k * 0.3, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

// The point is at cy + 0.9 s and the dip between the lobes at cy - 0.35 s.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.1, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.1, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A radius of 0 or less adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit circle is scaled into the ellipse, and the restore puts the matrix back before any
    // stroke. The path survives the restore because cairo keeps it outside the saved state, so
    // stroke widths are not stretched.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Poly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i)
        if (i == 0)
            cairo_move_to(cr, pts[i].first, pts[i].second);
        else
            cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

// Converts the Catmull-Rom span p1 to p2 into one cubic Bézier. With tension 1, each control point
// lies one sixth of the neighbouring chord away from its end.
static void CatmullSegment(cairo_t* cr, std::pair<double, double> p0, std::pair<double, double> p1,
                           std::pair<double, double> p2, std::pair<double, double> p3, double t) {
    const double k = t / 6.0;
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) * k, p1.second + (p2.second - p0.second) * k,
                   p2.first - (p3.first - p1.first) * k, p2.second - (p3.second - p1.second) * k, p2.first,
                   p2.second);
}

// Indices wrap around, so the curve closes smoothly through p[0]. Fewer than 3 points add nothing.
void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& p, double tension) {
    const size_t n = p.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (size_t i = 0; i < n; ++i)
        CatmullSegment(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n], tension);
    cairo_close_path(cr);
}

// The end points stand in as their own missing neighbours. Fewer than 2 points add nothing.
void SmoothOpen(cairo_t* cr, const std::vector<std::pair<double, double>>& p, double tension) {
    const size_t n = p.size();
    if (n < 2) return;
    cairo_move_to(cr, p[0].first, p[0].second);
    for (size_t i = 0; i + 1 < n; ++i)
        CatmullSegment(cr, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[std::min(n - 1, i + 2)], tension);
}

// ---- Fonts -------------------------------------------------------------------------------

namespace {

struct LoadedFace {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
};

FT_Library FreeType() {
    // The library is initialised once, on first use. If initialisation throws, the next call tries
    // again, because the static has not been set.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType cannot start");
        return l;
    }();
    return lib;
}

// Asks fontconfig for the family and insists on getting it: fontconfig silently falls back
// to any font, and a fallback without kana would draw empty boxes into the pictures.
LoadedFace OpenFamily(const char* family) {
    // Substitution must run before FcFontMatch so the pattern carries the defaults matching needs.
    // FC_LANG "ja" favours fonts that cover Japanese.
    FcInit();
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match) throw std::runtime_error(std::string("no font for ") + family);
    FcChar8* file = nullptr;
    FcChar8* got_family = nullptr;
    int index = 0;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    bool family_ok = false;
    // The match counts only if one of its family names is exactly the requested one.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &got_family) == FcResultMatch; ++i)
        if (std::string(reinterpret_cast<char*>(got_family)) == family) family_ok = true;
    const std::string path = file ? reinterpret_cast<char*>(file) : "";
    FcPatternDestroy(match);
    if (!family_ok || path.empty())
        throw std::runtime_error(std::string("font family ") + family +
                                 " is missing (install fonts-ipafont-gothic and fonts-ipafont-mincho)");
    LoadedFace f;
    if (FT_New_Face(FreeType(), path.c_str(), index, &f.ft)) throw std::runtime_error("cannot open " + path);
    // Four sample characters must have glyphs: a hiragana, a katakana, a kanji and an arrow. Glyph
    // index 0 means the font lacks the character.
    for (char32_t c : {U'あ', U'ア', U'講', U'↑'})
        if (FT_Get_Char_Index(f.ft, c) == 0) throw std::runtime_error(path + " lacks Japanese characters");
    f.cairo = cairo_ft_font_face_create_for_ft_face(f.ft, 0);
    return f;
}

// Each family is opened on first use and then cached for the rest of the run. If opening throws,
// nothing is cached, so a later call tries again.
cairo_font_face_t* FontFace(Face which) {
    static std::map<Face, LoadedFace> faces;
    auto it = faces.find(which);
    if (it == faces.end())
        it = faces.emplace(which, OpenFamily(which == Face::kGothic ? "IPAPGothic" : "IPAPMincho")).first;
    return it->second.cairo;
}

std::vector<std::string> SplitUtf8(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The sequence length is read from the lead byte. For example, 0xe3 gives 3 bytes. substr
        // clamps its count, so a cut-off last sequence comes out shorter.
        const size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

void SelectFont(cairo_t* cr, const TextStyle& st) {
    cairo_set_font_face(cr, FontFace(st.face));
    cairo_set_font_size(cr, st.size);
    cairo_font_options_t* fo = cairo_font_options_create();
    // Hinting is turned off so glyph outlines and advances are not snapped to the pixel grid, and
    // the measured widths match what is drawn.
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

double AdvanceOf(cairo_t* cr, const std::string& ch) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    return e.x_advance;
}

double MeasuredWidth(cairo_t* cr, const std::string& utf8, const TextStyle& st) {
    double w = 0;
    const auto chars = SplitUtf8(utf8);
    // Spacing is added only between characters. For example, three characters with advance 10 and
    // spacing 2 measure 34.
    for (size_t i = 0; i < chars.size(); ++i) w += AdvanceOf(cr, chars[i]) + (i + 1 < chars.size() ? st.spacing : 0);
    return w;
}

}  // namespace

double TextWidth(const std::string& utf8, const TextStyle& st) {
    // A 1 by 1 scratch surface only supplies a context for font metrics. It uses the same
    // SelectFont and MeasuredWidth as drawing, so the widths agree.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    SelectFont(cr, st);
    const double w = MeasuredWidth(cr, utf8, st);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return w;
}

void TextToPath(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& st) {
    SelectFont(cr, st);
    const double w = MeasuredWidth(cr, utf8, st);
    // For example, centred text 100 wide at x = 200 starts at x = 150.
    if (st.align == Align::kCenter) x -= w / 2;
    if (st.align == Align::kRight) x -= w;
    // Each character is laid out on its own so the extra spacing can go between glyphs.
    for (const std::string& ch : SplitUtf8(utf8)) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, ch.c_str());
        x += AdvanceOf(cr, ch) + st.spacing;
    }
}

void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& st) {
    cairo_save(cr);
    cairo_new_path(cr);
    if (st.shadow > 0) {
        // A soft shadow from a few offset copies.
        for (int i = 0; i < 4; ++i) {
            // Four copies offset by 0.6, 0.8, 1.0 and 1.2 times shadow, each at a quarter of
            // shadow_a, so together they build up towards the full opacity.
            const double o = st.shadow * (0.6 + 0.2 * i);
            TextToPath(cr, utf8, x + o, y + o, st);
            if (st.outline_w > 0) {
                SetColor(cr, st.shadow_c, st.shadow_a / 4);
                cairo_set_line_width(cr, st.outline_w * 2);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
            }
            SetColor(cr, st.shadow_c, st.shadow_a / 4);
            cairo_fill(cr);
        }
    }
    TextToPath(cr, utf8, x, y, st);
    if (st.outline_w > 0) {
        SetColor(cr, st.outline);
        // The stroke is centred on the glyph edge and the fill then covers its inner half, so
        // outline_w × 2 leaves an outline outline_w wide outside the letters.
        cairo_set_line_width(cr, st.outline_w * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (st.fill_pattern)
        cairo_set_source(cr, st.fill_pattern);
    else
        SetColor(cr, st.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::string JoinPath(const std::string& a, const std::string& b) {
    // By std::filesystem rules, an absolute b replaces a.
    return (std::filesystem::path(a) / b).string();
}

}  // namespace assetgen
