// The text renderer, message windows, screen wipes, character pictures and face window,
// on a Form1 whose presentation surfaces are laid out as at start-up, with a small
// generated font sheet and pictures written into a temporary game folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/form1.h"
#include "game_folder.h"
#include "platform/window/compose.h"
#include "platform/audio/media.h"
#include "platform/pictures/system_font.h"

namespace {

using plat::Rgb;
using plat::Surface;

// kGrey is the colour that code 0 renders in, as the colour markup cases show.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kCyan = 0x00FFFF, kGrey = 0x404040;

// The sheet of the fixture: 3 rows of 4 cells. Index 10 is empty; index 11 repeats "あ"
// with a different cell, so the first entry must win.
const char* const kSheetChars[12] = {"あ", "い", "う", "え", "お", "か", "＠", "漢", "字", "Ａ", "", "あ"};
// With 32-pixel cells, the sheet is 128 x 96 pixels.
constexpr int kSheetRows = 3, kSheetCols = 4;

// White and black pixels in a pattern that differs in every cell and at every offset.
uint32_t SheetPixel(int x, int y) {
    // Mixes both coordinates so that no cell or offset repeats another's pattern; one bit of the
    // mix picks white or black.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return (h >> 15) & 1 ? kWhite : 0;
}

std::shared_ptr<plat::Image> MakeImage(int w, int h, const std::function<uint32_t(int, int)>& px) {
    auto img = std::make_shared<plat::Image>();
    img->w = w;
    img->h = h;
    // Row-major: pixel (x, y) sits at y x w + x.
    img->px.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->px[size_t(y) * w + x] = px(x, y);
    return img;
}

class GameFolder {
public:
    GameFolder() {
        std::string pattern = testing::TempDir() + "vesari-present-XXXXXX";
        // mkdtemp fills in the Xs of pattern in place; if it fails, path_ is empty.
        path_ = mkdtemp(pattern.data()) ? pattern : "";
        // The character tests write their pictures under charact.
        std::filesystem::create_directories(path_ + "/charact");
    }
    ~GameFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    // Writes a BMP under the game folder; `name` is relative, with "/".
    void WriteBmp(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& px) const {
        game_folder::WriteBmp(path_ + "/" + name, w, h, px);
    }

private:
    std::string path_;
};

// The presentation surfaces as start-up leaves them, on a faster tick.
void LayOut(Form1& f) {
    f.LayOutControls();
    // Wipes change the interval while they run and must put it back to this value.
    f.total.interval = 50;
}

class Presentation : public testing::Test {
protected:
    void SetUp() override {
        LayOut(f);
        // The sheet is the SheetPixel pattern, so each drawn glyph can be checked against
        // SheetCell.
        f.FTS = plat::Sheet(*MakeImage(32 * kSheetCols, 32 * kSheetRows, SheetPixel));
        f.FontRows = kSheetRows;
        f.FontCols = kSheetCols;
        for (int k = 0; k < 12; ++k) f.FontChars[k] = kSheetChars[k];
        // The button picture is a gradient, so a copy that is shifted or cut short fails the pixel
        // check.
        f.P_Button.SetPicture(MakeImage(32, 32, [](int x, int y) { return Rgb(200, 8 * x, 8 * y); }));
        // Two 96-pixel portraits side by side, told apart by their blue: 50 on the left, 150 on
        // the right.
        f.Facesbank.SetPicture(MakeImage(192, 96, [](int x, int y) { return Rgb(x, y, x < 96 ? 50 : 150); }));
        // Sound 3 and voice 0 are the entries the markup cases play.
        f.SeNames[3] = "beam.wav";
        f.VoiceNames[0] = "guide.wav";
    }

    // Draws a text at (x, y) into a slot and checks that the start position comes back.
    void Draw(const std::string& text, int slot = 0, int x = 0, int y = 0) {
        // Fprces takes the position by reference; every case expects it unchanged on return.
        int fx = x, fy = y;
        f.Fprces(fx, fy, text, slot);
        EXPECT_EQ(fx, x) << text;
        EXPECT_EQ(fy, y) << text;
    }

