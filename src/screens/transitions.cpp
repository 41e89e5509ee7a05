#include "app/form1.h"

// Into a screen: its music from the start (Midiplay ignores a call while a piece is open,
// hence the stop), its background revealed by the opening wipe, then the screen opens.
// grpl moves Step from 1 to 2.

void Form1::スタッフ前切り替え() {
    switch (Step) {
        case 1:
            midistop();
            Midiplay("midi\\staff.qvm", 1);
            grpl("graphic\\background\\nightstation.qvj");
            画面エフェクト初期(1);
            break;
        case 2:
            画面エフェクト処理();
            break;
        case 3:
            総合(0);
            スタッフ表示開始();
            break;
        default:
            break;
    }
}

void Form1::メニュー画面前切り替え() {
    switch (Step) {
        case 1:
            midistop();
            Midiplay("midi\\menu.qvm", 1);
            grpl("graphic\\background\\menu.qvj");
            画面エフェクト初期(1);
            break;
        case 2:
            画面エフェクト処理();
            break;
        case 3:
            総合(0);
            メニュー前();
            break;
        default:
            break;
    }
}

void Form1::コレクション画面前切り替え() {
    switch (Step) {
        case 1:
            midistop();
            Midiplay("midi\\gift2.qvm", 1);
            grpl("graphic\\background\\gamblers1.qvg");
            画面エフェクト初期(1);
            break;
        case 2:
            画面エフェクト処理();
            break;
        case 3:
            総合(0);
            コレクション前();
            break;
        default:
            break;
    }
}

// Out of a screen: the closing wipe, then what the player chose decides what follows.
// The music plays on until the next screen or scene replaces it.

void Form1::メニュー画面後切り替え() {
    switch (Step) {
        case 1:
            画面エフェクト初期(2);
            Step = 2;
            break;
        case 2:
            画面エフェクト処理();
            break;
        case 3:
            総合(0);
            switch (MenuCursor) {
                case 0:
                    ReviewMode = 0;
                    evttr(3);
                    break;
                case 1:
                    ReviewMode = 1;
                    evttr(3);
                    break;
                case 2:
                    if (ClearFlag != 0) evttr2(5);
                    else evttr(4);
                    break;
                case 3:
                    if (ClearFlag != 0) evttr2(1);
                    else evttr(6);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Form1::スタッフ後切り替え() {
    switch (Step) {
        case 1:
            画面エフェクト初期(2);
            Step = 2;
            break;
        case 2:
            画面エフェクト処理();
            break;
        case 3:
            総合(0);
            evttr2(2);
            break;
        default:
            break;
    }
}

void Form1::コレクション画面後切り替え() {
    switch (Step) {
        case 1:
            画面エフェクト初期(2);
            Step = 2;
            break;
        case 2:
            画面エフェクト処理();
            break;
        case 3:
            総合(0);
            if (CollectionExit == 1) evttr(5);
            else if (CollectionExit == 2) evttr2(2);
            break;
        default:
            break;
    }
}
