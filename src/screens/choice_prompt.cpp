/*
 * Shows a choice list in msgbx, moves its highlight and acts on the chosen option by ChoiceAfter:
 * 3 hands it to ResumeAnswer, while 1 and 2 start scenes or the menu.
 */
#include "game/form1.h"

void Form1::選択肢準備(int 選択肢長さ, int 選択肢数, int 選択肢後, const std::string& 選択肢) {
    ChoiceText = 選択肢;
    ChoiceLength = 選択肢長さ;
    ChoiceAfter = 選択肢後;
    ChoiceCount = 選択肢数;
    msgbx.visible = true;
    SelectKind = SelectKinds::kChoice;
    ChoiceCursor = 0;
    アイテム一覧();
    総合(FrameModes::kSelection);
}

void Form1::選択2上() { MoveCursor(ChoiceCursor, 0, -1, &Form1::選択2カーソル); }
void Form1::選択2下() { MoveCursor(ChoiceCursor, ChoiceCount - 1, +1, &Form1::選択2カーソル); }

void Form1::選択2決定() {
    Soundpl(0);
    KeyState = Keys::kNone;
    // Options count from 1, so cursor 0 is option 1.
    const int option = ChoiceCursor + 1;
    if (ChoiceAfter == 3) {
        ResumeAnswer(option);
        return;
    }
    if (ChoiceAfter == 1) {
        if (option == 1) evttr(Scenes::イベント_ギャラリー);
        else if (option == 2) evttr(Scenes::イベント_ネタバレ防止);
    } else if (ChoiceAfter == 2) {
        // Surfaces 0 to 10 are cleared for every option here, even one that no branch matches.
        for (int i = 0; i <= 10; ++i) Surfaces[i]->Clear();
        if (option == 1) {
            msgbx.visible = false;
            // Back to the main menu: there is no other screen this option could mean.
            evttr2(Transitions::メニュー画面前切り替え);
        } else if (option == 2) {
            evttr(Scenes::イベント_リルカのコレクションの紹介);
        } else if (option == 3) {
            evttr(Scenes::イベント_ストーリーメイン);
        }
    }
}

void Form1::選択2カーソル() {
    // Each row is 32 pixels high, so cursor 2 inverts y 64 to 95 across 32 × ChoiceLength pixels.
    InvertHighlight(msgbx, 0, 32 * ChoiceCursor, 32 * ChoiceLength, 32 * ChoiceCursor + 31);
}
