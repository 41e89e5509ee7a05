// Selection screens, transitions, the staff-roll table and start-up with the settings
// screens, driven on a Form1 over a tiny game folder made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/form1.h"
#include "game_folder.h"

namespace fs = std::filesystem;
using game_folder::ReadFile;
using game_folder::WriteBmp;
using game_folder::WriteFile;

namespace {

// Short names for the platform key codes; kOther is a key that none of the screens tested here
// acts on.
constexpr int kEnter = plat::kVkEnter, kLeft = plat::kVkLeft, kUp = plat::kVkUp, kRight = plat::kVkRight,
              kDown = plat::kVkDown, kShift = plat::kVkShift, kOther = plat::kVkA;

// "Speed." of speed class 1, reserved 0, lecture not completed; a valid "fontcfg.txt".
const std::string kSpeedValid = " !\r\n  \r\n  \r\n";
// Load uses kSpeedValid and kFontCfgValid as its defaults, so a plain Load() skips the settings
// screens and reaches scene 1 (see the "both valid" case below).
const std::string kFontCfgValid = "a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n";

// Colour of mode window i (0 to 3). mode.qvg is filled in 128-pixel-wide strips with ModeColour(x
// / 128), so each window has its own colour; for example, i = 2 gives Rgb(100, 140, 80).
uint32_t ModeColour(int i) { return plat::Rgb(40 * i + 20, 200 - 30 * i, 60 + 10 * i); }
// Colour of thumbnail i (1 to 6). Each Extra_I picture is one flat colour, so any pixel shows
// which file a surface holds; for example, i = 6 gives Rgb(190, 220, 40).
uint32_t ThumbColour(int i) { return plat::Rgb(30 * i + 10, 100 + 20 * i, 250 - 35 * i); }
// The look of a pixel under a cursor: every bit flipped, with only the low 24 bits kept so the
// result compares with the colours above.
uint32_t Inverted(uint32_t c) { return ~c & 0xFFFFFF; }

// The start-up pictures, a one-character font and the collection pictures; nothing that
// plays music, so every test stays away from the transitions into screens.
class Screens : public game_folder::FormTest {
protected:
    void SetUp() override {
        // Removing the folder first clears anything an earlier run left behind, so each test sees
        // only the files written here.
        dir_ = TestDir("vesari_screens");
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "font");
        // A 32x32 checkerboard of 4-pixel squares, used as the font picture.
        WriteBmp(dir_ / "font/font", 32, 32, [](int x, int y) { return (x / 4 + y / 4) % 2 ? 0xFFFFFFu : 0u; });
        WriteFile(dir_ / "font/word_t", "1\r\n1\r\nA\r\n");
        // 512 wide and 192 high: four strips of 128x192, one for each mode window checked in
        // MenuCursorInverts... below.
        WriteBmp(dir_ / "charact/mode.qvg", 512, 192, [](int x, int) { return ModeColour(x / 128); });
        WriteBmp(dir_ / "charact/menu.qvg", 256, 96, [](int, int) { return plat::Rgb(90, 80, 70); });
        WriteBmp(dir_ / "charact/button.qvg", 32, 32);
        WriteBmp(dir_ / "charact/rilka_face.qvg", 192, 96);
        WriteBmp(dir_ / "charact/gararry.qvg", 240, 64);
        WriteBmp(dir_ / "charact/Choice.qvg", 600, 48);
        // Six thumbnails, numbered from 1 to match ThumbColour and the collection ids.
        for (int i = 1; i <= 6; ++i)
            WriteBmp(dir_ / ("charact/Extra_I" + std::to_string(i) + ".qvj"), 160, 120,
                     [i](int, int) { return ThumbColour(i); });
        WriteBmp(dir_ / "graphic/event/author.qvg", 736, 544, [](int, int) { return plat::Rgb(200, 200, 200); });
    }

    void TearDown() override {
        // The form is destroyed before its folder is removed.
        f_.reset();
        fs::remove_all(dir_);
    }

    // Starts the program with the given settings files (nullopt: the file is missing).
    Form1& Load(std::optional<std::string> speed = kSpeedValid, std::optional<std::string> fontcfg = kFontCfgValid) {
        // Dropping the previous form lets a test call Load once per case in a loop.
        f_.reset();
        // A nullopt writes nothing but removes nothing either, so callers delete stale Speed and
        // fontcfg.txt files themselves before loading.
        if (speed) WriteFile(dir_ / "Speed", *speed);
        if (fontcfg) WriteFile(dir_ / "fontcfg.txt", *fontcfg);
        // Start, from the fixture base, builds the form over dir_ into f_; Form_Load then runs
        // start-up, which reads the settings files and picks the first screen.
        Start(dir_).Form_Load();
        return *f_;
    }

