/*
 * Drives the selection screens: the main menu's four mode windows, the collection grid, the choice
 * box and the two settings pages. Each tick, 選択中 first applies any pending pointer move and then
 * hands the key in KeyState to the handlers of the current SelectKind. アイテム一覧 prepares the items
 * and the first highlight for a kind. Keys and pointer both move cursors through MoveCursor, which
 * relies on the highlight being an inversion that undoes itself. PointAt only records the pointer,
 * and FollowPointer acts on it at the next tick.
 */
#include "game/form1.h"
#include "texts/texts.h"

using plat::BitBlt;

void Form1::選択中() {
    FollowPointer();
    // Each comparison reads KeyState afresh; a handler that ran has cleared it, so at most
    // one handler runs per tick.
    switch (SelectKind) {
        case SelectKinds::kMainMenu:
            if (KeyState == Keys::kLeft) メニュー選択左();
            if (KeyState == Keys::kRight) メニュー選択右();
            if (KeyState == Keys::kEnter) メニュー選択決定();
            break;
        case SelectKinds::kCollection:
            if (KeyState == Keys::kUp) コレクション選択上();
            if (KeyState == Keys::kDown) コレクション選択下();
            if (KeyState == Keys::kLeft) コレクション選択左();
            if (KeyState == Keys::kRight) コレクション選択右();
            if (KeyState == Keys::kEnter) コレクション選択決定();
            if (KeyState == Keys::kShift) コレクション選択取消();
            break;
        case SelectKinds::kChoice:
            if (KeyState == Keys::kUp) 選択2上();
            if (KeyState == Keys::kDown) 選択2下();
            if (KeyState == Keys::kEnter) 選択2決定();
            break;
        case SelectKinds::kSpeedPage:
        case SelectKinds::kFontPage:
            if (KeyState == Keys::kUp) 設定上();
            if (KeyState == Keys::kDown) 設定下();
            if (KeyState == Keys::kEnter) 設定決定();
            break;
        // Returns without clearing KeyState, so a key pressed in any other mode stays pending.
        default:
            return;
    }
    KeyState = Keys::kNone;
}

void Form1::アイテム一覧() {
    switch (SelectKind) {
        case SelectKinds::kMainMenu:
            MenuCursor = 0;
            メニュー選択カーソル();
            break;
        case SelectKinds::kCollection:
            CollectionCol = 0;
            CollectionRow = 0;
            コレクション選択カーソル();
            break;
        case SelectKinds::kChoice: {
            plat::Surface& box = msgbx;
            box.Clear();
            box.BoxFill(0, 0, 639, 479, plat::Rgb(0, 0, 0));
            box.draw_mode = plat::kMaskPen;
            int x = 0, y = 0;
            Fprces(x, y, ChoiceText, Slots::msgbx);
            選択2カーソル();
            break;
        }
        case SelectKinds::kSpeedPage: {
            SettingPage = 0;
            ConfigrationS.Clear();
            ConfigrationS.BoxFill(0, 0, 639, 479, plat::Rgb(0, 0, 0));
            ConfigrationS.draw_mode = plat::kMaskPen;
            int x = 0, y = 0;
            Fprces(x, y, texts::kSpeedOptions, Slots::ConfigrationS);
            Fprces(x, y, texts::kSpeedPrompt, Slots::msgbx);
            設定カーソル();
            break;
        }
        case SelectKinds::kFontPage: {
            ConfigrationS.Clear();
            msgbx.Clear();
            ConfigrationS.BoxFill(0, 0, 639, 479, plat::Rgb(0, 0, 0));
            ConfigrationS.draw_mode = plat::kMaskPen;
            int x = 0, y = 0;
            Fprces(x, y, texts::kFontOptions, Slots::ConfigrationS);
            Fprces(x, y, texts::kFontPrompt, Slots::msgbx);
            SettingPage = 1;
            設定カーソル();
            break;
        }
        default:
            break;
    }
}

void Form1::メニュー前() {
    メニュー画面出現();
    SelectKind = SelectKinds::kMainMenu;
    アイテム一覧();
    総合(FrameModes::kSelection);
}

void Form1::メニュー画面出現() {
    Menu_W.visible = true;
    Menu_W.Clear();
    BitBlt(Menu_W, 0, 0, 256, 96, Menu_M, 0, 0, plat::SRCCOPY);
    for (int i = 0; i < 4; ++i) {
        plat::Surface& w = *ModeWindows[i];
        w.visible = true;
        w.Clear();
        // Each mode window gets its own 128-pixel-wide slice of Mode_M; window 2, for example,
        // copies columns 256 to 383.
        BitBlt(w, 0, 0, 128, 192, Mode_M, 128 * i, 0, plat::SRCCOPY);
    }
}

