// The bitmap font sheet "font/font" and its character table "font/word_t".
//
// The table is CP932 text with CRLF line ends: the row count, the column count, then one line
// of characters per row. The sheet is a grid of 32 x 32 cells, white glyphs on pure black,
// each glyph placed as if printed at the cell's top left with a 32-pixel em.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen.h"
#include "draw_util.h"
#include "texts/texts.h"

namespace assetgen {
namespace {

constexpr int kCell = 32;
constexpr int kBaseline = 28;  // a 32-pixel em with its ascent of about 7/8
constexpr int kFontCols = 64;
constexpr int kMaxTableSize = 5001;
constexpr const char* kFamily = "MotoyaLMaru";

std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (b >= 0x80 && b < 0xC0) throw std::runtime_error("font sheet: bad UTF-8 in a program text");
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        if (i + n > s.size()) throw std::runtime_error("font sheet: truncated UTF-8 in a program text");
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

std::string EncodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// One-shot conversions through glibc's code page 932 tables.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("font sheet: iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // False when the input has no form in the target encoding.
    bool Convert(const std::string& in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> src(in.begin(), in.end());
        char buf[16];
        char* ip = src.data();
        std::size_t il = src.size();
        char* op = buf;
        std::size_t ol = sizeof buf;
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return false;
        if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return false;
        out.assign(buf, op);
        return true;
    }

private:
    iconv_t cd_;
};

struct Glyph {
    char32_t ch;
    std::string cp932;
};

// "あ (U+3042)", for the messages.
std::string Described(char32_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    return EncodeUtf8(c) + " (" + hex + ")";
}

std::uint32_t CodeOf(const std::string& cp932) {
    std::uint32_t code = 0;
    for (unsigned char b : cp932) code = (code << 8) | b;
    return code;
}

// The face file of the rounded typeface, found by family name; fontconfig falls back to any
// font silently, so the family it answers with is checked.
std::pair<std::string, int> FindFace() {
    if (!FcInit()) throw std::runtime_error("font sheet: fontconfig does not start");
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) throw std::runtime_error("font sheet: fontconfig finds no font");
    bool family_ok = false;
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
        if (std::string(reinterpret_cast<char*>(fam)) == kFamily) family_ok = true;
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    std::string path = file ? reinterpret_cast<char*>(file) : "";
    FcPatternDestroy(match);
    if (!family_ok || path.empty())
        throw std::runtime_error(std::string("font sheet: the typeface ") + kFamily +
                                 " is missing (Debian package fonts-motoya-l-maruberi)");
    return {path, index};
}

// Shift-JIS bytes of JIS X 0208 row `ku`, cell `ten` (both from 1).
std::string SjisOf(int ku, int ten) {
    int b1 = ku <= 62 ? (ku + 1) / 2 + 0x80 : (ku + 1) / 2 + 0xC0;
    int b2;
    if (ku % 2 == 1) {
        b2 = ten + 0x3F;
        if (b2 >= 0x7F) ++b2;
    } else {
        b2 = ten + 0x9E;
    }
    return {static_cast<char>(b1), static_cast<char>(b2)};
}

}  // namespace

