/*
 * Drives the game one timer tick at a time. total_Timer dispatches on FrameMode to the selection
 * screen, a scene step, a transition step or the staff roll, and 総合, evttr and evttr2 switch those
 * modes and restart Step. Key events only record KeyState, and kwtt consumes that key for a
 * waiting step.
 */
#include "game/form1.h"

void Form1::total_Timer() {
    // Under the game menu, the backlog or with its windows hidden the game stands still.
    if (Overlay != Overlays::kNone) return;
    ComfortsBeforeTick();
    // Cleared on each tick, so Waiting ends up set only when a kwtt finds no key during this tick.
    Waiting = false;
    switch (FrameMode) {
        case FrameModes::kSelection: 選択中(); break;
        case FrameModes::kScene: シナリオ処理(); break;
        case FrameModes::kTransition: シナリオ処理2(); break;
        case FrameModes::kStaffRoll: スタッフ表示中(); break;
        default: break;
    }
}

void Form1::総合(int sss) {
    FrameMode = sss;
    // A SpeedClass outside 0..2 falls back to index 0; for example, SpeedClass 5 reads
    // RollInterval[0].
    const int roll = RollInterval[SpeedClass >= 0 && SpeedClass <= 2 ? SpeedClass : 0];
    // Only the staff roll ticks at the speed-dependent interval; every other mode gets a fixed 50.
    total.interval = sss == FrameModes::kStaffRoll ? roll : 50;
}

void Form1::evttr(int evttp) {
    SceneLeft();
    // When AskResume returns true the scene is not started here, and the mode, scene number and
    // page counters stay untouched.
    if (AskResume(evttp)) return;
    PageTurns = 0;
    Answers.clear();
    // -1 never equals PageTurns, which was just set to 0, so the first key wait of the new scene
    // calls PageShown.
    ShownTurn = -1;
    PageKey = -1;
    総合(FrameModes::kScene);
    SceneNo = evttp;
    // Step 1 is the first step of every scene and transition; kwtt increments it each time a key
    // wait is answered.
    Step = 1;
}

void Form1::evttr2(int evttp) {
    SceneLeft();
    総合(FrameModes::kTransition);
    TransitionNo = evttp;
    Step = 1;
}

void Form1::シナリオ処理() {
    switch (SceneNo) {
        case Scenes::イベント_著作権: イベント_著作権(); break;
        case Scenes::イベント_タイトル: イベント_タイトル(); break;
        case Scenes::イベント_ストーリーメイン: イベント_ストーリーメイン(); break;
        case Scenes::イベント_リルカのコレクションの紹介: イベント_リルカのコレクションの紹介(); break;
        case Scenes::イベント_ギャラリー: イベント_ギャラリー(); break;
        case Scenes::イベント_ネタバレ防止: イベント_ネタバレ防止(); break;
        default: break;
    }
}

void Form1::シナリオ処理2() {
    switch (TransitionNo) {
        case Transitions::スタッフ前切り替え: スタッフ前切り替え(); break;
        case Transitions::メニュー画面前切り替え: メニュー画面前切り替え(); break;
        case Transitions::メニュー画面後切り替え: メニュー画面後切り替え(); break;
        case Transitions::スタッフ後切り替え: スタッフ後切り替え(); break;
        case Transitions::コレクション画面前切り替え: コレクション画面前切り替え(); break;
        case Transitions::コレクション画面後切り替え: コレクション画面後切り替え(); break;
        default: break;
    }
}

bool Form1::kwtt() {
    if (KeyState == Keys::kNone) {
        Waiting = true;
        // PageShown is called whenever ShownTurn differs from PageTurns, and evttr forces this for
        // the first wait.
        if (ShownTurn != PageTurns) PageShown();
        return false;
    }
    // Enter and Shift keep their meaning; any other key, arrows included, answers kOther (-1).
    KeyAnswer = KeyState == Keys::kEnter   ? Answers::kEnter
                : KeyState == Keys::kShift ? Answers::kShift
                                           : Answers::kOther;
    // Consumed here so the same press cannot also answer the next wait.
    KeyState = Keys::kNone;
    Step += 1;
    PageTurned();
    return true;
}

void Form1::Form_KeyDown(int KeyCode, int /*Shift*/) {
    // The overlay handler gets the first look at every real key and swallows the keys it uses.
    if (KeyCode != plat::kVkNone && OverlayKey(KeyCode)) return;
    switch (KeyCode) {
        case plat::kVkNone: break;
        case plat::kVkEnter: KeyState = Keys::kEnter; break;
        case plat::kVkLeft: KeyState = Keys::kLeft; break;
        case plat::kVkUp: KeyState = Keys::kUp; break;
        case plat::kVkRight: KeyState = Keys::kRight; break;
        case plat::kVkDown: KeyState = Keys::kDown; break;
        case plat::kVkShift: KeyState = Keys::kShift; break;
        default: KeyState = Keys::kOther; break;
    }
}

// Releasing any key drops the pending key, whichever key it was.
void Form1::Form_KeyUp(int /*KeyCode*/, int /*Shift*/) { KeyState = Keys::kNone; }

void Form1::Form_Paint() { plat::BitBlt(window, 0, 0, kBlitW, kWindowBlitH, Buffer1, 0, 0, plat::SRCCOPY); }
