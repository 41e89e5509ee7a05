/*
 * Writes scenario text into the message windows msgbx and Msgbx4 and the upper panel Msgbx2
 * through Fprces and its Surfaces slots. Message and Message3 look text up by line, then ID,
 * record it in the backlog and PageKey, and advance Step; the erase functions clear both windows
 * and start the closing wipe.
 */
#include "game/form1.h"

namespace {

void Show(plat::Surface& s, bool on) {
    s.visible = on;
    s.Touch();
}

}  // namespace

void Form1::Message(int シナリオID, int シナリオ行, int ボタン無し) {
    PageKey = シナリオID * 1000 + シナリオ行;
    // The table is indexed line first; at throws when either index is out of range.
    MessageOf(MessageTable.at(シナリオ行).at(シナリオID), ボタン無し);
}

void Form1::MessageOf(const std::string& text, int ボタン無し) {
    if (!msgbx.visible) メッセージウインドゥ出現();
    MessageText = text;
    AddToBacklog(MessageText);
    msgbx.Clear();
    int x = 0, y = 0;
    Fprces(x, y, MessageText, Slots::msgbx);
    if (ボタン無し == 0) シナリオ進行ボタン(0);
    Step += 1;
}

void Form1::Message2(int シナリオID, int シナリオ行) {
    // Reprints the last message; the line named by the arguments is not read.
    (void)シナリオID;
    (void)シナリオ行;
    msgbx.Clear();
    int x = 0, y = 0;
    Fprces(x, y, MessageText, Slots::msgbx);
    Step += 1;
}

void Form1::Message3(int シナリオID, int シナリオ行) {
    if (!Msgbx4.visible) メッセージウインドゥ出現2();
    MessageText = MessageTable.at(シナリオ行).at(シナリオID);
    PageKey = シナリオID * 1000 + シナリオ行;
    AddToBacklog(MessageText);
    Msgbx4.Clear();
    int x = 0, y = 0;
    Fprces(x, y, MessageText, Slots::Msgbx4);
    シナリオ進行ボタン(2);
    Step += 1;
}

void Form1::Meser() {
    msgbx.Clear();
    Msgbx4.Clear();
    Step += 1;
}

void Form1::メッセージウインドゥ出現() {
    msgbx.Clear();
    Show(msgbx, true);
}

void Form1::メッセージウインドゥ出現2() {
    Msgbx4.Clear();
    Show(Msgbx4, true);
}

void Form1::メッセージウインドゥ消去() {
    Meser();
    Show(msgbx, false);
    画面エフェクト初期(2);
}

void Form1::メッセージウインドゥ消去2() {
    Meser();
    Show(Msgbx4, false);
    画面エフェクト初期(2);
}

void Form1::文章表示上2(const std::string& 文章) {
    // The upper window Msgbx2 (slot 1) is the panel laid out for text at the top.
    plat::Surface& upper = Msgbx2;
    if (!upper.visible) Show(upper, true);
    upper.Clear();
    int x = 0, y = 0;
    Fprces(x, y, "Ｃ7" + 文章, Slots::Msgbx2);
}

void Form1::シナリオ進行ボタン(int 転送対象) {
    plat::Surface& dst = *Surfaces[転送対象];
    // The 32x32 button goes in the bottom-right corner of the slot's own surface, whereas
    // シナリオ進行ボタン2 places it by the screen's corner.
    plat::BitBlt(dst, dst.w() - 32, dst.h() - 32, 32, 32, P_Button, 0, 0, plat::SRCCOPY);
}

void Form1::シナリオ進行ボタン2(int 転送対象) {
    plat::BitBlt(*Surfaces[転送対象], ScreenRight - 32, ScreenBottom - 32, 32, 32, P_Button, 0, 0, plat::SRCCOPY);
}