    // The 32 x 32 cell at (x, y) of `s` equals `want(px, py)` for every pixel of the cell.
    static testing::AssertionResult CellIs(const Surface& s, int x, int y,
                                           const std::function<uint32_t(int, int)>& want) {
        for (int py = 0; py < 32; ++py)
            for (int px = 0; px < 32; ++px) {
                // Pixels beyond the surface are skipped, so a cell at the right or bottom edge is
                // compared only where it shows.
                if (x + px >= s.w() || y + py >= s.h()) continue;
                // Only the low 24 bits of the wanted value count.
                const uint32_t got = s.at(x + px, y + py), w = want(px, py) & 0xFFFFFF;
                if (got != w)
                    return testing::AssertionFailure() << "cell (" << x << "," << y << ") pixel (" << px << "," << py
                                                       << "): " << std::hex << got << " instead of " << w;
            }
        return testing::AssertionSuccess();
    }
    // The sheet's cell of index k (plus offsets), in a colour.
    static std::function<uint32_t(int, int)> SheetCell(int k, uint32_t colour, int ox = 0, int oy = 0) {
        // Index k sits at column k % cols and row k / cols, so with 4 columns index 9 starts at
        // (32, 64). And'ing with the colour tints the white pixels and leaves the black ones
        // black.
        return [=](int px, int py) {
            return SheetPixel(ox + 32 * (k % kSheetCols) + px, oy + 32 * (k / kSheetCols) + py) & colour;
        };
    }
    // A character printed by a system font at the top left of a black cell, in a colour.
    static std::function<uint32_t(int, int)> SystemCell(const std::string& font, const std::string& ch,
                                                        uint32_t colour) {
        // The reference is printed once and shared by the returned function.
        auto ref = std::make_shared<Surface>(32, 32);
        ref->SetFontName(font);
        ref->fore_color = kWhite;
        ref->Print(ch);
        return [=](int px, int py) { return ref->at(px, py) & colour; };
    }
    static size_t Lit(const Surface& s) {
        size_t n = 0;
        // Counts the pixels that are not black.
        for (uint32_t p : s.pixels()) n += p != 0;
        return n;
    }

    // Members are built in this order: the folder before files, files before the device that
    // resolves paths through it, and all of them before f, which gets pointers to them.
    plat::VirtualClock clock;
    GameFolder folder;
    plat::Files files{folder.path()};
    std::unique_ptr<plat::MciLayer> mci =
        plat::MakeVirtualMci([this](const std::string& p) { return files.Resolve(p); }, clock);
    std::unique_ptr<plat::SoundPlayer> sound = plat::MakeRecordingSoundPlayer();
    Form1 f{Services{&files, mci.get(), sound.get(), &clock}};
};

// ---- text renderer ----

TEST_F(Presentation, GlyphsAreLaidOutInCellsAndWrapOnlyBeforeAGlyphPastColumn672) {
    struct Placed {
        int x, y, k;
    };
    using Cells = std::vector<Placed>;
    // n glyphs "い" (index 1) from x0 along row y.
    auto run = [](int n, int x0, int y) {
        Cells v;
        for (int i = 0; i < n; ++i) v.push_back({x0 + 32 * i, y, 1});
        return v;
    };
    auto glyphs = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "い";
        return s;
    };
    auto plus = [](Cells v, Placed p) {
        v.push_back(p);
        return v;
    };
    // A glyph is drawn on the current line while its x is at most 672, so 21 glyphs end at 640 and
    // the 22nd sits at 672. Spaces take cells but never wrap, so after 22 glyphs and a space, う
    // would start at 736 and wraps instead. From x0 = 100, 18 glyphs end at 644, so う would start
    // at 676 and wraps back to x 100.
    struct Case {
        const char* what;
        std::string text;
        int x0, y0;
        Cells cells;  // every glyph drawn
    } cases[] = {
        {"empty text", "", 0, 0, {}},
        {"two glyphs", "あい", 0, 0, {{0, 0, 0}, {32, 0, 1}}},
        {"a line break between", "あ#い", 0, 0, {{0, 0, 0}, {0, 32, 1}}},
        {"two line breaks", "あ##う", 0, 0, {{0, 0, 0}, {0, 64, 2}}},
        {"22 glyphs fill a line", glyphs(21) + "う", 0, 0, plus(run(21, 0, 0), {672, 0, 2})},
        {"the 23rd glyph starts the next line", glyphs(22) + "う", 0, 0, plus(run(22, 0, 0), {0, 32, 2})},
        {"spaces run past 672, the glyph after them wraps", glyphs(22) + "　う", 0, 0,
         plus(run(22, 0, 0), {0, 32, 2})},
        {"three spaces after 21 glyphs do not wrap", glyphs(21) + "　 　う", 0, 0, plus(run(21, 0, 0), {0, 32, 2})},
        {"both kinds of space are empty cells", " 　う", 0, 0, {{64, 0, 2}}},
        {"a break returns to the start column", "あ#い", 100, 10, {{100, 10, 0}, {100, 42, 1}}},
        {"the wrap returns to the start column", glyphs(18) + "う", 100, 0, plus(run(18, 100, 0), {100, 32, 2})},
        {"four full rows", glyphs(88), 0, 0, [&] {
             Cells v;
             for (int r = 0; r < 4; ++r)
                 for (const auto& p : run(22, 0, 32 * r)) v.push_back(p);
             return v;
         }()},
        {"markup takes no cell", "Ｓ0003ｓ0001Ｑｑ Ｖ0000ｖ0000Ｃ5ｃ7う", 0, 0, {{32, 0, 2}}},
        {"the first of two equal entries wins", "あ", 0, 0, {{0, 0, 0}}},
    };
    // In the markup case only the half-width space takes a cell, so う lands at 32; for the two
    // table entries of あ, index 0 is drawn rather than 11.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a cleared window.
        f.msgbx.Clear();
        Draw(c.text, 0, c.x0, c.y0);
        size_t lit = 0;
        for (const auto& p : c.cells) {
            EXPECT_TRUE(CellIs(f.msgbx, p.x, p.y, SheetCell(p.k, kWhite)));
            for (int py = 0; py < 32; ++py)
                for (int px = 0; px < 32; ++px) lit += SheetCell(p.k, kWhite)(px, py) != 0;
        }
        // The expected count is the lit pixels of the listed cells alone, so any extra drawing
        // raises the total.
        EXPECT_EQ(Lit(f.msgbx), lit) << "nothing is drawn but these cells";
    }
}

