// The game menu, the backlog and the SKIP/AUTO mark: panels over the picture in the message
// window's own look (its frame, black ground, the chosen font).
#include <algorithm>

#include "game/form1.h"
#include "texts/texts.h"

namespace {

constexpr int kCell = 32, kPad = 8;
constexpr int kMenuCells = 14;  // the widest row: a setting's name and its value
constexpr int kValueCell = 10;  // where a setting's value starts
constexpr int kBacklogRows = 16;

// Slots of Form1::Surfaces for the text renderer.
enum : int { kMenuSlot = 30, kBacklogSlot = 31, kMarkSlot = 32 };

bool Is(const std::string& c, const char* upper, const char* lower) { return c == upper || c == lower; }

// A page as the backlog shows it: its sound and voice marks taken out, so reading it again is silent.
std::string Silent(const std::string& text) {
    const std::vector<std::string> chars = plat::Utf8Chars(text);
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        // A sound or voice mark is followed by a four-character number: i += 4 skips the number
        // and the loop's ++i the mark. Stop marks are dropped on their own.
        if (Is(chars[i], "Ｓ", "ｓ") || Is(chars[i], "Ｖ", "ｖ")) i += 4;
        else if (!Is(chars[i], "Ｑ", "ｑ")) out += chars[i];
    }
    return out;
}

void Show(plat::Surface& s, bool on) {
    s.visible = on;
    s.Touch();
}

// Pages 2 and up are yes/no questions with a question line above the items, so they need one more
// row and their items start at row 1.
int MenuRows(int page, int items) { return page >= 2 ? items + 1 : items; }
int FirstItemRow(int page) { return page >= 2 ? 1 : 0; }

}  // namespace

void Form1::DrawGameMenu() {
    Surfaces[kMenuSlot] = &GameMenu;
    const int rows = MenuRows(GameMenuPage, GameMenuItems());
    // The width fits the widest row: 14 x 32 + 2 x 8 = 464 pixels, plus the border on both sides.
    const int w = kMenuCells * kCell + 2 * kPad + 2 * plat::kBorder, h = rows * kCell + 2 * kPad + 2 * plat::kBorder;
    GameMenu.SetBorder(true);
    GameMenu.SetGeometry((kWindowW - w) / 2, (kWindowH - h) / 2, w, h);
    GameMenu.back_color = plat::Rgb(0, 0, 0);
    GameMenu.draw_mode = plat::kMaskPen;
    GameMenu.Clear();
    // Fprces takes x and y by reference, hence the local copies; cell counts 32-pixel columns.
    auto row = [this](int r, const std::string& text, int cell = 0) {
        int x = kPad + cell * kCell, y = kPad + r * kCell;
        Fprces(x, y, text, kMenuSlot);
    };
    const int first = FirstItemRow(GameMenuPage);
    switch (GameMenuPage) {
        case 0:
            for (int i = 0; i < texts::kGameMenuItemCount; ++i) row(i, texts::kGameMenuItems[i], 1);
            break;
        case 1: {
            const std::string values[] = {
                std::to_string(Play.music), std::to_string(Play.sound), Play.muted ? texts::kOn : texts::kOff,
                Play.fullscreen ? texts::kOn : texts::kOff, std::to_string(Play.auto_speed),
                Play.skip_all ? texts::kSkipAll : texts::kSkipRead, ""};
            for (int i = 0; i < texts::kSettingItemCount; ++i) {
                row(i, texts::kSettingItems[i], 1);
                row(i, values[i], kValueCell);
            }
            break;
        }
        default:
            // Page 2 asks about returning to the title; any page past 2 asks about quitting.
            row(0, std::string("Ｃ6") + (GameMenuPage == 2 ? texts::kAskTitle : texts::kAskQuit));
            row(1, texts::kYes, 1);
            row(2, texts::kNo, 1);
            break;
    }
    // The highlight spans the widest row on every page; cursor 0 on a question page lands on row
    // 1, below the question.
    const int y = kPad + (first + GameMenuCursor) * kCell;
    InvertHighlight(GameMenu, kPad, y, kPad + kMenuCells * kCell - 1, y + kCell - 1);
    Show(GameMenu, true);
}

int Form1::GameMenuItemAt(int x, int y) const {
    if (!GameMenu.visible) return -1;
    const int ix = x - GameMenu.left() - plat::kBorder - kPad, iy = y - GameMenu.top() - plat::kBorder - kPad;
    if (ix < 0 || ix >= kMenuCells * kCell || iy < 0) return -1;
    // Division truncates, and iy is known not to be negative here. On page 2 with iy 40: 40 / 32 =
    // 1, minus the question row gives item 0; the question row itself gives -1.
    const int item = iy / kCell - FirstItemRow(GameMenuPage);
    return item >= 0 && item < GameMenuItems() ? item : -1;
}

void Form1::DrawBacklog() {
    Surfaces[kBacklogSlot] = &BacklogPanel;
    const int w = kWindowW - 2 * kPad - 4, h = kBacklogRows * kCell + 2 * kPad + 2 * plat::kBorder;
    BacklogPanel.SetBorder(true);
    BacklogPanel.SetGeometry(kPad, (kWindowH - h) / 2, w, h);
    BacklogPanel.back_color = plat::Rgb(0, 0, 0);
    BacklogPanel.draw_mode = plat::kMaskPen;
    BacklogPanel.Clear();
    // Newest at the bottom; older pages above it as long as they fit whole.
    int bottom = kPad + kBacklogRows * kCell;
    // The separator takes colour 0 of ColourTable, the table Fprces takes its text colours from.
    const uint32_t rule = plat::Rgb(ColourTable[0][0], ColourTable[1][0], ColourTable[2][0]);
    // BacklogScroll counts pages back from the newest: 0 starts at the last entry.
    for (int i = int(Backlog.size()) - 1 - BacklogScroll; i >= 0; --i) {
        const std::string text = Silent(Backlog[i]);
        const int top = bottom - TextRows(text) * kCell;
        // The first page drawn is kept even when taller than the panel, so a long page still
        // shows; any older page that would cross the top padding ends the list.
        if (top < kPad && i != int(Backlog.size()) - 1 - BacklogScroll) break;
        int x = 0, y = top;
        Fprces(x, y, text, kBacklogSlot);
        // A two-pixel rule just above each page's top; the next, older page ends 8 pixels higher,
        // leaving room for it.
        BacklogPanel.BoxFill(0, top - 5, BacklogPanel.w() - 1, top - 4, rule);
        bottom = top - 8;
    }
    Show(BacklogPanel, true);
}

void Form1::DrawModeMark() {
    Surfaces[kMarkSlot] = &ModeMark;
    // The mark hides whenever an overlay is up, and when neither skipping nor auto mode is on.
    const bool on = Overlay == Overlays::kNone && (Skip || SkipHeld || Auto);
    if (!on) {
        if (ModeMark.visible) Show(ModeMark, false);
        return;
    }
    const int w = 4 * kCell + 2 * plat::kBorder + 4, h = kCell + 2 * plat::kBorder;
    ModeMark.SetBorder(true);
    ModeMark.SetGeometry(kWindowW - kPad - w, kPad, w, h);
    ModeMark.back_color = plat::Rgb(0, 0, 0);
    ModeMark.draw_mode = plat::kMaskPen;
    ModeMark.Clear();
    int x = 2, y = 0;
    // SKIP is shown over AUTO when both are on.
    Fprces(x, y, std::string("Ｃ6") + (Skip || SkipHeld ? texts::kSkipMark : texts::kAutoMark), kMarkSlot);
    Show(ModeMark, true);
}
