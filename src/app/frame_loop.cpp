/*
 * A timer tick calls total_Timer, which routes on FrameMode to selection, scene, transition or
 * staff roll. evttr and evttr2 enter the scene (4) and transition (6) modes through 総合 and restart
 * Step at 1. Key handlers store a code in KeyState. kwtt consumes that code, turns it into
 * KeyAnswer and advances Step.
 */
#include "app/form1.h"

void Form1::total_Timer() {
    switch (FrameMode) {
        case 3: 選択中(); break;
        case 4: シナリオ処理(); break;
        case 6: シナリオ処理2(); break;
        case 7: スタッフ表示中(); break;
        default: break;
    }
}

void Form1::総合(int sss) {
    FrameMode = sss;
    // The staff roll (mode 7) takes its interval from RollInterval by SpeedClass, and any
    // SpeedClass outside 0..2, for example 5, uses entry 0. Every other mode ticks every 50.
    total.interval = (sss == 7) ? RollInterval[SpeedClass >= 0 && SpeedClass <= 2 ? SpeedClass : 0] : 50;
}

void Form1::evttr(int evttp) {
    総合(4);
    SceneNo = evttp;
    Step = 1;
}

void Form1::evttr2(int evttp) {
    総合(6);
    TransitionNo = evttp;
    Step = 1;
}

void Form1::シナリオ処理() {
    switch (SceneNo) {
        case 1: イベント_著作権(); break;
        case 2: イベント_タイトル(); break;
        case 3: イベント_ストーリーメイン(); break;
        case 4: イベント_リルカのコレクションの紹介(); break;
        case 5: イベント_ギャラリー(); break;
        case 6: イベント_ネタバレ防止(); break;
        default: break;
    }
}

void Form1::シナリオ処理2() {
    switch (TransitionNo) {
        case 1: スタッフ前切り替え(); break;
        case 2: メニュー画面前切り替え(); break;
        case 3: メニュー画面後切り替え(); break;
        case 4: スタッフ後切り替え(); break;
        case 5: コレクション画面前切り替え(); break;
        case 6: コレクション画面後切り替え(); break;
        default: break;
    }
}

void Form1::kwtt() {
    // Enter (5) gives 1, Shift (6) gives 2 and any other key gives -1. Clearing KeyState makes one
    // press advance Step once.
    if (KeyState == 0) return;
    KeyAnswer = KeyState == 5 ? 1 : KeyState == 6 ? 2 : -1;
    KeyState = 0;
    Step += 1;
}

void Form1::Form_KeyDown(int KeyCode, int /*Shift*/) {
    switch (KeyCode) {
        case 0: break;
        case 13: KeyState = 5; break;
        case 37: KeyState = 7; break;
        case 38: KeyState = 2; break;
        case 39: KeyState = 8; break;
        case 40: KeyState = 4; break;
        case 16: KeyState = 6; break;
        // An unlisted key still counts as pressed, so kwtt sees it and answers -1.
        default: KeyState = 20; break;
    }
}

void Form1::Form_KeyUp(int /*KeyCode*/, int /*Shift*/) { KeyState = 0; }

void Form1::Form_Paint() { plat::BitBlt(window, 0, 0, 800, 544, Buffer1, 0, 0, plat::SRCCOPY); }