TEST_F(Presentation, ColourMarkupAppliesToFollowingGlyphsOfOneCallOnly) {
    struct Case {
        const char* what;
        const char* text;
        int x, y, k;
        uint32_t colour;
        int colour_after;
    } cases[] = {
        {"white by default", "あ", 0, 0, 0, kWhite, 7},
        {"Ｃ5 gives cyan", "Ｃ5あ", 0, 0, 0, kCyan, 5},
        {"lower case ｃ2 gives red", "ｃ2い", 0, 0, 1, kRed, 2},
        {"the colour lasts over a line break", "Ｃ3あ#い", 0, 32, 1, 0xFF00FF, 3},
        {"a later code wins", "Ｃ5あＣ6い", 32, 0, 1, 0xFFFF00, 6},
        {"a digit that is no number gives colour 0", "ＣＸう", 0, 0, 2, kGrey, 0},
        {"a text ending in Ｃ sets colour 0", "あＣ", 0, 0, 0, kWhite, 0},
    };
    // Ｃ and ｃ both take the next character as the colour. A character that is no digit, such as Ｘ,
    // gives colour 0 and is not drawn, and a Ｃ at the very end also sets 0; TextColour is 7 when
    // no code appears.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A glyph's black pixels overwrite what was under its cell.
        f.msgbx.back_color = Rgb(128, 128, 128);
        f.msgbx.Clear();
        Draw(c.text);
        EXPECT_TRUE(CellIs(f.msgbx, c.x, c.y, SheetCell(c.k, c.colour)));
        EXPECT_EQ(f.TextColour, c.colour_after);
    }
    // A text ending in "Ｃ" draws nothing after its glyphs.
    f.msgbx.back_color = 0;
    f.msgbx.Clear();
    Draw("あＣ");
    // The trailing Ｃ leaves the cell after あ black.
    EXPECT_TRUE(CellIs(f.msgbx, 32, 0, [](int, int) { return 0u; }));

    // Every call starts in white again.
    f.msgbx.Clear();
    Draw("Ｃ5あ");
    // This call draws in white, although TextColour was left at 5.
    Draw("い", 0, 32, 0);
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, SheetCell(0, kCyan)));
    EXPECT_TRUE(CellIs(f.msgbx, 32, 0, SheetCell(1, kWhite)));
}

TEST_F(Presentation, GlyphCellsComeFromTheSheetWithItsOffsets) {
    struct Case {
        int ox, oy;
        const char* ch;
        int k;
    } cases[] = {{0, 0, "か", 5}, {3, -2, "か", 5}, {-10, 10, "漢", 7}, {10, -10, "字", 8}, {0, 0, "Ａ", 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ch) + " offset " + std::to_string(c.ox) + "," + std::to_string(c.oy));
        f.FontOffsetX = c.ox;
        f.FontOffsetY = c.oy;
        f.msgbx.Clear();
        Draw(c.ch);
        EXPECT_TRUE(CellIs(f.msgbx, 0, 0, SheetCell(c.k, kWhite, c.ox, c.oy)));
    }
}

TEST_F(Presentation, MissingCharactersAreRedSquaresWithEveryFontAndAtSignIsTheQuoteWithSystemFonts) {
    struct Case {
        int type;
        const char* font;  // the typeface fontst prints in for this type
    } cases[] = {{0, plat::kMincho.c_str()}, {1, plat::kGothic.c_str()}, {2, plat::kMincho.c_str()}};
    // Type 0 draws from the sheet; types 1 and 2 print in a system typeface, Gothic for 1 and
    // Mincho for 2.
    for (const auto& c : cases) {
        SCOPED_TRACE("font type " + std::to_string(c.type));
        f.FontType = c.type;
        f.fontst.SetFontName(c.font);
        f.msgbx.Clear();
        // Cells: ★ at 0, あ at 32, ＠ at 64; Ｃ5 takes no cell, so ｚ is at 96, and it is still red
        // though the colour is now cyan.
        Draw("★あ＠Ｃ5ｚ");
        EXPECT_TRUE(CellIs(f.msgbx, 0, 0, [](int, int) { return kRed; })) << "★ is not in the table";
        EXPECT_TRUE(CellIs(f.msgbx, 96, 0, [](int, int) { return kRed; })) << "nor ｚ, whatever the colour";
        if (c.type == 0) {
            EXPECT_TRUE(CellIs(f.msgbx, 32, 0, SheetCell(0, kWhite)));
            EXPECT_TRUE(CellIs(f.msgbx, 64, 0, SheetCell(6, kWhite))) << "the sheet's own cell for ＠";
        } else {
            EXPECT_TRUE(CellIs(f.msgbx, 32, 0, SystemCell(c.font, "あ", kWhite)));
            EXPECT_TRUE(CellIs(f.msgbx, 64, 0, SystemCell(c.font, "\xE2\x80\x9D", kWhite)));
            // With a system font the cell shows the quote mark, not the at sign.
            EXPECT_FALSE(CellIs(f.msgbx, 64, 0, SystemCell(c.font, "＠", kWhite)));
        }
    }
    // The quote mark shows: the system cell is not empty.
    Surface ref(32, 32);
    ref.SetFontName(plat::kMincho);
    ref.fore_color = kWhite;
    ref.Print("\xE2\x80\x9D");
    // The quote mark lights more than 10 pixels, so the system-font checks above cannot pass on
    // blank cells.
    EXPECT_GT(Lit(ref), 10u);
}

