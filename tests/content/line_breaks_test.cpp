// Every text the game shows, laid out by the real renderer, breaks its rows where Japanese
// typesetting allows: the renderer wraps blindly after the last cell, so the words must be
// written for it. The layout is read back from the drawn pixels: a font sheet whose cells are
// solid colours, one colour per character, tells which character landed in which cell; the
// two system fonts must put their ink in the same cells.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "game/form1.h"
#include "texts/texts.h"

namespace {

struct Cell {
    std::string ch;      // "" for an empty cell (a space)
    bool after_hash;     // the first cell of a row that a "#" began
};
using Rows = std::vector<std::vector<Cell>>;

// --- The rules -------------------------------------------------------------------------------

const std::set<std::string> kNoRowStart = {
    "」", "』", "）", "］", "｝", "〕", "〉", "》", "】", "”", "’", ")", "]", "}",
    "、", "。", "，", "．", "！", "？", "・", "：", "；", "ー", ",", ".", "!", "?", ":", ";",
    "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ"};
const std::set<std::string> kNoRowEnd = {"「", "『", "（", "［", "｛", "〔", "〈", "《", "【", "“", "‘", "(", "[", "{"};
const std::set<std::string> kPairs = {"…", "―"};

bool IsWordChar(const std::string& c) {
    if (c.size() == 1) return std::isalnum(static_cast<unsigned char>(c[0])) != 0;
    // Full-width digits and Latin letters: U+FF10..FF19, FF21..FF3A, FF41..FF5A.
    if (c.size() != 3 || static_cast<unsigned char>(c[0]) != 0xEF) return false;
    const int cp = ((c[0] & 0x0F) << 12) | ((c[1] & 0x3F) << 6) | (c[2] & 0x3F);
    return (cp >= 0xFF10 && cp <= 0xFF19) || (cp >= 0xFF21 && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A);
}

// The faults of one laid-out text, one sentence each.
std::vector<std::string> Faults(const Rows& rows) {
    std::vector<std::string> out;
    auto last_glyph = [](const std::vector<Cell>& row) -> std::string {
        for (auto it = row.rbegin(); it != row.rend(); ++it)
            if (!it->ch.empty()) return it->ch;
        return "";
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<Cell>& row = rows[r];
        if (row.empty()) continue;
        const std::string first = row.front().ch, last = last_glyph(row);
        const std::string before = r > 0 ? last_glyph(rows[r - 1]) : "";
        const bool wrapped = r > 0 && !row.front().after_hash;
        if (r > 0 && kNoRowStart.count(first)) out.push_back("row " + std::to_string(r + 1) + " starts with " + first);
        if (r > 0 && kPairs.count(first) && before == first)
            out.push_back("a " + first + first + " is split over rows " + std::to_string(r) + " and " + std::to_string(r + 1));
        if (kNoRowEnd.count(last) && r + 1 < rows.size())
            out.push_back("row " + std::to_string(r + 1) + " ends with " + last);
        if (wrapped && IsWordChar(first) && IsWordChar(before))
            out.push_back("a word is split over rows " + std::to_string(r) + " and " + std::to_string(r + 1));
        if (wrapped && r + 1 == rows.size() && row.size() <= 2)
            out.push_back("the last row holds only " + std::to_string(row.size()) + " cell(s)");
    }
    return out;
}

// Rows written by hand: "|" a wrap, "#" a break the text asked for, "_" an empty cell.
Rows Sketch(const std::string& s) {
    Rows rows(1);
    bool hash = false;
    for (const std::string& c : plat::Utf8Chars(s)) {
        if (c == "|" || c == "#") {
            rows.emplace_back();
            hash = c == "#";
            continue;
        }
        rows.back().push_back({c == "_" ? "" : c, hash && rows.back().empty()});
    }
    return rows;
}

TEST(LineBreakRules, CatchEachBadBreakAndPassGoodOnes) {
    const struct {
        const char* rows;
        int faults;
    } cases[] = {
        {"わたしはヴェサリ。|この塔の上で", 0},
        {"わたしはヴェサリ|。この塔の上で", 1},
        {"きみは誰だ|？　モルヴェナは", 1},
        {"ここは「講義|」だよね", 1},
        {"ファイル「|fontcfg.txt」", 1},
        {"ちょっと待|ってくれ", 1},
        {"コーヒ|ーを一杯", 1},
        {"明日から…|…いや", 1},
        {"名前は「fontcf|g.txt」だ", 1},
        {"１|５ＧＨｚ", 1},
        {"講義を始めよう|！", 2},  // a lone last cell, and a row that starts with ！
        {"講義を始め|ようか", 0},
        {"講義を始め|よう", 1},   // two cells
        {"講義を始め|た", 1},
        {"ヴェサリ：#。", 1},     // a "#" row must not start with 。 either
        {"心得　その一#窓", 0},   // a short last row that "#" asked for
        {"abc#def", 0},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> f = Faults(Sketch(c.rows));
        std::string all;
        for (const std::string& s : f) all += s + "; ";
        EXPECT_EQ(int(f.size()), c.faults) << c.rows << ": " << all;
    }
}

// --- The layout, read back from the real renderer -------------------------------------------

struct Text {
    std::string where;
    std::string text;
    int x0;  // start column in pixels
};

std::vector<Text> EveryText() {
    std::vector<Text> all;
    for (std::size_t i = 0; i < texts::kScenarioLineCount; ++i) {
        const texts::ScenarioLine& l = texts::kScenarioLines[i];
        all.push_back({"id " + std::to_string(l.id) + " line " + std::to_string(l.line), l.text, 0});
    }
    for (std::size_t i = 0; i < texts::kCreditLineCount; ++i) {
        const std::string t = texts::kCreditLines[i].text;
        if (t == "*" || t.empty()) continue;
        // The staff roll centres each line as it prints it.
        const int n = int(plat::Utf8Chars(t).size());
        all.push_back({"staff roll line " + std::to_string(i), t, int(std::floor((768 - 32 * n) / 2.0))});
    }
    const std::pair<const char*, const char*> screens[] = {{"speed options", texts::kSpeedOptions},
                                                          {"speed prompt", texts::kSpeedPrompt},
                                                          {"font options", texts::kFontOptions},
                                                          {"font prompt", texts::kFontPrompt}};
    for (auto [name, t] : screens) all.push_back({name, t, 0});
    return all;
}

class LineBreaks : public ::testing::Test {
protected:
    void SetUp() override {
        mci_ = plat::MakeVirtualMci([this](const std::string& p) { return files_.Resolve(p); }, clock_);
        sound_ = plat::MakeRecordingSoundPlayer();
        f_ = std::make_unique<Form1>(Services{&files_, mci_.get(), sound_.get(), &clock_});
        f_->WordTableRead();
        // Every colour white, so that a cell keeps the colour it was drawn with.
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k) f_->ColourTable[k][i] = 255;
        // The sheet: cell k a solid colour that names k (never black, never white).
        const int cols = std::max(f_->FontCols, 1), rows = std::max(f_->FontRows, 1);
        plat::Image sheet;
        sheet.w = cols * 32;
        sheet.h = rows * 32;
        sheet.px.resize(size_t(sheet.w) * sheet.h);
        for (int y = 0; y < sheet.h; ++y)
            for (int x = 0; x < sheet.w; ++x) sheet.px[size_t(y) * sheet.w + x] = uint32_t((y / 32) * cols + x / 32 + 1);
        f_->FTS = plat::Sheet(sheet);
        f_->FontOffsetX = f_->FontOffsetY = 0;
        for (auto& s : f_->Surfaces) s = &canvas_;
    }

