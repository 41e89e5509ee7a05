#include "game/form1.h"

void Form1::設定前() {
    SettingCursor = 0;
    SpeedClass = 0;
    FontType = 1;
    FontOffsetX = 0;
    FontOffsetY = 0;
    メッセージウインドゥ出現();
    ConfigrationS.visible = true;
    SelectKind = SelectKinds::kSpeedPage;
    アイテム一覧();
    総合(FrameModes::kSelection);
}

void Form1::設定上() { MoveCursor(SettingCursor, 0, -1, &Form1::設定カーソル); }
void Form1::設定下() { MoveCursor(SettingCursor, 2, +1, &Form1::設定カーソル); }

void Form1::設定カーソル() {
    const int top = kSettingRowHeight * SettingCursor;
    InvertHighlight(ConfigrationS, 0, top, kSettingRowWidth - 1, top + kSettingRowHeight - 1);
}

int Form1::SettingAt(int x, int y) const {
    if (!ConfigrationS.visible) return -1;
    const int b = ConfigrationS.border() ? plat::kBorder : 0;
    x -= ConfigrationS.left() + b;
    y -= ConfigrationS.top() + b;
    if (x < 0 || y < 0 || x >= kSettingRowWidth || y >= ConfigrationS.h()) return -1;
    // A pointer 2.5 row heights below the inner top gives row 2; rows past 2 give -1.
    const int row = y / kSettingRowHeight;
    return row <= 2 ? row : -1;
}

void Form1::設定決定() {
    Soundpl(0);
    if (SettingPage == 0) {
        KeyState = Keys::kNone;
        SpeedClass = SettingCursor;
        SettingCursor = 0;
        SelectKind = SelectKinds::kFontPage;
        アイテム一覧();
    } else if (SettingPage == 1) {
        FontType = SettingCursor;
        KeyState = Keys::kNone;
        設定ファイル書き込み();
        フォント設定書き込み();
        msgbx.visible = false;
        msgbx.Clear();
        ConfigrationS.visible = false;
        総合(FrameModes::kIdle);
        evttr(Scenes::イベント_著作権);
    }
}