TEST_F(Presentation, RendererLeavesDrawModeAndForeColourOfItsLastCell) {
    struct Case {
        const char* text;
        int mode;
        uint32_t fore;
    } cases[] = {
        {"あ", plat::kCopyPen, kWhite},  {"Ｃ5あ", plat::kCopyPen, kCyan}, {"★", plat::kMaskPen, kRed},
        {"あ★", plat::kMaskPen, kRed}, {"★Ｃ4あ", plat::kCopyPen, 0x00FF00},
    };
    // A sheet glyph leaves copy pen and its text colour, while a missing character, drawn as a red
    // square, leaves mask pen and red; the last cell decides, as ★Ｃ4あ shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Values that no cell would produce, so changes made by the last cell can be seen.
        f.msgbx.draw_mode = plat::kInvert;
        f.msgbx.fore_color = 0x123456;
        Draw(c.text);
        EXPECT_EQ(f.msgbx.draw_mode, c.mode);
        EXPECT_EQ(f.msgbx.fore_color, c.fore);
    }
    // A text without glyphs leaves both alone.
    f.msgbx.draw_mode = plat::kMaskPen;
    f.msgbx.fore_color = 0x123456;
    // A colour code, a full-width space and a line break together draw no cell.
    Draw("Ｃ5　#");
    EXPECT_EQ(f.msgbx.draw_mode, plat::kMaskPen);
    EXPECT_EQ(f.msgbx.fore_color, 0x123456u);
}

TEST_F(Presentation, SoundMarkupPlaysAndStopsWithoutDrawing) {
    struct Case {
        const char* text;
        std::vector<plat::SoundPlayer::Call> calls;
    } cases[] = {
        {"Ｓ0003", {{"se\\beam.wav", plat::SND_ASYNC}}},
        {"ｓ3", {{"se\\beam.wav", plat::SND_ASYNC}}},  // a short argument at the end of the text
        {"Ｖ0000Ｑ", {{"voice\\guide.wav", plat::SND_ASYNC}, {"", plat::SND_ASYNC}}},
        {"ｖ0000ｑ", {{"voice\\guide.wav", plat::SND_ASYNC}, {"", plat::SND_ASYNC}}},
        {"ＳＸ０１２", {{"se\\", plat::SND_ASYNC}}},  // no number: sound 0 of an empty table entry
    };
    // Sound 0 gets an empty name, for the case whose argument is not a number.
    f.SeNames[0] = "";
    // Ｓ and ｓ play a numbered sound under se, Ｖ and ｖ a voice under voice, and Ｑ and ｑ stop with
    // an empty path. The argument takes up to four characters: in ＳＸ０１２ all four after Ｓ are used
    // up and none is drawn, while ｓ3 at the end takes just one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The recorder keeps calls across cases, so each case counts only the calls it added.
        const size_t before = sound->calls().size();
        f.msgbx.Clear();
        Draw(c.text);
        EXPECT_EQ(Lit(f.msgbx), 0u) << "neither the markup nor its digits are drawn";
        ASSERT_EQ(sound->calls().size() - before, c.calls.size());
        for (size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(sound->calls()[before + i].path, c.calls[i].path);
            EXPECT_EQ(sound->calls()[before + i].flags, c.calls[i].flags);
        }
    }
}

// No scene loops a sound, but the procedure is the game's: it loops until the next stop.
TEST_F(Presentation, ALoopingSoundPlaysUntilStopped) {
    const size_t before = sound->calls().size();
    f.Soundpl2(3);
    f.Soundst();
    ASSERT_EQ(sound->calls().size() - before, 2u);
    EXPECT_EQ(sound->calls()[before].path, "se\\beam.wav");
    // Soundpl2 adds looping to the async flag.
    EXPECT_EQ(sound->calls()[before].flags, plat::SND_ASYNC | plat::SND_LOOP);
    EXPECT_EQ(sound->calls()[before + 1].path, "");
    // Soundst stops by playing an empty path.
    EXPECT_EQ(sound->calls()[before + 1].flags, plat::SND_ASYNC);
}

