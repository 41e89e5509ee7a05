// Stands in for the staff roll until the lecture has been heard to the end.
#include "game/form1.h"

namespace {
const char* const kVessalyMask = "charact\\Vessaly1m.qvg";
}

void Form1::イベント_ネタバレ防止() {
    if (OpenScene("midi\\sorry.qvm", "graphic\\background\\gamblers1.qvg")) return;
    switch (Step) {
        case 3:
            メッセージウインドゥ出現();
            キャラクター立ち絵出現("charact\\Vessaly6.qvg", kVessalyMask, -1, 0);
            Message(0, 207, 0);
            return;
        case 4: kwtt(); return;
        case 5: Message(0, 208, 0); return;
        case 6: kwtt(); return;
        case 7: Message(0, 209, 0); return;
        case 8: kwtt(); return;
        case 9:
            キャラクター立ち絵出現("charact\\Vessaly1.qvg", kVessalyMask, -1, 0);
            Message(0, 210, 0);
            return;
        case 10: kwtt(); return;
        // Steps 11 to 13 share one handler, with CloseScene given 11 as its first step; the menu
        // transition starts only once it returns true.
        case 11:
        case 12:
        case 13:
            if (CloseScene(11)) evttr2(Transitions::メニュー画面前切り替え);
            return;
        default: return;
    }
}