void GenerateFontSheet(const std::string& root) {
    Converter to_cp932("CP932", "UTF-8");
    Converter from_cp932("UTF-8", "CP932");

    FT_Library ft;
    if (FT_Init_FreeType(&ft)) throw std::runtime_error("font sheet: FreeType does not start");
    auto [face_path, face_index] = FindFace();
    FT_Face face;
    if (FT_New_Face(ft, face_path.c_str(), face_index, &face))
        throw std::runtime_error("font sheet: cannot open " + face_path);
    FT_Set_Pixel_Sizes(face, 0, kCell);

    std::map<std::uint32_t, Glyph> table;  // by CP932 code: a fixed, readable order

    // Characters every text uses must be there, whatever the face or the code page think.
    for (const std::string& text : texts::AllProgramTexts()) {
        for (char32_t c : DecodeUtf8(text)) {
            if (c < 0x20 || c == 0x20 || c == 0x3000) continue;
            std::string sj, back;
            if (!to_cp932.Convert(EncodeUtf8(c), sj) || !from_cp932.Convert(sj, back) ||
                back != EncodeUtf8(c))
                throw std::runtime_error("font sheet: character " + Described(c) +
                                         " has no code page 932 form of its own; it is used in: " + text);
            if (FT_Get_Char_Index(face, c) == 0)
                throw std::runtime_error("font sheet: the typeface has no glyph for " + Described(c) +
                                         ", used in: " + text);
            table[CodeOf(sj)] = {c, sj};
        }
    }

    // The usual repertoire: printable ASCII, JIS X 0208 rows 1..8 (punctuation, symbols,
    // full-width forms, kana, Greek, Cyrillic, box drawing), the NEC row 13 (circled numbers and
    // units) and the level-1 kanji (rows 16..47). Code points the face cannot draw are left out.
    auto add_code = [&](const std::string& sj) {
        std::string utf;
        if (!from_cp932.Convert(sj, utf)) return;
        std::vector<char32_t> cs = DecodeUtf8(utf);
        if (cs.size() != 1 || FT_Get_Char_Index(face, cs[0]) == 0) return;
        std::string again;
        if (!to_cp932.Convert(utf, again) || again != sj) return;  // one-way mappings
        table.emplace(CodeOf(sj), Glyph{cs[0], sj});
    };
    for (int b = 0x21; b <= 0x7E; ++b) add_code(std::string(1, static_cast<char>(b)));
    std::vector<int> rows;
    for (int ku = 1; ku <= 8; ++ku) rows.push_back(ku);
    rows.push_back(13);
    for (int ku = 16; ku <= 47; ++ku) rows.push_back(ku);
    for (int ku : rows)
        for (int ten = 1; ten <= 94; ++ten) add_code(SjisOf(ku, ten));
    table.erase(CodeOf("\x81\x40"));  // the ideographic space draws nothing

    const int count = static_cast<int>(table.size());
    const int cols = kFontCols;
    const int rows_n = (count + cols - 1) / cols;
    if (rows_n * cols > kMaxTableSize)
        throw std::runtime_error("font sheet: " + std::to_string(count) + " characters do not fit a table of " +
                                 std::to_string(kMaxTableSize));

    RgbImage sheet(cols * kCell, rows_n * kCell);
    std::string word_t = std::to_string(rows_n) + "\r\n" + std::to_string(cols) + "\r\n";
    std::string line;

    int k = 0;
    for (const auto& [code, g] : table) {
        const int cx = (k % cols) * kCell;
        const int cy = (k / cols) * kCell;
        if (FT_Load_Char(face, g.ch, FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_NORMAL))
            throw std::runtime_error("font sheet: FreeType cannot render " + EncodeUtf8(g.ch));
        const FT_Bitmap& bm = face->glyph->bitmap;
        // Keep the whole glyph inside its cell: a tall or low glyph is moved, not cut.
        int x0 = std::clamp(face->glyph->bitmap_left, 0, std::max(0, kCell - static_cast<int>(bm.width)));
        int y0 = std::clamp(kBaseline - face->glyph->bitmap_top, 0, std::max(0, kCell - static_cast<int>(bm.rows)));
        for (unsigned r = 0; r < bm.rows; ++r) {
            for (unsigned c = 0; c < bm.width; ++c) {
                const int x = x0 + static_cast<int>(c);
                const int y = y0 + static_cast<int>(r);
                if (x >= kCell || y >= kCell) continue;
                const unsigned char v = bm.buffer[r * bm.pitch + c];
                std::uint8_t* p = sheet.At(cx + x, cy + y);
                p[0] = p[1] = p[2] = v;
            }
        }
        line += g.cp932;
        if (++k % cols == 0) {
            word_t += line + "\r\n";
            line.clear();
        }
    }
    if (!line.empty()) word_t += line + "\r\n";

    FT_Done_Face(face);
    FT_Done_FreeType(ft);

    std::filesystem::create_directories(root + "/font");
    {
        std::ofstream out(root + "/font/word_t", std::ios::binary);
        out << word_t;
        if (!out) throw std::runtime_error("font sheet: cannot write font/word_t");
    }
    // A BMP without the extension; the game finds it by content.
    SaveBmp(sheet, root + "/font/font");
}

}  // namespace assetgen