    // Draws `t` and returns its rows as the renderer placed them.
    Rows Layout(const Text& t, std::string* mismatch) {
        Draw(t, 0);
        Rows rows;
        std::vector<std::string> glyphs;  // the text's glyphs, in order, with "#" marks
        for (const std::string& c : Tokens(t.text)) glyphs.push_back(c);
        std::size_t next = 0;
        bool hash_pending = false;
        for (int r = 0; r * 32 < canvas_.h(); ++r) {
            std::vector<Cell> row;
            for (int c = 0; t.x0 + 32 * c + 31 < canvas_.w(); ++c) {
                const uint32_t v = canvas_.at(t.x0 + 32 * c + 16, 32 * r + 16) & 0xFFFFFF;
                std::string ch;
                if (v == 0xFFFFFF) ch = "(missing)";
                else if (v != 0) ch = f_->FontChars[v - 1];
                row.push_back({ch, false});
            }
            while (!row.empty() && row.back().ch.empty()) row.pop_back();
            if (row.empty()) {
                // Rows with no glyph: an empty row a "#" made, or the end.
                while (next < glyphs.size() && glyphs[next] == " ") ++next;
                if (next < glyphs.size() && glyphs[next] == "#") {
                    ++next;
                    rows.push_back({});
                    hash_pending = true;
                    continue;
                }
                break;
            }
            // Walk the text along the row, to learn whether a "#" began it.
            bool began_with_hash = hash_pending;
            hash_pending = false;
            for (std::size_t i = 0; i < row.size(); ++i) {
                while (next < glyphs.size() && glyphs[next] == "#") {
                    began_with_hash = true;
                    ++next;
                }
                if (i == 0) row[0].after_hash = began_with_hash;
                if (row[i].ch.empty()) {
                    if (next < glyphs.size() && glyphs[next] == " ") ++next;
                    continue;
                }
                while (next < glyphs.size() && glyphs[next] == " ") ++next;
                if (next >= glyphs.size() || (glyphs[next] != row[i].ch && row[i].ch != "(missing)")) {
                    if (mismatch->empty())
                        *mismatch = "row " + std::to_string(r + 1) + " cell " + std::to_string(i + 1) + " shows " +
                                    row[i].ch + " where the text has " + (next < glyphs.size() ? glyphs[next] : "nothing");
                } else {
                    ++next;
                }
            }
            rows.push_back(row);
        }
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }

