// Every text the game shows, laid out by the real renderer, breaks its rows where Japanese
// typesetting allows: the renderer wraps blindly after the last cell, so the words must be
// written for it. The layout is read back from the drawn pixels: a font sheet whose cells are
// solid colours, one colour per character, tells which character landed in which cell; the
// two system fonts must put their ink in the same cells. Each break is then judged by a
// morphological analyser: rows end after punctuation or between phrases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "content/phrase_breaks.h"
#include "game/form1.h"
#include "texts/texts.h"

namespace {

struct Cell {
    std::string ch;      // "" for an empty cell (a space)
    bool after_hash;     // the first cell of a row that a "#" began
    int index = -1;      // its place in the text without markup and breaks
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
        if (wrapped && r + 1 == rows.size() && row.size() <= 3)
            out.push_back("the last row holds only " + std::to_string(row.size()) + " cell(s)");
    }
    return out;
}

// Rows written by hand: "|" a wrap, "#" a break the text asked for, "_" an empty cell.
Rows Sketch(const std::string& s) {
    Rows rows(1);
    bool hash = false;
    int index = 0;
    for (const std::string& c : plat::Utf8Chars(s)) {
        if (c == "|" || c == "#") {
            rows.emplace_back();
            hash = c == "#";
            continue;
        }
        rows.back().push_back({c == "_" ? "" : c, hash && rows.back().empty(), index++});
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
        {"明日から…|…いや、今日", 1},
        {"名前は「fontcf|g.txt」だ", 1},
        {"１|５ＧＨｚ", 1},
        {"講義を始めよう|！", 2},  // a lone last cell, and a row that starts with ！
        {"講義を始め|ようかな", 0},
        {"講義を始め|ようか", 1},  // three cells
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

// --- Phrases -------------------------------------------------------------------------------

// The rows of one text as the analyser needs them: the text without markup and breaks
// (spaces as "　"), and where each row starts in it.
struct Breaks {
    std::vector<std::string> plain;
    std::vector<std::pair<int, bool>> rows;  // first character, begun by a "#"
};

Breaks BreaksOf(const Rows& rows, std::vector<std::string> plain) {
    Breaks b{std::move(plain), {}};
    bool hash = false;
    for (const std::vector<Cell>& row : rows) {
        if (row.empty()) {  // an empty row a "#" made: the next row is begun by hand too
            hash = true;
            continue;
        }
        b.rows.push_back({row.front().index, hash || row.front().after_hash});
        hash = false;
    }
    return b;
}

// The pieces between the "#" breaks, each analysed on its own.
std::vector<std::string> Segments(const Breaks& b) {
    std::vector<std::string> out(1);
    for (std::size_t r = 0, i = 0; i < b.plain.size(); ++i) {
        while (r + 1 < b.rows.size() && b.rows[r + 1].first <= int(i)) {
            ++r;
            if (b.rows[r].second) out.emplace_back();
        }
        out.back() += b.plain[i];
    }
    return out;
}

std::string Joined(const std::vector<std::string>& chars) {
    std::string s;
    for (const std::string& c : chars) s += c;
    return s;
}

// The phrase faults of one text; `wraps` counts the rows the renderer wrapped.
std::vector<std::string> PhraseFaults(const Breaks& b, const std::vector<phrase::Morph>& whole,
                                      const std::vector<std::vector<phrase::Morph>>& segments, int* wraps = nullptr) {
    std::vector<std::string> out;
    std::size_t segment = 0;
    for (std::size_t r = 1; r < b.rows.size(); ++r) {
        const auto [start, by_hand] = b.rows[r];
        std::string why;
        if (by_hand) {
            ++segment;
            if (segment < segments.size()) why = phrase::HandBreakFault(segments[segment - 1], segments[segment]);
        } else {
            if (wraps) ++*wraps;
            why = phrase::WrapFault(b.plain, whole, start);
        }
        if (!why.empty()) out.push_back("row " + std::to_string(r + 1) + (by_hand ? " (by \"#\") " : " ") + why);
    }
    return out;
}

// Analyses a set of texts in one run of the analyser and returns the faults of each.
std::vector<std::vector<std::string>> JudgePhrases(const std::vector<Breaks>& all, int* wraps, int* bad_wraps) {
    std::vector<std::string> lines;
    for (const Breaks& b : all) {
        lines.push_back(Joined(b.plain));
        for (const std::string& s : Segments(b)) lines.push_back(s);
    }
    std::vector<std::vector<phrase::Morph>> morphs;
    std::string error;
    if (!phrase::Analyse(lines, &morphs, &error)) {
        ADD_FAILURE() << error;
        return {};
    }
    std::vector<std::vector<std::string>> out;
    std::size_t next = 0;
    for (const Breaks& b : all) {
        const std::size_t n = Segments(b).size();
        const std::vector<std::vector<phrase::Morph>> segments(morphs.begin() + next + 1, morphs.begin() + next + 1 + n);
        int w = 0;
        out.push_back(PhraseFaults(b, morphs[next], segments, &w));
        next += 1 + n;
        if (wraps) *wraps += w;
        if (bad_wraps)
            for (const std::string& f : out.back()) *bad_wraps += f.find("(by") == std::string::npos;
    }
    return out;
}

TEST(PhraseBreaks, CatchEachBreakInsideAPhraseAndPassGoodOnes) {
    const struct {
        const char* rows;
        bool bad;
    } cases[] = {
        {"言葉の途中で折り返すより、|読点の後で", false},  // after punctuation
        {"言葉の途中で|折り返すより", false},              // between phrases
        {"物語の書き方を|教えている", false},
        {"わたしの|「講義」だ", false},                     // before an opening bracket
        {"言|葉の途中で", true},                            // inside a word
        {"言葉|の途中で", true},                            // a word and its particle
        {"折り返すほ|うが", true},
        {"折り返す|ほうが", true},                          // a dependent noun leans back
        {"読んでみた|まえ", true},                          // an ending
        {"持って|いってしまう", true},
        {"「溜め」|を作り", true},                          // a particle after a closing bracket
        {"横二|十二文字で", true},                          // inside a number
        {"二十二|文字で", true},                            // a number and its counter
        {"メッセージウイ|ンドウ", true},                    // inside a katakana word
        {"メッセージ|ウインドウに", true},                  // inside a compound noun
        {"塔のお|散歩", true},                              // a prefix and its word
        {"丁寧に説明|する", true},                          // a verbal noun and する
        {"USBメモ|リは", true},
        {"名前はfontcfg.|txtだ", true},                     // inside a Latin word
        {"心得　その十三#声に出して読め", false},           // a heading's number and its title
        {"fontcfg.txt#の保存先を", true},                   // a break by hand parts a particle too
        {"約束は以上だ。#というだけのことさ", false},
    };
    std::vector<Breaks> all;
    for (const auto& c : cases) {
        const Rows rows = Sketch(c.rows);
        std::vector<std::string> plain;
        for (const auto& row : rows)
            for (const Cell& cell : row) plain.push_back(cell.ch.empty() ? "　" : cell.ch);
        all.push_back(BreaksOf(rows, plain));
    }
    const std::vector<std::vector<std::string>> faults = JudgePhrases(all, nullptr, nullptr);
    ASSERT_EQ(faults.size(), std::size(cases));
    for (std::size_t i = 0; i < faults.size(); ++i) {
        std::string all_faults;
        for (const std::string& f : faults[i]) all_faults += f + "; ";
        EXPECT_EQ(!faults[i].empty(), cases[i].bad) << cases[i].rows << ": " << all_faults;
    }
}

// --- The layout, read back from the real renderer -------------------------------------------

struct Text {
    std::string where;
    std::string text;
    int x0;              // start column in pixels
    bool items = false;  // a menu: each row is an item of its own, not part of a sentence
};

const char* ScenarioLine(int line) {
    for (std::size_t i = 0; i < texts::kScenarioLineCount; ++i)
        if (texts::kScenarioLines[i].id == 0 && texts::kScenarioLines[i].line == line) return texts::kScenarioLines[i].text;
    return "";
}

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
    for (auto [name, t] : screens) all.push_back({name, t, 0, std::string(name).find("options") != std::string::npos});
    // The bonus copy's lines with a place filled in: each kind, a short name and a full row.
    for (const char* kind : {texts::kPlaceMedium, texts::kPlaceFolder})
        for (const std::string& name : {std::string("STICK"), std::string("~/Pictures/vesari_and_more")})
            for (auto [where, line] : {std::pair<const char*, const char*>{"copy question", ScenarioLine(145)},
                                       {"copy question, no medium", texts::kCopyQuestionNoMedium},
                                       {"copy finished", ScenarioLine(146)}})
                all.push_back({std::string(where) + " naming " + kind + " " + name,
                               Form1::NamingPlace(line, {kind, name.substr(0, texts::kPlaceCells)}), 0});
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
        std::vector<int> index;           // each one's place in the text without "#"
        for (const std::string& c : Tokens(t.text)) {
            index.push_back(int(glyphs.size()) - int(std::count(glyphs.begin(), glyphs.end(), "#")));
            glyphs.push_back(c);
        }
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
                    if (next < glyphs.size() && glyphs[next] == " ") row[i].index = index[next++];
                    continue;
                }
                while (next < glyphs.size() && glyphs[next] == " ") ++next;
                if (next < glyphs.size()) row[i].index = index[next];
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

public:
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

TEST_F(LineBreaks, EveryBreakFallsBetweenPhrases) {
    std::vector<Text> texts = EveryText();
    std::vector<Breaks> all;
    std::vector<std::string> shown;
    texts.erase(std::remove_if(texts.begin(), texts.end(), [](const Text& t) { return t.items; }), texts.end());
    for (const Text& t : texts) {
        std::string mismatch;
        const Rows rows = Layout(t, &mismatch);
        std::vector<std::string> plain;
        for (const std::string& c : Tokens(t.text))
            if (c != "#") plain.push_back(c == " " ? "　" : c);
        all.push_back(BreaksOf(rows, plain));
        std::string s;
        for (const auto& row : rows) {
            s += "\n    |";
            for (const Cell& c : row) s += c.ch.empty() ? "　" : c.ch;
        }
        shown.push_back(s);
    }
    int wraps = 0, bad_wraps = 0;
    const std::vector<std::vector<std::string>> faults = JudgePhrases(all, &wraps, &bad_wraps);
    ASSERT_EQ(faults.size(), texts.size());
    int bad = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (faults[i].empty()) continue;
        ++bad;
        std::string why;
        for (const std::string& f : faults[i]) why += f + "; ";
        ADD_FAILURE() << texts[i].where << ": " << why << shown[i];
    }
    EXPECT_EQ(bad, 0) << "texts with a break inside a phrase; " << bad_wraps << " of " << wraps
                      << " wraps are inside a phrase";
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
            const std::set<std::string> inked = InkedCells(t, font_type);
            for (const std::string& cell : inked)
                EXPECT_TRUE(glyph_cells.count(cell)) << t.where << ", font type " << font_type << ": ink in cell "
                                                     << cell << " where the sheet has none: " << t.text;
            // And every glyph inked where the sheet put it: so all three fonts break the same rows.
            for (const std::string& cell : glyph_cells)
                EXPECT_TRUE(inked.count(cell)) << t.where << ", font type " << font_type << ": no ink in cell "
                                               << cell << ": " << t.text;
        }
    }
}

}  // namespace
