// リルカ introduces her collection, or turns away a viewer who has not heard the lecture.
#include "game/form1.h"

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

// Plain steps: step 2n + 4 prints line n (lines 1..17 and 27..34; the others have steps of
// their own), step 2n + 7 prints guard line n (35..47); the step after each waits for a key.
constexpr int StepOfLine(int line) { return 2 * line + 4; }
constexpr int StepOfGuardLine(int line) { return 2 * line + 7; }

// The photo section runs in steps of its own, between the plain steps of lines 17 and 26.
enum : int {
    kFirstPhoto = 110,   // after line 17: the room fades, the first photograph
    kSecondPhoto = 116,  // after line 18: the second photograph
    kLightsUp = 122,     // after line 25: back from the dark
};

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

    if (OpenScene(ClearFlag == 0 ? "midi\\sorry.qvm" : kMusicUnclosed, kBgGamblers)) return;
    switch (Step) {
        case 3:
            メッセージウインドゥ出現();
            Step = 4;
            return;
        case 4:
            if (ClearFlag == 0) {
                Step = StepOfGuardLine(35);
                return;
            }
            centred(kRilka7);
            Message(1, 0, 0);
            return;

        // Five items of the collection.
        case StepOfLine(4):
            centred(kRilka1);
            LoadPicture(Item, "charact\\Extra_I1.qvj");
            show_item(true);
            Message(1, 4, 0);
            return;
        case StepOfLine(6):
            centred(kRilka1);
            LoadPicture(Item, "charact\\Extra_I3.qvj");
            Message(1, 6, 0);
            return;
        case StepOfLine(9):
            LoadPicture(Item, "charact\\Extra_I2.qvj");
            centred(kRilka1);
            Message(1, 9, 0);
            return;
        case StepOfLine(12):
            LoadPicture(Item, "charact\\Extra_I4.qvj");
            centred(kRilka1);
            Message(1, 12, 0);
            return;
        case StepOfLine(16):
            LoadPicture(Item, "charact\\Extra_I5.qvj");
            centred(kRilka1);
            Message(1, 16, 0);
            return;

        // Photo section: the photographs fill the screen, her face speaks beside them.
        case StepOfLine(17) + 1: Step = kFirstPhoto; return;
        case kFirstPhoto: kwtt(); return;
        case kFirstPhoto + 1:
            show_item(false);
            メッセージウインドゥ消去();
            return;
        case kFirstPhoto + 2: 画面エフェクト処理(); return;
        case kFirstPhoto + 3:
            grpl("graphic\\background\\Extra_6.qvj");
            画面エフェクト初期(1);
            return;
        case kFirstPhoto + 4: 画面エフェクト処理(); return;
        case kFirstPhoto + 5: Step = StepOfLine(18); return;
        case StepOfLine(18):
            顔ウインドゥ出現();
            顔ウインドゥ表情(0);
            Message3(1, 18);
            return;
        case StepOfLine(18) + 1: Step = kSecondPhoto; return;
        case kSecondPhoto: kwtt(); return;
        case kSecondPhoto + 1:
            show_item(false);
            顔ウインドゥ消去();
            メッセージウインドゥ消去2();
            return;
        case kSecondPhoto + 2: 画面エフェクト処理(); return;
        case kSecondPhoto + 3:
            grpl("graphic\\background\\Extra_7.qvj");
            画面エフェクト初期(1);
            return;
        case kSecondPhoto + 4: 画面エフェクト処理(); return;
        case kSecondPhoto + 5: Step = StepOfLine(19); return;
        case StepOfLine(19):
            顔ウインドゥ出現();
            顔ウインドゥ表情(0);
            Message3(1, 19);
            return;
        case StepOfLine(19) + 1: kwtt(); return;
        case StepOfLine(20): Message3(1, 20); return;
        case StepOfLine(20) + 1: kwtt(); return;
        case StepOfLine(21): Message3(1, 21); return;
        case StepOfLine(21) + 1: kwtt(); return;
        case StepOfLine(22):
            face(96);
            midistop();
            Midiplay("midi\\unclosed2.qvm", 1);
            grpl2("graphic\\background\\Extra_8.qvj");
            Message3(1, 22);
            Step = StepOfLine(22) + 1;  // grpl2 and Message3 each took one
            return;
        case StepOfLine(22) + 1: kwtt(); return;
        case StepOfLine(23):
            face(0);
            Message3(1, 23);
            return;
        case StepOfLine(23) + 1: kwtt(); return;
        case StepOfLine(24):
            face(96);
            grpl2("graphic\\background\\Extra_9.qvj");
            Message3(1, 24);
            Step = StepOfLine(24) + 1;  // grpl2 and Message3 each took one
            return;
        case StepOfLine(24) + 1: kwtt(); return;
        case StepOfLine(25):
            // The lights go out: no picture, and no music until she speaks again.
            midistop();
            face(0);
            grpl2("");
            Message3(1, 25);
            Step = StepOfLine(25) + 1;  // grpl2 and Message3 each took one
            return;
        case StepOfLine(25) + 1: Step = kLightsUp; return;
        case kLightsUp: kwtt(); return;
        case kLightsUp + 1:
            顔ウインドゥ消去();
            メッセージウインドゥ消去2();  // the step
            LoadPicture(buffer2, kBgGamblers);
            画面エフェクト初期(1);  // opens straight from the dark, no closing wipe
            return;
        case kLightsUp + 2: 画面エフェクト処理(); return;
        case kLightsUp + 3:
            メッセージウインドゥ出現();
            Step = StepOfLine(26);
            return;

        // Closing words.
        case StepOfLine(26):
            Midiplay(kMusicUnclosed, 1);
            centred(kRilka1);
            Message(1, 26, 0);
            return;
        case StepOfLine(35):
            メッセージウインドゥ消去();
            return;
        case StepOfLine(35) + 1: 画面エフェクト処理(); return;
        case StepOfLine(35) + 2:
            midistop();
            総合(FrameModes::kIdle);
            evttr2(Transitions::コレクション画面前切り替え);
            return;

        // Guard.
        case StepOfGuardLine(48):
        case StepOfGuardLine(48) + 1:
        case StepOfGuardLine(48) + 2:
            if (CloseScene(StepOfGuardLine(48))) evttr2(Transitions::メニュー画面前切り替え);
            return;
        default: break;
    }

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
