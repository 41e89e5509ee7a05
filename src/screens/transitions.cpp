#include "game/form1.h"

// Into a screen: its music from the start, its background revealed by the opening wipe, as
// a scene opens; then the screen opens.
void Form1::IntoScreen(const char* music, const char* picture, void (Form1::*opener)()) {
    if (OpenScene(music, picture) || Step != 3) return;
    総合(FrameModes::kIdle);
    (this->*opener)();
}

void Form1::スタッフ前切り替え() {
    IntoScreen("midi\\staff.qvm", "graphic\\background\\nightstation.qvj", &Form1::スタッフ表示開始);
}

void Form1::メニュー画面前切り替え() {
    IntoScreen("midi\\menu.qvm", "graphic\\background\\menu.qvj", &Form1::メニュー前);
}

void Form1::コレクション画面前切り替え() {
    IntoScreen("midi\\gift2.qvm", "graphic\\background\\gamblers1.qvg", &Form1::コレクション前);
}

// Out of a screen: the closing wipe, then what the player chose decides what follows.
// The music plays on until the next screen or scene replaces it.
bool Form1::OutOfScreen() {
    switch (Step) {
        case 1:
            画面エフェクト初期(2);
            Step = 2;
            return false;
        case 2:
            画面エフェクト処理();
            return false;
        case 3:
            総合(FrameModes::kIdle);
            return true;
        default:
            return false;
    }
}

bool Form1::RevealPicture(const char* picture) {
    switch (Step) {
        case 1:
            grpl(picture);
            画面エフェクト初期(1);
            return true;
        case 2:
            画面エフェクト処理();
            return true;
        default:
            return false;
    }
}

bool Form1::OpenScene(const char* music, const char* background) {
    if (Step == 1) {
        midistop();  // Midiplay ignores a call while a piece is open
        if (music) Midiplay(music, 1);
    }
    return RevealPicture(background);
}

bool Form1::CloseScene(int first) {
    if (Step == first) {
        メッセージウインドゥ消去();
    } else if (Step == first + 1) {
        画面エフェクト処理();
    } else if (Step == first + 2) {
        総合(FrameModes::kIdle);
        return true;
    }
    return false;
}

void Form1::メニュー画面後切り替え() {
    if (!OutOfScreen()) return;
    switch (MenuCursor) {
        case 0:
            ReviewMode = 0;
            evttr(Scenes::イベント_ストーリーメイン);
            break;
        case 1:
            ReviewMode = 1;
            evttr(Scenes::イベント_ストーリーメイン);
            break;
        case 2:
            if (ClearFlag != 0) evttr2(Transitions::コレクション画面前切り替え);
            else evttr(Scenes::イベント_リルカのコレクションの紹介);
            break;
        case 3:
            if (ClearFlag != 0) evttr2(Transitions::スタッフ前切り替え);
            else evttr(Scenes::イベント_ネタバレ防止);
            break;
        default:
            break;
    }
}

void Form1::スタッフ後切り替え() {
    if (OutOfScreen()) evttr2(Transitions::メニュー画面前切り替え);
}

void Form1::コレクション画面後切り替え() {
    if (!OutOfScreen()) return;
    if (CollectionExit == 1) evttr(Scenes::イベント_ギャラリー);
    else if (CollectionExit == 2) evttr2(Transitions::メニュー画面前切り替え);
}