TEST_F(Presentation, TableChangedInPlaceIsSearchedAsItStands) {
    Draw("う");
    // う moves from index 2 to index 10, which was empty.
    f.FontChars[2] = "";
    f.FontChars[10] = "う";
    f.msgbx.Clear();
    Draw("う");
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, SheetCell(10, kWhite)));
    // With う at both 1 and 10, the lower index wins.
    f.FontChars[1] = "う";
    f.FontChars[10] = "";
    f.msgbx.Clear();
    Draw("う");
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, SheetCell(1, kWhite)));
    f.FontChars[1] = "";
    f.FontChars[10] = "";
    f.msgbx.Clear();
    Draw("う");
    // With no entry for う, it is drawn as a red square.
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, [](int, int) { return kRed; }));

    // The same sheet read as 6 rows of 2: "か" (index 5) is in column 1 of row 2.
    f.FontRows = 6;
    f.FontCols = 2;
    f.msgbx.Clear();
    Draw("か");
    // Read as 6 rows of 2, index 5 is column 5 % 2 = 1 and row 5 / 2 = 2, so its cell starts at
    // sheet pixel (32, 64).
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, [](int x, int y) { return SheetPixel(32 + x, 64 + y); }));
}

// ---- message windows ----

TEST_F(Presentation, MessagesShowTheirWindowPrintAndDrawTheButton) {
    // The table is indexed [second argument][first argument]: Message(3, 5, ...) reads
    // MessageTable[5][3].
    f.MessageTable[5][3] = "あＣ5い";
    f.MessageTable[6][3] = "う";
    auto button = [&](int px, int py) { return f.P_Button.at(px, py); };
    auto nothing = [](int, int) { return 0u; };

    f.Step = 10;
    // A third argument of 0 draws the button; every message call moves Step on by one.
    f.Message(3, 5, 0);
    EXPECT_EQ(f.Step, 11);
    EXPECT_TRUE(f.msgbx.visible);
    EXPECT_EQ(f.MessageText, "あＣ5い");
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, SheetCell(0, kWhite)));
    EXPECT_TRUE(CellIs(f.msgbx, 32, 0, SheetCell(1, kCyan)));
    // The button sits at (676, 102) in the bottom window.
    EXPECT_TRUE(CellIs(f.msgbx, 676, 102, button));

    // Shown already: the text is replaced, and without the button the old one is gone.
    f.Message(3, 6, 1);
    EXPECT_EQ(f.Step, 12);
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, SheetCell(2, kWhite)));
    // The old second glyph was cleared along with everything else.
    EXPECT_TRUE(CellIs(f.msgbx, 32, 0, nothing));
    EXPECT_TRUE(CellIs(f.msgbx, 676, 102, nothing));

    // Message2 prints the last message again, whatever line it names.
    f.msgbx.Clear();
    // Prints MessageText, here "う", not MessageTable[5][3].
    f.Message2(3, 5);
    EXPECT_EQ(f.Step, 13);
    EXPECT_TRUE(CellIs(f.msgbx, 0, 0, SheetCell(2, kWhite)));
    EXPECT_TRUE(CellIs(f.msgbx, 676, 102, nothing));

    // Message3 prints beside the face and always draws the button.
    f.Message3(3, 5);
    EXPECT_EQ(f.Step, 14);
    EXPECT_TRUE(f.Msgbx4.visible);
    EXPECT_EQ(f.MessageText, "あＣ5い");
    EXPECT_TRUE(CellIs(f.Msgbx4, 32, 0, SheetCell(1, kCyan)));
    // Beside the face, the button sits at (576, 32).
    EXPECT_TRUE(CellIs(f.Msgbx4, 576, 32, button));

    // The upper window takes its text in white without moving the step.
    f.文章表示上2("Ｃ2い");
    EXPECT_EQ(f.Step, 14);
    EXPECT_TRUE(f.Msgbx2.visible);
    EXPECT_TRUE(CellIs(f.Msgbx2, 0, 0, SheetCell(1, kRed)));
    f.文章表示上2("う");
    // The colour from the previous call's markup does not carry over.
    EXPECT_TRUE(CellIs(f.Msgbx2, 0, 0, SheetCell(2, kWhite))) << "white from the start, cleared before";

    // The second button form sits at the play field's bottom right.
    f.シナリオ進行ボタン2(12);
    // Drawn into buffer2 at (704, 512).
    EXPECT_TRUE(CellIs(f.buffer2, 704, 512, button));
}

