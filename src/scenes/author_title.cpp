/*
 * Runs the author and title scenes as step machines, one step per call: while RevealPicture
 * returns true the switch is passed by. Both scenes end with a closing wipe, which moves Step on
 * itself once it is done, and then hand over to the next scene.
 */
#include "game/form1.h"

void Form1::イベント_著作権() {
    if (RevealPicture("graphic\\event\\author.qvg")) return;
    switch (Step) {
        case 3:
            Soundpl(99);
            AuthorWait = 0;
            // Steps 4 and 5 alternate, each pair adding one to AuthorWait, so the wait ends after
            // 50 pairs unless a key ends it sooner.
            Step = 4;
            break;
        case 4:
            // The key is left in KeyState: a key still held reaches the title's wait.
            if (KeyState != Keys::kNone) {
                AuthorWait = 0;
                Step = 6;
                Soundst();
                Soundpl(0);
            } else if (AuthorWait == 50) {
                AuthorWait = 0;
                Step = 6;
            } else {
                Step = 5;
            }
            break;
        case 5:
            AuthorWait += 1;
            Step = 4;
            break;
        case 6:
            画面エフェクト初期(2);
            Step = 7;
            break;
        case 7:
            画面エフェクト処理();
            break;
        case 8:
            総合(FrameModes::kIdle);
            evttr(Scenes::イベント_タイトル);
            break;
        default:
            break;
    }
}

void Form1::イベント_タイトル() {
    if (RevealPicture("graphic\\event\\title.qvg")) return;
    switch (Step) {
        case 3:
            Midiplay("midi\\title.qvm", 1);
            Step = 4;
            break;
        case 4:
            if (KeyState != Keys::kNone) {
                Soundpl(0);
                // Cleared here, unlike in the author scene, so this key press acts only once.
                KeyState = Keys::kNone;
                Step = 5;
                画面エフェクト初期(2);
            }
            break;
        case 5:
            画面エフェクト処理();
            break;
        case 6:
            midistop();
            Step = 7;
            break;
        case 7:
            総合(FrameModes::kIdle);
            evttr2(Transitions::メニュー画面前切り替え);
            break;
        default:
            break;
    }
}
