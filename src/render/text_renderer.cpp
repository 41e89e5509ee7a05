#include <algorithm>

#include "game/form1.h"

namespace {

const std::string kIdeographicSpace = "\xE3\x80\x80";  // U+3000
const std::string kAtSign = "＠";

bool Is(const std::string& c, const char* upper, const char* lower) { return c == upper || c == lower; }

// The decimal value of the `count` characters after `pos`, read as the old runtime's Val
// read a string: leading blanks, a sign, then digits up to the first other character.
// Characters past the end of the text are simply absent; no number gives 0.
int MarkupNumber(const std::vector<std::string>& chars, size_t pos, int count) {
    std::string s;
    for (int i = 1; i <= count && pos + i < chars.size(); ++i) s += chars[pos + i];
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(v * 10 + (s[i] - '0'), 1000000000L);
    return int(negative ? -v : v);
}

}  // namespace

int Form1::FontIndex(const std::string& ch) {
    auto rebuild = [this] {
        FontIndexCache.clear();
        for (int k = 0; k < int(FontChars.size()); ++k)
            if (!FontChars[k].empty()) FontIndexCache.emplace(FontChars[k], k);  // the first equal entry wins
        FontIndexRows = FontRows;
        FontIndexCols = FontCols;
    };
    if (FontIndexRows != FontRows || FontIndexCols != FontCols) rebuild();
    auto it = FontIndexCache.find(ch);
    if (it != FontIndexCache.end() && FontChars[it->second] == ch) return it->second;
    // The table was changed in place since the cache was made: search it as it stands.
    for (int k = 0; k < int(FontChars.size()); ++k) {
        if (FontChars[k] == ch) {
            rebuild();
            return k;
        }
    }
    if (it != FontIndexCache.end()) rebuild();
    return -1;
}

int Form1::TextRows(const std::string& text) {
    const std::vector<std::string> chars = plat::Utf8Chars(text);
    int rows = 1, x = 0;
    for (size_t pos = 0; pos < chars.size(); ++pos) {
        const std::string& c = chars[pos];
        if (c == kIdeographicSpace || c == " ") {
            x += 32;
        } else if (Is(c, "Ｃ", "ｃ")) {
            pos += 1;
        } else if (c == "#") {
            rows += 1, x = 0;
        } else if (Is(c, "Ｓ", "ｓ") || Is(c, "Ｖ", "ｖ")) {
            pos += 4;
        } else if (!Is(c, "Ｑ", "ｑ")) {
            if (x > 672) rows += 1, x = 0;
            x += 32;
        }
    }
    return rows;
}

void Form1::Fprces(int& フォントX, int& フォントy, const std::string& 入力文字, int フォントプレイス) {
    plat::Surface& dst = *Surfaces[フォントプレイス];
    const int x0 = フォントX, y0 = フォントy;
    TextColour = 7;
    const std::vector<std::string> chars = plat::Utf8Chars(入力文字);
    for (size_t pos = 0; pos < chars.size(); ++pos) {
        const std::string& c = chars[pos];
        if (c == kIdeographicSpace || c == " ") {
            // No wrap test: spaces may run past the last column.
            フォントX += 32;
        } else if (Is(c, "Ｃ", "ｃ")) {
            TextColour = MarkupNumber(chars, pos, 1);
            pos += 1;
        } else if (c == "#") {
            フォントy += 32;
            フォントX = x0;
        } else if (Is(c, "Ｓ", "ｓ")) {
            const int n = MarkupNumber(chars, pos, 4);
            pos += 4;
            Soundpl(n);
        } else if (Is(c, "Ｑ", "ｑ")) {
            Soundst();
        } else if (Is(c, "Ｖ", "ｖ")) {
            const int n = MarkupNumber(chars, pos, 4);
            pos += 4;
            voicepl(n);
        } else {
            const int k = FontIndex(c);
            if (フォントX > 672) {
                フォントX = x0;
                フォントy += 32;
            }
            const int x = フォントX, y = フォントy;
            if (k < 0) {
                // Whatever the font, a character the table lacks is a solid red square.
                dst.draw_mode = plat::kCopyPen;
                dst.fore_color = plat::Rgb(ColourTable[0][2], ColourTable[1][2], ColourTable[2][2]);
                dst.BoxFill(x, y, x + 31, y + 31);
                dst.draw_mode = plat::kMaskPen;
            } else {
                if (FontType == 0) {
                    const int cols = std::max(FontCols, 1);
                    plat::BitBlt(dst, x, y, 32, 32, FTS, FontOffsetX + 32 * (k % cols), FontOffsetY + 32 * (k / cols));
                } else {
                    fontst.back_color = plat::Rgb(0, 0, 0);
                    fontst.Clear();
                    fontst.fore_color = plat::Rgb(255, 255, 255);
                    fontst.Print(c == kAtSign ? QuoteGlyph : c);
                    plat::BitBlt(dst, x, y, 32, 32, fontst, 0, 0, plat::SRCCOPY);
                }
                // White glyph pixels take the text colour, black stays black. Digits outside
                // the table (8, 9) are used by no text; they draw in white.
                const int i = TextColour >= 0 && TextColour < 8 ? TextColour : 7;
                dst.draw_mode = plat::kMaskPen;
                dst.fore_color = plat::Rgb(ColourTable[0][i], ColourTable[1][i], ColourTable[2][i]);
                dst.BoxFill(x, y, x + 31, y + 31);
                dst.draw_mode = plat::kCopyPen;
            }
            フォントX += 32;
        }
    }
    フォントX = x0;
    フォントy = y0;
}