TEST_F(Presentation, ClosingAWindowMovesStepAtOnceAndAgainAfterItsWipe) {
    f.MessageTable[1][0] = "あ";
    f.Message(0, 1, 0);
    f.Message3(0, 1);
    f.Face1.visible = true;

    // Meser clears both and leaves their visibility.
    f.Step = 20;
    // Meser moves Step on by one and clears both windows but hides neither.
    f.Meser();
    EXPECT_EQ(f.Step, 21);
    EXPECT_TRUE(f.msgbx.visible);
    EXPECT_TRUE(f.Msgbx4.visible);
    EXPECT_EQ(Lit(f.msgbx), 0u);
    EXPECT_EQ(Lit(f.Msgbx4), 0u);

    struct Case {
        const char* what;
        std::function<void()> close;
        Surface* closed;
        Surface* kept;
    } cases[] = {
        {"bottom window", [&] { f.メッセージウインドゥ消去(); }, &f.msgbx, &f.Msgbx4},
        {"window beside the face", [&] { f.メッセージウインドゥ消去2(); }, &f.Msgbx4, &f.msgbx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.msgbx.visible = f.Msgbx4.visible = true;
        // Both windows are reopened with text before each close.
        f.Message(0, 1, 0);
        f.Message3(0, 1);
        f.Step = 30;
        // Closing moves Step at once, hides only that window, leaves both windows cleared and
        // starts the closing wipe, kind 2.
        c.close();
        EXPECT_EQ(f.Step, 31);
        EXPECT_FALSE(c.closed->visible);
        EXPECT_TRUE(c.kept->visible);
        EXPECT_EQ(Lit(f.msgbx) + Lit(f.Msgbx4), 0u);
        EXPECT_EQ(f.EffectKind, 2);
        int ticks = 0;
        // Ticks until the wipe moves Step again; the cap of 1000 stops a wipe that never ends.
        while (f.Step == 31 && ticks < 1000) {
            f.画面エフェクト処理();
            ++ticks;
        }
        EXPECT_EQ(f.Step, 32);
        EXPECT_EQ(ticks, 9) << "eight frames and the tick that finds the wipe ended";
        EXPECT_TRUE(f.Face1.visible);
    }
}

// ---- screen wipes ----

TEST_F(Presentation, WipesDrawTheListedFramesAndEndAsStated) {
    // n values starting at from, each step apart.
    auto seq = [](double from, double step, int n) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i) v.push_back(from + step * i);
        return v;
    };
    // Speed classes 0 and 1 both give stride 35 at interval 1, and class 2 gives stride 5 at
    // interval 10; a closing wipe starts at 236.5 or 266.5 and counts down.
    struct Case {
        const char* what;
        int kind, speed;
        std::vector<double> frames;  // EffectPos after each drawn frame
        int interval;
    } cases[] = {
        {"opening, stride 35", 1, 0, seq(35, 35, 8), 1},
        {"opening, stride 35 (class 1)", 1, 1, seq(35, 35, 8), 1},
        {"opening, stride 5", 1, 2, seq(5, 5, 55), 10},
        {"closing, stride 35", 2, 0, seq(236.5, -35, 8), 1},
        {"closing, stride 5", 2, 2, seq(266.5, -5, 55), 10},
    };
    // 35 + 35 x 7 = 280; 5 + 5 x 54 = 275; 236.5 - 35 x 7 = -8.5; 266.5 - 5 x 54 = -3.5.
    EXPECT_EQ(cases[0].frames.back(), 280);
    EXPECT_EQ(cases[2].frames.back(), 275);
    EXPECT_EQ(cases[3].frames.back(), -8.5);
    EXPECT_EQ(cases[4].frames.back(), -3.5);

    // The blue channel always has its top bit set, so no background pixel is black and "black
    // outside the window" is a real check.
    auto background = [](int x, int y) { return Rgb(x & 255, y & 255, 0x80 | (x + y) % 97); };
    for (int y = 0; y < f.buffer2.h(); ++y)
        for (int x = 0; x < f.buffer2.w(); ++x) f.buffer2.row(y)[x] = background(x, y);
    // Kept so the test can show that the wipe never writes to buffer2.
    const std::vector<uint32_t> old_background = f.buffer2.pixels();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A panel with content, and a character drawn into the composite before the wipe.
        f.MessageTable[1][0] = "あい";
        f.Message(0, 1, 0);
        const std::vector<uint32_t> panel = f.msgbx.pixels();
        // Something in Buffer1 that each frame must paint over, since every frame is checked
        // against buffer2's pixels.
        f.Buffer1.BoxFill(300, 300, 400, 400, kWhite);
        f.SpeedClass = c.speed;
        f.Step = 7;
        // Starting a wipe sets the timer interval but leaves Step alone.
        f.画面エフェクト初期(c.kind);
        EXPECT_EQ(f.total.interval, c.interval);
        EXPECT_EQ(f.Step, 7);

        std::vector<double> drawn;
        for (int tick = 0; tick < 200 && f.Step == 7; ++tick) {
            // Read before the tick: the tick after the wipe has ended moves Step and draws no
            // frame, so it is not recorded.
            const bool running = f.EffectKind != 0;
            f.画面エフェクト処理();
            if (!running) break;
            drawn.push_back(f.EffectPos);
            EXPECT_EQ(f.Step, 7) << "the frame that ends the wipe does not move the step";
            EXPECT_EQ(f.total.interval, c.interval);
            // The white window: 192 + 2 x EffectPos wide, 2 x EffectPos + 1 high, centred on
            // (367.5, 272); half pixels go up and left.
            const double p = f.EffectPos;
            // A closing wipe whose position has fallen to zero or below shows no window at all.
            const bool open = c.kind == 1 || p > 0;
            // For EffectPos 35 this gives 237 for left and top, 498 for right and 307 for bottom:
            // 192 + 70 = 262 pixels wide and 71 high.
            const int l = int(std::floor(272 - p)), t = l, r = int(std::floor(463 + p)), b = int(std::floor(272 + p));
            bool ok = true;
            for (int y = 0; y < 544 && ok; ++y)
                for (int x = 0; x < 736 && ok; ++x) {
                    const bool inside = open && x >= l && x <= r && y >= t && y <= b;
                    const uint32_t want = inside ? background(x, y) : 0;
                    // Buffer1 and efect are checked over the whole field, window only over the
                    // columns it has.
                    if (f.Buffer1.at(x, y) != want || (x < f.window.w() && f.window.at(x, y) != want) ||
                        f.efect.at(x, y) != (inside ? kWhite : 0)) {
                        ADD_FAILURE() << "frame at " << p << ": pixel (" << x << "," << y << ")";
                        ok = false;
                    }
                }
        }
        EXPECT_EQ(drawn, c.frames);
        EXPECT_EQ(f.Step, 8) << "one more tick after the last frame";
        // The interval goes back to the 50 set in LayOut.
        EXPECT_EQ(f.total.interval, 50);
        EXPECT_EQ(f.EffectKind, 0);
        EXPECT_EQ(f.buffer2.pixels(), old_background);
        EXPECT_EQ(f.msgbx.pixels(), panel) << "panels are not touched";
        EXPECT_TRUE(f.msgbx.visible);
        if (c.kind == 2) {
            EXPECT_EQ(Lit(f.window), 0u) << "a closing wipe ends black";
        }
    }
}