    // With a system font: the cells that hold ink, as "row:col".
    std::set<std::string> InkedCells(const Text& t, int font_type) {
        Draw(t, font_type);
        std::set<std::string> cells;
        for (int y = 0; y < canvas_.h(); ++y)
            for (int x = 0; x < canvas_.w(); ++x)
                if (canvas_.at(x, y) & 0xFFFFFF)
                    cells.insert(std::to_string(y / 32) + ":" + std::to_string((x - t.x0) / 32));
        return cells;
    }

    plat::VirtualClock clock_;
    plat::Files files_{VESARI_GAME_DIR};
    std::unique_ptr<plat::MciLayer> mci_;
    std::unique_ptr<plat::SoundPlayer> sound_;
    std::unique_ptr<Form1> f_;
    plat::Surface canvas_{1400, 480};

private:
    void Draw(const Text& t, int font_type) {
        f_->FontType = font_type;
        f_->fontst.SetFontName(font_type == 1 ? "ＭＳ Ｐゴシック" : "ＭＳ Ｐ明朝");
        canvas_.back_color = 0;
        canvas_.Clear();
        canvas_.draw_mode = plat::kMaskPen;
        int x = t.x0, y = 0;
        f_->Fprces(x, y, t.text, 0);
    }

    // The text without its markup: glyphs, " " for a space, "#" for a break.
    static std::vector<std::string> Tokens(const std::string& text) {
        const std::vector<std::string> chars = plat::Utf8Chars(text);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const std::string& c = chars[i];
            if (c == "Ｃ" || c == "ｃ") i += 1;
            else if (c == "Ｓ" || c == "ｓ" || c == "Ｖ" || c == "ｖ") i += 4;
            else if (c == "Ｑ" || c == "ｑ") continue;
            else if (c == "　" || c == " ") out.push_back(" ");
            else out.push_back(c);
        }
        return out;
    }
};

TEST_F(LineBreaks, EveryTextBreaksItsRowsWell) {
    int bad = 0;
    for (const Text& t : EveryText()) {
        std::string mismatch;
        const Rows rows = Layout(t, &mismatch);
        EXPECT_EQ(mismatch, "") << t.where << ": the layout read back differs from the text: " << t.text;
        const std::vector<std::string> f = Faults(rows);
        if (f.empty()) continue;
        ++bad;
        std::ostringstream shown;
        for (const auto& row : rows) {
            shown << "\n    |";
            for (const Cell& c : row) shown << (c.ch.empty() ? "　" : c.ch);
        }
        std::string all;
        for (const std::string& s : f) all += s + "; ";
        ADD_FAILURE() << t.where << ": " << all << shown.str();
    }
    EXPECT_EQ(bad, 0) << "texts with bad breaks";
}

TEST_F(LineBreaks, SystemFontsUseTheSheetsCells) {
    for (const Text& t : EveryText()) {
        std::string mismatch;
        const Rows rows = Layout(t, &mismatch);
        std::set<std::string> glyph_cells;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].ch.empty()) glyph_cells.insert(std::to_string(r) + ":" + std::to_string(c));
        for (int font_type : {1, 2}) {
            for (const std::string& cell : InkedCells(t, font_type))
                EXPECT_TRUE(glyph_cells.count(cell)) << t.where << ", font type " << font_type << ": ink in cell "
                                                     << cell << " where the sheet has none: " << t.text;
        }
    }
}

}  // namespace
