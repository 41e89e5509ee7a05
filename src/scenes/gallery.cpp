// A bonus picture of the collection, full screen with its music, until a key.
#include <string>

#include "game/form1.h"

void Form1::イベント_ギャラリー() {
    switch (Step) {
        case 1: {
            const int item = CollectionIds[CollectionRow][CollectionCol];
            if (item == 6) {
                // The sixth item is リルカ's own introduction.
                総合(FrameModes::kIdle);
                evttr(Scenes::イベント_リルカのコレクションの紹介);
                return;
            }
            const std::string number = std::to_string(item);
            GalleryDigit = number.substr(number.size() - 1);
            // Unlike OpenScene, the picture is loaded before the music changes.
            grpl("graphic\\background\\Extra_" + GalleryDigit + ".qvj");
            midistop();
            Midiplay("midi\\gift3.qvm", 1);
            画面エフェクト初期(1);
            return;
        }
        case 2: 画面エフェクト処理(); return;
        case 3:
            シナリオ進行ボタン2(Slots::buffer2);
            Step = 4;
            plat::BitBlt(window, 0, 0, kBlitW, kWindowBlitH, buffer2, 0, 0, plat::SRCCOPY);
            背景転送();  // so that a repaint shows the button too
            return;
        case 4: kwtt(); return;
        case 5:
        case 6:
        case 7:
            if (CloseScene(5)) evttr2(Transitions::コレクション画面前切り替え);
            return;
        default: return;
    }
}
