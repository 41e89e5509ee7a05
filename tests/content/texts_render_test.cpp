// Every scenario line, drawn by the real renderer with the generated font sheet, stays
// inside its message window and clear of the advance button. (That every character is in
// the font table is checked with the font files.)
#include <gtest/gtest.h>

#include "game/form1.h"
#include "texts/texts.h"

namespace {

struct Window {
    int w, h;          // drawing area
    int bx, by;        // advance button cell
};

bool InNarrowWindow(const texts::ScenarioLine& l) { return l.id == 1 && l.line >= 18 && l.line <= 25; }

}  // namespace

TEST(ScenarioLines, EveryLineFitsItsWindowWhenDrawn) {
    plat::VirtualClock clock;
    plat::Files files(VESARI_GAME_DIR);
    auto mci = plat::MakeVirtualMci([&](const std::string& p) { return files.Resolve(p); }, clock);
    auto sound = plat::MakeRecordingSoundPlayer();
    Form1 f(Services{&files, mci.get(), sound.get(), &clock});
    f.LayOutControls();
    f.LoadSheet(f.FTS, "font\\font.");
    f.WordTableRead();
    // A canvas much larger than any window catches whatever a line draws beyond it.
    plat::Surface canvas(1400, 400);
    for (auto& s : f.Surfaces) s = &canvas;
    const Window main{708, 134, 676, 102}, narrow{608, 64, 576, 32};

    for (std::size_t i = 0; i < texts::kScenarioLineCount; ++i) {
        const texts::ScenarioLine& l = texts::kScenarioLines[i];
        const Window& win = InNarrowWindow(l) ? narrow : main;
        canvas.back_color = 0;
        canvas.Clear();
        canvas.draw_mode = plat::kMaskPen;
        int x = 0, y = 0;
        f.Fprces(x, y, l.text, 0);
        int outside = 0, on_button = 0;
        for (int py = 0; py < canvas.h(); ++py)
            for (int px = 0; px < canvas.w(); ++px) {
                const uint32_t c = canvas.at(px, py);
                if (c == 0) continue;
                if (px >= win.w || py >= win.h) ++outside;
                else if (px >= win.bx && py >= win.by) ++on_button;
            }
        EXPECT_EQ(outside, 0) << "id " << l.id << " line " << l.line << " draws outside its window: " << l.text;
        EXPECT_EQ(on_button, 0) << "id " << l.id << " line " << l.line << " draws under the advance button: " << l.text;
    }
}

// The copy question and the completion name a place: its kind, and its name on a row of its
// own; the widest glyphs of the longest name still fit.
TEST(ScenarioLines, LinesNamingAPlaceFitWithTheLongestName) {
    plat::VirtualClock clock;
    plat::Files files(VESARI_GAME_DIR);
    auto mci = plat::MakeVirtualMci([&](const std::string& p) { return files.Resolve(p); }, clock);
    auto sound = plat::MakeRecordingSoundPlayer();
    Form1 f(Services{&files, mci.get(), sound.get(), &clock});
    f.LayOutControls();
    f.LoadSheet(f.FTS, "font\\font.");
    f.WordTableRead();
    f.シナリオデータ();
    plat::Surface canvas(1400, 400);
    for (auto& s : f.Surfaces) s = &canvas;
    std::string name;
    for (int i = 0; i < texts::kPlaceCells; ++i) name += "Ｗ";
    for (const char* kind : {texts::kPlaceMedium, texts::kPlaceFolder})
        for (const std::string& line : {std::string(texts::kCopyQuestionNoMedium), f.MessageTable[145][0], f.MessageTable[146][0]}) {
            canvas.back_color = 0;
            canvas.Clear();
            canvas.draw_mode = plat::kMaskPen;
            int x = 0, y = 0;
            const std::string text = Form1::NamingPlace(line, {kind, name});
            ASSERT_EQ(text.find("＊"), std::string::npos) << "no place in: " << line;
            f.Fprces(x, y, text, 0);
            int outside = 0, on_button = 0;
            for (int py = 0; py < canvas.h(); ++py)
                for (int px = 0; px < canvas.w(); ++px) {
                    if (canvas.at(px, py) == 0) continue;
                    if (px >= 708 || py >= 134) ++outside;
                    else if (px >= 676 && py >= 102) ++on_button;
                }
            EXPECT_EQ(outside, 0) << text;
            EXPECT_EQ(on_button, 0) << text;
        }
}