    // One tick of the game timer; every screen does its work only inside a tick.
    void Tick() { f_->total_Timer(); }
    // Down, one tick, then up, so each press is handled by exactly one tick, as on a real
    // keyboard.
    void Press(int vk) {
        f_->Form_KeyDown(vk, 0);
        Tick();
        f_->Form_KeyUp(vk, 0);
    }
    // The sound calls from index `from` on, as paths ("" for a stop).
    std::vector<std::string> Sounds(size_t from = 0) const {
        std::vector<std::string> out;
        const auto& calls = sound_->calls();
        for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].path);
        return out;
    }
    size_t SoundCount() const { return sound_->calls().size(); }

    fs::path dir_;
};

// The paths exactly as the sound calls record them, with backslash separators.
const std::string kSelect = "se\\select.wav", kDecision = "se\\Decision.wav", kBuzzer = "se\\Buzzer.wav";

}  // namespace

// ---- start-up: which settings files open the settings screens, and what stays ----------

TEST_F(Screens, SettingsScreensStartFromTheirDefaultsAndKeepWhatWasRead) {
    // A fontcfg.txt with nonzero values in its offset lines, used to show that the settings
    // screens discard what the file held.
    const std::string offsets7 = "a\r\nb\r\n 1 \r\nc\r\n 7 \r\nd\r\n-7 \r\ne\r\nQ\r\n\r\n\r\nf\r\n";
    // settings: whether start-up should open the settings screens; reserved and clear: values
    // expected in either case.
    struct Case {
        const char* name;
        std::optional<std::string> speed, fontcfg;
        bool settings;
        int reserved, clear;
    } cases[] = {
        {"both valid", kSpeedValid, kFontCfgValid, false, 0, 0},
        {"no Speed.", std::nullopt, kFontCfgValid, true, 0, 0},
        {"no fontcfg.txt, flag kept", " \"\r\n #\r\n !\r\n", std::nullopt, true, 3, 1},
        {"speed class 3", " #\r\n !\r\n !\r\n", offsets7, true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Load writes only the files it is given, so these removals keep one case's files from
        // leaking into the next.
        fs::remove(dir_ / "Speed");
        fs::remove(dir_ / "fontcfg.txt");
        Form1& f = Load(c.speed, c.fontcfg);
        if (c.settings) {
            // The settings screens: FrameMode 3 with SelectKind 12, the speed page, on page 0.
            EXPECT_EQ(f.FrameMode, 3);
            EXPECT_EQ(f.SelectKind, 12);
            EXPECT_EQ(f.SettingPage, 0);
            EXPECT_TRUE(f.ConfigrationS.visible);
            // The settings screens start from their own defaults ...
            EXPECT_EQ(f.SpeedClass, 0);
            EXPECT_EQ(f.FontType, 1);
            EXPECT_EQ(f.FontOffsetX, 0) << "hand-edited offsets are lost";
            EXPECT_EQ(f.FontOffsetY, 0);
        } else {
            // A normal start goes straight to scene 1, step 1.
            EXPECT_EQ(f.FrameMode, 4);
            EXPECT_EQ(f.SceneNo, 1);
            EXPECT_EQ(f.Step, 1);
        }
        // ... but what was read before the failure stays.
        EXPECT_EQ(f.SpeedReserved, c.reserved);
        EXPECT_EQ(f.ClearFlag, c.clear);
        // No scene runs while the settings screens wait.
        for (int i = 0; i < 20; ++i) Tick();
        EXPECT_EQ(f.FrameMode, c.settings ? 3 : 4);
    }
}

TEST_F(Screens, ConfirmingBothPagesWritesSettingsAndStartsSceneOne) {
    // speed_row and font_row are the numbers of Down presses before Enter on each page; want_speed
    // and want_type are the expected file contents.
    struct Case {
        const char* name;
        std::optional<std::string> speed;
        int speed_row, font_row;
        std::string want_speed;
        std::string want_type;
    } cases[] = {
        {"first start", std::nullopt, 2, 0, " \"\r\n  \r\n  \r\n", " 0 "},
        {"flag and reserved value survive", " !\r\n #\r\n !\r\n", 0, 2, "  \r\n #\r\n !\r\n", " 2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "Speed");
        fs::remove(dir_ / "fontcfg.txt");
        // A missing fontcfg.txt always forces the settings screens, whatever the Speed file holds.
        Form1& f = Load(c.speed, std::nullopt);
        for (int i = 0; i < c.speed_row; ++i) Press(kDown);
        Press(kEnter);
        EXPECT_EQ(f.SpeedClass, c.speed_row);
        EXPECT_EQ(f.SelectKind, 23);
        EXPECT_EQ(f.SettingCursor, 0) << "the font page opens on row 0";
        EXPECT_EQ(f.FrameMode, 3);
        // After the speed page alone, the Speed file must be exactly as it was before, or still
        // absent.
        EXPECT_EQ(fs::exists(dir_ / "Speed") ? ReadFile(dir_ / "Speed") : "none", c.speed.value_or("none"))
            << "nothing is written before the font page";
        for (int i = 0; i < c.font_row; ++i) Press(kDown);
        Press(kEnter);
        EXPECT_EQ(f.FontType, c.font_row);
        EXPECT_EQ(ReadFile(dir_ / "Speed"), c.want_speed);
        const std::string cfg = ReadFile(dir_ / "fontcfg.txt");
        // Only the font-type line, framed by CRLFs, is checked; the rest of fontcfg.txt is not
        // compared.
        EXPECT_NE(cfg.find("\r\n" + c.want_type + "\r\n"), std::string::npos) << cfg;
        EXPECT_FALSE(f.msgbx.visible);
        EXPECT_FALSE(f.ConfigrationS.visible);
        EXPECT_EQ(f.FrameMode, 4);
        EXPECT_EQ(f.SceneNo, 1);
        EXPECT_EQ(f.Step, 1);
        // The final Enter is consumed by the tick that acted on it.
        EXPECT_EQ(f.KeyState, 0);
    }
}

// ---- every selection screen: edges, moves and the keys it ignores ----------------------

TEST_F(Screens, SelectionScreensMoveSoundAndStopAtTheirEdges) {
    // open puts the form on the screen, keys are pressed one at a time, sounds lists only what
    // those keys caused, and cursor reads that screen's own cursor.
    struct Case {
        const char* name;
        std::function<void(Form1&)> open;
        std::vector<int> keys;
        std::vector<std::string> sounds;
        std::function<int(const Form1&)> cursor;
        int want_cursor;
        int kind;
    } cases[] = {
        {"main menu", [](Form1& f) { f.メニュー前(); },
         {kLeft, kUp, kDown, kShift, kOther, kRight, kRight, kRight, kRight, kUp, kShift},
         {kSelect, kSelect, kSelect},
         [](const Form1& f) { return f.MenuCursor; }, 3, 3},
        {"speed page", [](Form1& f) { f.設定前(); },
         {kUp, kDown, kDown, kDown, kLeft, kRight, kShift, kOther},
         {kSelect, kSelect},
         [](const Form1& f) { return f.SettingCursor; }, 2, 12},
        {"font page", [](Form1& f) { f.設定前(); f.KeyState = 5; f.total_Timer(); },
         {kUp, kDown, kDown, kDown, kUp, kLeft, kShift},
         {kSelect, kSelect, kSelect},
         [](const Form1& f) { return f.SettingCursor; }, 1, 23},
        {"choice prompt", [](Form1& f) { f.選択肢準備(4, 3, 1, "AAAA#AAAA#AAAA"); },
         {kUp, kDown, kDown, kDown, kLeft, kRight, kShift, kOther},
         {kSelect, kSelect},
         [](const Form1& f) { return f.ChoiceCursor; }, 2, 10},
        {"collection: the buzzer at every edge", [](Form1& f) { f.コレクション前(); },
         {kUp, kLeft, kRight, kRight, kRight, kDown, kDown, kLeft, kLeft, kLeft, kOther},
         {kBuzzer, kBuzzer, kSelect, kSelect, kBuzzer, kSelect, kBuzzer, kSelect, kSelect, kBuzzer},
         [](const Form1& f) { return 3 * f.CollectionRow + f.CollectionCol; }, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form1& f = Load();
        c.open(f);
        const size_t before = SoundCount();
        for (int k : c.keys) Press(k);
        EXPECT_EQ(Sounds(before), c.sounds);
        EXPECT_EQ(c.cursor(f), c.want_cursor);
        EXPECT_EQ(f.SelectKind, c.kind) << "still on the same screen";
        EXPECT_EQ(f.FrameMode, 3);
        // A key the tick did not use is gone too.
        f.Form_KeyDown(kOther, 0);
        Tick();
        EXPECT_EQ(f.KeyState, 0);
    }
}

TEST_F(Screens, MenuCursorInvertsOneModeWindowAndEveryOpeningStartsOnTheFirst) {
    Form1& f = Load();
    f.メニュー前();
    EXPECT_EQ(f.FrameMode, 3);
    // The menu screen sets the timer interval to 50; the transition test checks that the same
    // value comes back.
    EXPECT_EQ(f.total.interval, 50);
    EXPECT_TRUE(f.Menu_W.visible);
    // The menu background is one flat colour, so any pixel inside it identifies the picture.
    EXPECT_EQ(f.Menu_W.at(100, 50), plat::Rgb(90, 80, 70));
    // Checks two opposite corners of each 128x192 mode window: only the one under the cursor is
    // inverted.
    auto shows = [&](int cursor) {
        for (int i = 0; i < 4; ++i) {
            const plat::Surface& w = *f.ModeWindows[i];
            EXPECT_TRUE(w.visible);
            const uint32_t want = i == cursor ? Inverted(ModeColour(i)) : ModeColour(i);
            EXPECT_EQ(w.at(0, 0), want) << "window " << i;
            EXPECT_EQ(w.at(127, 191), want) << "window " << i;
        }
    };
    shows(0);
    Press(kRight);
    Press(kRight);
    shows(2);
    // Enter hides the menu and all mode windows and starts transition 3, with a decision sound.
    Press(kEnter);
    EXPECT_EQ(Sounds().back(), kDecision);
    EXPECT_FALSE(f.Menu_W.visible);
    for (plat::Surface* w : f.ModeWindows) EXPECT_FALSE(w->visible);
    EXPECT_EQ(f.FrameMode, 6);
    EXPECT_EQ(f.TransitionNo, 3);
    EXPECT_EQ(f.Step, 1);
    EXPECT_EQ(f.MenuCursor, 2) << "kept for the transition";
    // Opening the menu again puts the highlight back on window 0, even though MenuCursor was left
    // at 2.
    f.メニュー前();
    shows(0);
}

TEST_F(Screens, CollectionCursorMarksOneThumbnailAndEnterLeavesWithTheItem) {
    Form1& f = Load();
    f.コレクション前();
    EXPECT_EQ(f.CollectionExit, 0);
    EXPECT_TRUE(f.Garrary_menu.visible);
    EXPECT_TRUE(f.Choice1.visible);
    // Checks the bottom-right pixel of each 160x120 thumbnail. The item in row r, column c is 3 *
    // r + c + 1; the one under the cursor is inverted.
    auto shows = [&](int row, int col) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                const plat::Surface& t = *f.ThumbnailGrid[r][c];
                const uint32_t colour = ThumbColour(3 * r + c + 1);
                EXPECT_TRUE(t.visible);
                EXPECT_EQ(t.at(159, 119), r == row && c == col ? Inverted(colour) : colour) << r << "," << c;
            }
    };
    shows(0, 0);
    Press(kDown);
    Press(kRight);
    Press(kRight);
    shows(1, 2);
    // The grid ids run across each row, so row 1, column 2 holds item 6.
    EXPECT_EQ(f.CollectionIds[f.CollectionRow][f.CollectionCol], 6);
    // The grid slot points at the form's own Thumbnail6 surface, not at a copy.
    EXPECT_EQ(&*f.ThumbnailGrid[1][2], &f.Thumbnail6);
    Press(kEnter);
    EXPECT_EQ(Sounds().back(), kDecision);
    EXPECT_EQ(f.CollectionExit, 1);
    EXPECT_EQ(f.FrameMode, 6);
    EXPECT_EQ(f.TransitionNo, 6);
    EXPECT_EQ(f.KeyState, 0);
    EXPECT_FALSE(f.Garrary_menu.visible);
    EXPECT_FALSE(f.Choice1.visible);
    for (auto& row : f.ThumbnailGrid)
        for (plat::Surface* t : row) EXPECT_FALSE(t->visible);
    EXPECT_EQ(f.CollectionRow, 1) << "the gallery reads the chosen item from the cursor";
    EXPECT_EQ(f.CollectionCol, 2);

    // Coming back: fresh pictures, the cursor on the first item again.
    f.コレクション前();
    shows(0, 0);
    // Shift also leaves through transition 6, but with exit code 2 instead of 1.
    Press(kShift);
    EXPECT_EQ(f.CollectionExit, 2);
    EXPECT_EQ(f.TransitionNo, 6);
    EXPECT_EQ(Sounds().back(), kDecision);
}

// ---- choice prompt -------------------------------------------------------------------

TEST_F(Screens, ChoiceCursorCoversTheOptionOnePixelWiderThanItsCells) {
    Form1& f = Load();
    f.選択肢準備(3, 3, 1, "AAA#AAA#AAA");
    EXPECT_TRUE(f.msgbx.visible);
    EXPECT_EQ(f.SelectKind, 10);
    EXPECT_EQ(f.ChoiceCursor, 0);
    EXPECT_EQ(f.FrameMode, 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Each pass compares the box with and without the cursor; 選択2カーソル toggles the cursor by
        // inverting its area.
        const std::vector<uint32_t> with = f.msgbx.pixels();
        f.選択2カーソル();  // off again
        const std::vector<uint32_t> without = f.msgbx.pixels();
        f.選択2カーソル();
        EXPECT_EQ(f.msgbx.pixels(), with) << "drawing the cursor twice restores the text";
        for (int y = 0; y < f.msgbx.h(); ++y)
            for (int x = 0; x < f.msgbx.w(); ++x) {
                const size_t i = size_t(y) * f.msgbx.w() + x;
                // Three cells of 32 pixels would end at x = 95, but the cursor reaches x = 96.
                // Rows are 32 high, so option row 1 covers y from 32 to 63.
                const bool in = x <= 96 && y >= 32 * row && y <= 32 * row + 31;
                // ASSERT stops at the first wrong pixel instead of reporting thousands of them.
                ASSERT_EQ(with[i] == Inverted(without[i]), in) << x << "," << y;
            }
        Press(kDown);
    }
}

TEST_F(Screens, ChoiceDecisionStartsTheSceneOrTransitionOfItsSet) {
    struct Case {
        int after, option;  // option counts from 1
        // mode 3 means the prompt stays open; number is then unused.
        int mode, number;   // FrameMode 4: SceneNo, 6: TransitionNo, 3: the prompt stays
        bool cleared, shown;
    } cases[] = {
        {1, 1, 4, 5, false, true},  {1, 2, 4, 6, false, true}, {1, 3, 3, 0, false, true},
        {2, 1, 6, 2, true, false},  {2, 2, 4, 4, true, true},  {2, 3, 4, 3, true, true},
        {2, 4, 3, 0, true, true},   {5, 1, 3, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.after << " option " << c.option);
        Form1& f = Load();
        // c.after chooses which set of outcomes the options lead to; for example, set 2, option 1
        // goes to transition 2 and hides and clears the box.
        f.選択肢準備(4, 4, c.after, "AAAA#AAAA#AAAA#AAAA");
        for (int i = 1; i < c.option; ++i) Press(kDown);
        const size_t before = SoundCount();
        Press(kEnter);
        EXPECT_EQ(Sounds(before), std::vector<std::string>{kDecision});
        EXPECT_EQ(f.FrameMode, c.mode);
        if (c.mode == 3) {
            EXPECT_EQ(f.SelectKind, 10) << "the prompt stays open";
        } else {
            EXPECT_EQ(c.mode == 4 ? f.SceneNo : f.TransitionNo, c.number);
            EXPECT_EQ(f.Step, 1);
        }
        EXPECT_EQ(f.msgbx.visible, c.shown);
        // A box whose pixels are all 0 has been cleared; a box that is kept still shows the text
        // and the cursor.
        bool blank = true;
        for (uint32_t p : f.msgbx.pixels()) blank = blank && p == 0;
        EXPECT_EQ(blank, c.cleared) << "the cursor stays in a prompt that is not cleared";
    }
}

// ---- transitions out of a screen: what follows -------------------------------------------

TEST_F(Screens, TransitionsOutOfAScreenDecideWhatFollows) {
    struct Case {
        // transition, cursor, clear and exit are the inputs; mode, number and review are the
        // expected results.
        int transition, cursor, clear, exit;
        int mode, number, review;
    } cases[] = {
        {3, 0, 0, 0, 4, 3, 0}, {3, 0, 1, 0, 4, 3, 0}, {3, 1, 0, 0, 4, 3, 1}, {3, 1, 1, 0, 4, 3, 1},
        {3, 2, 0, 0, 4, 4, -1}, {3, 2, 1, 0, 6, 5, -1}, {3, 3, 0, 0, 4, 6, -1}, {3, 3, 1, 0, 6, 1, -1},
        {4, 0, 0, 0, 6, 2, -1}, {6, 0, 0, 1, 4, 5, -1}, {6, 0, 0, 2, 6, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << c.transition << " cursor " << c.cursor << " flag "
                                        << c.clear << " exit " << c.exit);
        Form1& f = Load();
        f.MenuCursor = c.cursor;
        f.ClearFlag = c.clear;
        f.CollectionExit = c.exit;
        // With ReviewMode preset to -1, an expected -1 means the transition left it alone.
        f.ReviewMode = -1;
        f.evttr2(c.transition);
        // The first tick after evttr2 moves to step 2 with the closing wipe.
        Tick();
        EXPECT_EQ(f.Step, 2);
        EXPECT_EQ(f.EffectKind, 2) << "the closing wipe";
        int ticks = 0;
        while (f.FrameMode == 6 && f.TransitionNo == c.transition && ticks < 1000) Tick(), ++ticks;
        EXPECT_EQ(f.FrameMode, c.mode);
        // For example, transition 3 with cursor 2 goes to scene 4 when the flag is 0, but to
        // transition 5 when it is 1.
        EXPECT_EQ(c.mode == 4 ? f.SceneNo : f.TransitionNo, c.number);
        EXPECT_EQ(f.Step, 1);
        EXPECT_EQ(f.ReviewMode, c.review);
        EXPECT_EQ(f.total.interval, 50);
    }
}

// ---- staff-roll table ------------------------------------------------------------------

TEST_F(Screens, CreditLayoutCodesAdvanceTheLineIndex) {
    Form1& f = Load();
    f.CreditLines.assign(201, "");
    struct Call {
        const char* text;
        int code;
        int at;
    } calls[] = {
        {"head", -1, 0}, {"caption", 1, 5}, {"last of section", 2, 7}, {"before end", 3, 12},
        {"next", 0, 34}, {"odd code", 7, 35}, {"again", 0, 36}, {"restart", -1, 0}, {"after restart", 0, 5},
    };
    for (const auto& c : calls) {
        f.クレジット変換(c.text, c.code);
        EXPECT_EQ(f.CreditLines[c.at], c.text);
    }
    EXPECT_EQ(f.CreditLines[1], "") << "the gaps stay empty";
    EXPECT_EQ(f.CreditLines[33], "");
}

// The table as the program builds it at start-up (its texts are checked with the texts).
TEST_F(Screens, StaffRollIsBuiltWithTheEndMarkerOnLine133) {
    Form1& f = Load();
    EXPECT_EQ(f.CreditLines[0], "★Staff★");
    EXPECT_EQ(f.CreditLines[133], "*");
    int filled = 0, first_end = -1;
    for (int i = 0; i < 201; ++i) {
        // Counts non-empty lines and finds the first end marker, to show that no earlier line uses
        // "*".
        if (!f.CreditLines[i].empty()) ++filled;
        if (f.CreditLines[i] == "*" && first_end < 0) first_end = i;
    }
    EXPECT_EQ(filled, 46);
    EXPECT_EQ(first_end, 133);
    EXPECT_EQ(f.CreditLines[108], "  Thank you        ");
    EXPECT_EQ(f.CreditLines[109], "   for learning!");
    EXPECT_FALSE(f.CreditLines[111].empty()) << "the year and maker line";
}

// ---- the author scene ------------------------------------------------------------------

TEST_F(Screens, KeyOnTheAuthorScreenCutsTheJingleAndStaysRecorded) {
    Form1& f = Load();
    int ticks = 0;
    while (!(f.SceneNo == 1 && f.Step == 4) && ticks++ < 1000) Tick();
    ASSERT_EQ(f.Step, 4);
    const size_t before = SoundCount();
    EXPECT_EQ(Sounds().back(), "se\\Title.wav");
    // After six ticks the wait counter stands at 3 and the scene is still on step 4.
    for (int i = 0; i < 6; ++i) Tick();
    EXPECT_EQ(f.AuthorWait, 3);
    EXPECT_EQ(f.Step, 4);
    f.Form_KeyDown(kOther, 0);
    Tick();
    EXPECT_EQ(f.Step, 6);
    EXPECT_EQ(f.AuthorWait, 0);
    // The key stops the playing sound (the empty path) and then plays the decision sound.
    EXPECT_EQ(Sounds(before), (std::vector<std::string>{"", kDecision}));
    // Unlike the selection screens, this scene leaves KeyState set after its tick; only the key-up
    // clears it.
    EXPECT_EQ(f.KeyState, 20) << "the author scene leaves the key to the key-up";
}