void Form1::メニュー画面消去() {
    // Only hidden: the next opening draws the windows afresh.
    Menu_W.visible = false;
    for (plat::Surface* w : ModeWindows) w->visible = false;
}

// At the edge nothing moves, and sound 2 plays if buzz_at_edge is set. Otherwise sound 1 plays,
// the highlight is inverted off at the old position, the cursor moves by step, and the new
// position is inverted on. The cursor must change only between the two highlight calls, or an
// inverted rectangle is left behind.
void Form1::MoveCursor(int& cursor, int edge, int step, void (Form1::*highlight)(), bool buzz_at_edge) {
    if (cursor == edge) {
        if (buzz_at_edge) Soundpl(2);
        return;
    }
    Soundpl(1);
    (this->*highlight)();
    cursor += step;
    (this->*highlight)();
}

// Filling in invert mode flips every pixel of the box, so drawing the same box twice restores it.
// The pen then goes back to mask mode for later drawing.
void Form1::InvertHighlight(plat::Surface& s, int x1, int y1, int x2, int y2) {
    s.draw_mode = plat::kInvert;
    s.BoxFill(x1, y1, x2, y2);
    s.draw_mode = plat::kMaskPen;
}

void Form1::メニュー選択左() { MoveCursor(MenuCursor, 0, -1, &Form1::メニュー選択カーソル); }
void Form1::メニュー選択右() { MoveCursor(MenuCursor, 3, +1, &Form1::メニュー選択カーソル); }

void Form1::メニュー選択決定() {
    Soundpl(0);
    総合(FrameModes::kIdle);
    メニュー画面消去();
    // MenuCursor is left as chosen, because メニュー画面後切り替え reads it to pick what follows.
    evttr2(Transitions::メニュー画面後切り替え);
}

void Form1::メニュー選択カーソル() { InvertHighlight(*ModeWindows[MenuCursor], 0, 0, 127, 191); }

namespace {
// Hit-tests against the outer rectangle, border included; a hidden surface never hits.
bool Over(const plat::Surface& s, int x, int y) {
    return s.visible && x >= s.left() && y >= s.top() && x < s.left() + s.outer_width() &&
           y < s.top() + s.outer_height();
}
}  // namespace

void Form1::PointAt(int x, int y) {
    // While the in-game menu overlay is up, the pointer moves that menu's cursor at once and is
    // not recorded for the selection screens.
    if (Overlay == Overlays::kMenu) {
        const int item = GameMenuItemAt(x, y);
        if (item >= 0 && item != GameMenuCursor) {
            Soundpl(1);
            GameMenuCursor = item;
            DrawGameMenu();
        }
        return;
    }
    PointerX = x;
    PointerY = y;
    PointerMoved = true;
}

void Form1::FollowPointer() {
    if (!PointerMoved) return;
    PointerMoved = false;
    int* cursor = nullptr;
    int target = -1;
    void (Form1::*highlight)() = nullptr;
    switch (SelectKind) {
        case SelectKinds::kMainMenu:
            // Where windows overlap, the highest index under the pointer wins.
            for (int i = 0; i < 4; ++i)
                if (Over(*ModeWindows[i], PointerX, PointerY)) target = i;
            cursor = &MenuCursor;
            highlight = &Form1::メニュー選択カーソル;
            break;
        case SelectKinds::kCollection:
            // Row and column move together: the highlight is off while both change.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    if (Over(*ThumbnailGrid[r][c], PointerX, PointerY) &&
                        (r != CollectionRow || c != CollectionCol)) {
                        Soundpl(1);
                        コレクション選択カーソル();
                        CollectionRow = r;
                        CollectionCol = c;
                        コレクション選択カーソル();
                    }
            return;
        case SelectKinds::kSpeedPage:
        case SelectKinds::kFontPage:
            target = SettingAt(PointerX, PointerY);
            cursor = &SettingCursor;
            highlight = &Form1::設定カーソル;
            break;
        default:
            return;
    }
    if (target < 0 || target == *cursor) return;
    // A cursor at 0 or above never equals edge -1, so the move goes ahead. The step jumps straight
    // to the target: from window 1 to window 3, the step is 2.
    MoveCursor(*cursor, -1, target - *cursor, highlight);
}
