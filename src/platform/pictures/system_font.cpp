#include "platform/pictures/system_font.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/files/errors.h"
#include "platform/files/files.h"
#include "platform/pictures/surface.h"

namespace plat {

// A rendered glyph: FreeType's coverage bitmap (rows without padding) and its placement.
struct Glyph {
    bool drawn = false;  // false: the face has no such character
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<unsigned char> coverage;
};

struct SystemFont::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // FreeType reads the font through this rather than mapping it: the faces are 6-8 MB, and
    // every glyph looked up in a mapping makes the system map some 64 kB around it.
    FT_StreamRec stream{};
    int fd = -1;

    static unsigned long Read(FT_Stream s, unsigned long offset, unsigned char* buffer, unsigned long count) {
        if (count == 0) return offset <= s->size ? 0 : 1;  // a seek: 0 when it succeeds
        const ssize_t n = ::pread(int(s->descriptor.value), buffer, count, off_t(offset));
        return n < 0 ? 0 : static_cast<unsigned long>(n);
    }

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
        if (fd >= 0) ::close(fd);
    }

    bool Open(const std::string& file) {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st{};
        if (fd < 0 || ::fstat(fd, &st) != 0) return false;
        stream.size = static_cast<unsigned long>(st.st_size);
        stream.descriptor.value = fd;
        stream.read = Read;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream;
        return FT_Init_FreeType(&lib) == 0 && FT_Open_Face(lib, &args, 0, &face) == 0;
    }
    // Rendering a glyph costs far more than copying it; the texts use a few hundred characters.
    std::unordered_map<char32_t, Glyph> glyphs;

    const Glyph& Render(char32_t cp) {
        auto [it, fresh] = glyphs.try_emplace(cp);
        if (!fresh || FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return it->second;
        const FT_GlyphSlot g = face->glyph;
        Glyph& glyph = it->second;
        glyph = {true, g->bitmap_left, g->bitmap_top, int(g->bitmap.width), int(g->bitmap.rows), int(g->advance.x), {}};
        glyph.coverage.resize(size_t(glyph.width) * glyph.rows);
        for (int r = 0; r < glyph.rows; ++r)
            std::copy_n(g->bitmap.buffer + r * g->bitmap.pitch, glyph.width, glyph.coverage.data() + r * glyph.width);
        return glyph;
    }
};

namespace {
// The fixed-pitch faces: the game sets every character in a cell of its own, and the
// proportional ones leave uneven gaps there (kana and long marks sit at a cell's left).
std::string FamilyFor(const std::string& name) {
    if (name == kMincho) return "IPAMincho";
    return "IPAGothic";
}

char32_t DecodeUtf8(const std::string& c) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(c.data());
    if (c.empty()) return 0;
    if (p[0] < 0x80) return p[0];
    if ((p[0] >> 5) == 6 && c.size() >= 2) return ((p[0] & 31) << 6) | (p[1] & 63);
    if ((p[0] >> 4) == 14 && c.size() >= 3) return ((p[0] & 15) << 12) | ((p[1] & 63) << 6) | (p[2] & 63);
    if (c.size() >= 4) return ((p[0] & 7) << 18) | ((p[1] & 63) << 12) | ((p[2] & 63) << 6) | (p[3] & 63);
    return 0xFFFD;
}
}  // namespace

SystemFont& SystemFont::Get(const std::string& name) {
    static std::map<std::string, std::unique_ptr<SystemFont>> cache;
    const std::string family = FamilyFor(name);
    auto it = cache.find(family);
    if (it == cache.end()) it = cache.emplace(family, std::unique_ptr<SystemFont>(new SystemFont(family))).first;
    return *it->second;
}

SystemFont::SystemFont(const std::string& family) : impl_(std::make_unique<Impl>()), family_(family) {
    FcInit();
    // fontconfig keeps its parsed configuration until FcFini; without it the leak checker
    // reports the configuration at exit.
    static const bool fini_at_exit = (std::atexit([] { FcFini(); }), true);
    (void)fini_at_exit;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    FcChar8* got_family = nullptr;
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match, FC_FAMILY, 0, &got_family) != FcResultMatch ||
        FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        if (match) FcPatternDestroy(match);
        throw PlatformError(kFileNotFound, "font " + family + ": not found by fontconfig (install fonts-ipafont)");
    }
    std::string got = reinterpret_cast<const char*>(got_family);
    file_ = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    // fontconfig falls back silently to any face, often one without kana.
    if (got != family)
        throw PlatformError(kFileNotFound, "font " + family + ": fontconfig gives \"" + got +
                                               "\" instead (install fonts-ipafont-gothic and fonts-ipafont-mincho)");
    if (!impl_->Open(file_))
        throw PlatformError(kPathFileAccess, file_ + ": FreeType cannot open the font");
    FT_Set_Pixel_Sizes(impl_->face, kEm, kEm);
}

SystemFont::~SystemFont() = default;

void SystemFont::Draw(Surface& s, int x, int y, const std::string& utf8, uint32_t color) {
    const int cr = (color >> 16) & 255, cg = (color >> 8) & 255, cb = color & 255;
    int cell = x;
    for (const std::string& ch : Utf8Chars(utf8)) {
        const Glyph& g = impl_->Render(DecodeUtf8(ch));
        if (!g.drawn) continue;
        // A half-width character is centred in its cell.
        const int gx = cell + (kEm * 64 - g.advance) / 128 + g.left;
        const int gy = y + kBaseline - g.top;
        for (int r = 0; r < g.rows; ++r) {
            int py = gy + r;
            if (py < 0 || py >= s.h()) continue;
            const unsigned char* src = g.coverage.data() + size_t(r) * g.width;
            uint32_t* dst = s.row(py);
            for (int c = 0; c < g.width; ++c) {
                int px = gx + int(c);
                if (px < 0 || px >= s.w() || src[c] == 0) continue;
                const int a = src[c];
                const uint32_t d = dst[px];
                const int dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
                dst[px] = Rgb(dr + (cr - dr) * a / 255, dg + (cg - dg) * a / 255, db + (cb - db) * a / 255);
            }
        }
        cell += kEm;
    }
}

}  // namespace plat