TEST_F(Presentation, WipeWindowCornersAtHalfPixels) {
    struct Case {
        int kind, speed;
        int l, t, r, b;  // the box of the first frame
    } cases[] = {
        {1, 0, 237, 237, 498, 307},  // EffectPos 35
        {2, 0, 35, 35, 699, 508},    // 236.5
        {2, 2, 5, 5, 729, 538},      // 266.5
    };
    for (int y = 0; y < f.buffer2.h(); ++y)
        for (int x = 0; x < f.buffer2.w(); ++x) f.buffer2.row(y)[x] = kWhite;
    // floor moves half pixels up and left: at 236.5 the left edge is floor(35.5) = 35, the right
    // floor(699.5) = 699 and the bottom floor(508.5) = 508.
    for (const auto& c : cases) {
        f.SpeedClass = c.speed;
        // Each case starts its own wipe and checks only its first frame.
        f.画面エフェクト初期(c.kind);
        f.画面エフェクト処理();
        SCOPED_TRACE(f.EffectPos);
        EXPECT_EQ(f.window.at(c.l, c.t), kWhite);
        EXPECT_EQ(f.window.at(c.r, c.b), kWhite);
        EXPECT_EQ(f.window.at(c.l - 1, c.t), 0u);
        EXPECT_EQ(f.window.at(c.l, c.t - 1), 0u);
        EXPECT_EQ(f.window.at(c.r + 1, c.b), 0u);
        EXPECT_EQ(f.window.at(c.r, c.b + 1), 0u);
    }
}

TEST_F(Presentation, WipeMaskIsDrawnInTheMaskSurfacesOwnDrawMode) {
    // In mask pen the white box cannot lighten the black field: every frame is black.
    for (auto& p : f.buffer2.pixels()) p = kWhite;
    for (auto& p : f.efect.pixels()) p = kWhite;
    f.efect.draw_mode = plat::kMaskPen;
    f.画面エフェクト初期(1);
    f.画面エフェクト処理();
    EXPECT_EQ(Lit(f.window), 0u);
    // (760, 570) lies outside the 736 x 544 field, where efect still holds the white it was filled
    // with.
    EXPECT_EQ(f.Buffer1.at(760, 570), kWhite) << "beyond the field the old mask still counts";
    f.efect.draw_mode = plat::kCopyPen;
    // Blackens the mask around (760, 570) only; Buffer1 has to follow it there on the next frame.
    f.efect.BoxFill(740, 560, 784, 586, 0);
    // A mark below row 576 that any transfer reaching that far would overwrite.
    f.Buffer1.row(580)[100] = 0x123456;
    f.画面エフェクト処理();
    EXPECT_EQ(f.window.at(367, 272), kWhite);
    EXPECT_EQ(f.Buffer1.at(760, 570), 0u);
    // (760, 540) is above the blackened area, so its mask is still white.
    EXPECT_EQ(f.Buffer1.at(760, 540), kWhite);
    EXPECT_EQ(f.Buffer1.at(100, 580), 0x123456u) << "the transfers stop at row 576";
}

// ---- character pictures and face window ----

class Characters : public Presentation {
protected:
    // The background every character test starts from, so the figure and its surroundings can be
    // told apart.
    static constexpr uint32_t kBack = 0x204060;
    // A character of w x h whose figure is the box inset by 10 pixels, in `colour`.
    void Character(const std::string& name, int w, int h, uint32_t colour) {
        // The mask is black on the figure and white around it; the picture is coloured on the
        // figure and black around it.
        auto figure = [=](int x, int y) { return x >= 10 && y >= 10 && x < w - 10 && y < h - 10; };
        folder.WriteBmp("charact/" + name + "m.qvg", w, h, [=](int x, int y) { return figure(x, y) ? 0 : kWhite; });
        folder.WriteBmp("charact/" + name + ".qvg", w, h, [=](int x, int y) { return figure(x, y) ? colour : 0; });
    }
    void Show(const std::string& name, int x, int second) {
        f.キャラクター立ち絵出現("charact\\" + name + ".qvg", "charact\\" + name + "m.qvg", x, second);
    }
    void SetUp() override {
        Presentation::SetUp();
        for (auto& p : f.buffer2.pixels()) p = kBack;
    }
};

