// リルカ introduces her collection, or turns away a viewer who has not heard the lecture.
#include "app/form1.h"

namespace {

const char* const kRilkaMask = "charact\\rilka1m.qvg";
const char* const kRilka1 = "charact\\rilka1.qvg";
const char* const kRilka4 = "charact\\rilka4.qvg";
const char* const kRilka5 = "charact\\rilka5.qvg";
const char* const kRilka6 = "charact\\rilka6.qvg";
const char* const kRilka7 = "charact\\rilka7.qvg";
const char* const kBgGamblers = "graphic\\background\\gamblers1.qvg";
const char* const kMusicUnclosed = "midi\\unclosed.qvm";

// Picture of リルカ drawn before a plain line of the closing words or the guard.
const char* ClosingOrGuardPicture(int line) {
    switch (line) {
        case 27: return kRilka7;
        case 30: return kRilka5;
        case 32: return kRilka1;
        case 33: return kRilka6;
        case 34: return kRilka7;
        case 35: return kRilka4;
        case 37: return kRilka5;
        case 41: return kRilka7;
        case 43: return kRilka6;
        case 44: return kRilka7;
        default: return nullptr;
    }
}

}  // namespace

void Form1::イベント_リルカのコレクションの紹介() {
    auto centred = [this](const char* picture) { キャラクター立ち絵出現(picture, kRilkaMask, -1, 0); };
    auto show_item = [this](bool on) {
        Item.visible = on;
        Item.Touch();
    };
    auto face = [this](int offset) {
        Face1.Clear();
        顔ウインドゥ表情(offset);
    };

    switch (Step) {
        case 1:
            midistop();
            Midiplay(ClearFlag == 0 ? "midi\\sorry.qvm" : kMusicUnclosed, 1);
            grpl(kBgGamblers);
            画面エフェクト初期(1);
            Step = 2;
            return;
        case 2: 画面エフェクト処理(); return;
        case 3:
            メッセージウインドゥ出現();
            Step = 4;
            return;
        case 4:
            if (ClearFlag == 0) {
                Step = 77;
                return;
            }
            centred(kRilka7);
            Message(1, 0, 0);
            return;

        // Five items of the collection.
        case 12:
            centred(kRilka1);
            LoadPicture(Item, "charact\\Extra_I1.qvj");
            show_item(true);
            Message(1, 4, 0);
            Step = 13;
            return;
        case 16:
            centred(kRilka1);
            LoadPicture(Item, "charact\\Extra_I3.qvj");
            Message(1, 6, 0);
            Step = 17;
            return;
        case 22:
            LoadPicture(Item, "charact\\Extra_I2.qvj");
            centred(kRilka1);
            Message(1, 9, 0);
            Step = 23;
            return;
        case 28:
            LoadPicture(Item, "charact\\Extra_I4.qvj");
            centred(kRilka1);
            Message(1, 12, 0);
            Step = 29;
            return;
        case 36:
            LoadPicture(Item, "charact\\Extra_I5.qvj");
            centred(kRilka1);
            Message(1, 16, 0);
            Step = 37;
            return;

        // Photo section: the photographs fill the screen, her face speaks beside them.
        case 39: Step = 110; return;
        case 110: kwtt(); return;
        case 111:
            show_item(false);
            メッセージウインドゥ消去();
            return;
        case 112: 画面エフェクト処理(); return;
        case 113:
            grpl("graphic\\background\\Extra_6.qvj");
            画面エフェクト初期(1);
            Step = 114;
            return;
        case 114: 画面エフェクト処理(); return;
        case 115: Step = 40; return;
        case 40:
            顔ウインドゥ出現();
            顔ウインドゥ表情(0);
            Message3(1, 18);
            return;
        case 41: Step = 116; return;
        case 116: kwtt(); return;
        case 117:
            show_item(false);
            顔ウインドゥ消去();
            メッセージウインドゥ消去2();
            return;
        case 118: 画面エフェクト処理(); return;
        case 119:
            grpl("graphic\\background\\Extra_7.qvj");
            画面エフェクト初期(1);
            Step = 120;
            return;
        case 120: 画面エフェクト処理(); return;
        case 121: Step = 42; return;
        case 42:
            顔ウインドゥ出現();
            顔ウインドゥ表情(0);
            Message3(1, 19);
            return;
        case 43: kwtt(); return;
        case 44: Message3(1, 20); return;
        case 45: kwtt(); return;
        case 46: Message3(1, 21); return;
        case 47: kwtt(); return;
        case 48:
            face(96);
            midistop();
            Midiplay("midi\\unclosed2.qvm", 1);
            grpl2("graphic\\background\\Extra_8.qvj");
            Message3(1, 22);
            Step = 49;
            return;
        case 49: kwtt(); return;
        case 50:
            face(0);
            Message3(1, 23);
            return;
        case 51: kwtt(); return;
        case 52:
            face(96);
            grpl2("graphic\\background\\Extra_9.qvj");
            Message3(1, 24);
            Step = 53;
            return;
        case 53: kwtt(); return;
        case 54:
            // The lights go out: no picture, and no music until she speaks again.
            midistop();
            face(0);
            grpl2("");
            Message3(1, 25);
            Step = 55;
            return;
        case 55: Step = 122; return;
        case 122: kwtt(); return;
        case 123:
            顔ウインドゥ消去();
            メッセージウインドゥ消去2();
            grpl(kBgGamblers);
            画面エフェクト初期(1);  // opens straight from the dark, no closing wipe
            Step = 124;
            return;
        case 124: 画面エフェクト処理(); return;
        case 125:
            メッセージウインドゥ出現();
            Step = 56;
            return;

        // Closing words.
        case 56:
            Midiplay(kMusicUnclosed, 1);
            centred(kRilka1);
            Message(1, 26, 0);
            return;
        case 74: メッセージウインドゥ消去(); return;
        case 75: 画面エフェクト処理(); return;
        case 76:
            midistop();
            総合(0);
            evttr2(5);
            return;

        // Guard.
        case 103: メッセージウインドゥ消去(); return;
        case 104: 画面エフェクト処理(); return;
        case 105:
            総合(0);
            evttr2(2);
            return;
        default: break;
    }

    // Plain line and key-wait steps: step 2n + 4 prints line n (lines 1..17 and 27..34),
    // step 2n + 7 prints guard line n (35..47); the step after each waits for a key.
    int line = -1;
    if ((Step >= 5 && Step <= 38) || (Step >= 57 && Step <= 73)) {
        if (Step % 2 == 1) {
            kwtt();
            return;
        }
        line = (Step - 4) / 2;
    } else if (Step >= 77 && Step <= 102) {
        if (Step % 2 == 0) {
            kwtt();
            return;
        }
        line = (Step - 7) / 2;
    } else {
        return;
    }
    if (const char* picture = ClosingOrGuardPicture(line)) centred(picture);
    Message(1, line, 0);
}