TEST_F(Characters, PlacementComesFromTheMaskSize) {
    struct Case {
        int w, h, x;
        int fx, fy;
    } cases[] = {
        {300, 500, -1, 218, 44},
        {301, 500, -1, 217, 44},  // an odd difference takes the smaller value
        {200, 100, 380, 380, 444},
        {120, 544, 0, 0, 0},
    };
    // With x = -1 the character is centred: (736 - 300) / 2 = 218, and (736 - 301) / 2 = 217.5
    // gives 217. y puts the bottom on row 544: 544 - 500 = 44 and 544 - 100 = 444. Any other x is
    // used as given.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::string name = "c" + std::to_string(c.w) + "_" + std::to_string(c.h);
        Character(name, c.w, c.h, 0xFF8000);
        Show(name, c.x, 0);
        EXPECT_EQ(f.FigureX, c.fx);
        EXPECT_EQ(f.FigureY, c.fy);
        EXPECT_EQ(f.window.at(c.fx + 10, c.fy + 10), 0xFF8000u) << "the figure";
        // One pixel left of the figure, the background shows through the mask.
        EXPECT_EQ(f.window.at(c.fx + 9, c.fy + 10), kBack) << "the background around it";
        EXPECT_EQ(f.Buffer1.at(c.fx + c.w / 2, c.fy + c.h / 2), 0xFF8000u);
    }
}

TEST_F(Characters, SecondCharacterKeepsTheFirstAndAFirstOneRemovesBoth) {
    Character("left", 200, 300, 0x00FF00);
    Character("right", 400, 300, 0x0000FF);  // reaches past the right edge at x = 380
    Show("left", 0, 0);
    // A second argument of 1 adds this character to the first.
    Show("right", 380, 1);
    EXPECT_EQ(f.window.at(100, 400), 0x00FF00u);
    EXPECT_EQ(f.window.at(500, 400), 0x0000FFu);
    EXPECT_EQ(f.window.at(730, 400), 0x0000FFu) << "cut at the window's edge";
    EXPECT_EQ(f.Buffer1.at(760, 400), 0x0000FFu) << "the composite is wider than the window";

    // A second argument of 0 with x = -1 removes both characters and centres this one at (736 -
    // 200) / 2 = 268.
    Show("left", -1, 0);
    EXPECT_EQ(f.FigureX, 268);
    EXPECT_EQ(f.window.at(100, 400), kBack) << "the earlier first character is gone";
    EXPECT_EQ(f.window.at(500, 400), kBack) << "and the second too";
    EXPECT_EQ(f.window.at(368, 400), 0x00FF00u);
}

TEST_F(Characters, PictureIsCopiedAtItsOwnSize) {
    // A picture larger than its mask: the mask places it, the picture keeps its size.
    folder.WriteBmp("charact/bigm.qvg", 100, 100, [](int, int) { return 0u; });
    folder.WriteBmp("charact/big.qvg", 140, 120, [](int, int) { return 0x0F0F0Fu; });
    Show("big", -1, 0);
    // Placed by the 100 x 100 mask: x = (736 - 100) / 2 = 318, y = 544 - 100 = 444.
    EXPECT_EQ(f.FigureX, 318);
    EXPECT_EQ(f.FigureY, 444);
    EXPECT_EQ(f.Buffer1.at(318 + 99, 444 + 99), 0x0F0F0Fu) << "inside the mask: black, then the picture";
    // At 120, past the mask's 100 columns, the expected value is the background XOR'd with the
    // picture.
    EXPECT_EQ(f.Buffer1.at(318 + 120, 444 + 50), kBack ^ 0x0F0F0Fu) << "beyond the mask: laid over the background";
}

TEST_F(Presentation, FaceWindowShowsClearedAndTakesAPortraitByOffset) {
    f.Face1.back_color = 0;
    // Filled white so that the clearing shows.
    f.Face1.BoxFill(0, 0, 95, 95, kWhite);
    f.顔ウインドゥ出現();
    EXPECT_TRUE(f.Face1.visible);
    EXPECT_EQ(Lit(f.Face1), 0u) << "showing clears it";
    for (int offset : {0, 96}) {
        SCOPED_TRACE(offset);
        // The offset is the portrait's left column in Facesbank: 0 for the first portrait, 96 for
        // the second.
        f.顔ウインドゥ表情(offset);
        EXPECT_TRUE(CellIs(f.Face1, 0, 0, [&](int x, int y) { return f.Facesbank.at(offset + x, y); }));
        // Together the two checks sample the top-left and bottom-right 32 x 32 corners of the 96 x
        // 96 portrait.
        EXPECT_TRUE(CellIs(f.Face1, 64, 64, [&](int x, int y) { return f.Facesbank.at(offset + 64 + x, 64 + y); }));
    }
    f.顔ウインドゥ消去();
    EXPECT_FALSE(f.Face1.visible);
}

}  // namespace
