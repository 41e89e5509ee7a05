// The lecture: ヴェサリ's introduction, the intruder, the rules, the gift with the bonus
// copy, and the epilogue; also the review and the refused review.
#include <array>
#include <utility>
#include <vector>

#include "game/form1.h"
#include "texts/texts.h"

namespace {

const char* const kVessalyMask = "charact\\Vessaly1m.qvg";
const char* const kV1 = "charact\\Vessaly1.qvg";
const char* const kV2 = "charact\\Vessaly2.qvg";
const char* const kV5 = "charact\\Vessaly5.qvg";
const char* const kV6 = "charact\\Vessaly6.qvg";
const char* const kV8 = "charact\\Vessaly8.qvg";
const char* const kV10 = "charact\\Vessaly10.qvg";
const char* const kIntruder = "charact\\undefinedgirl_2.qvg";
const char* const kIntruderMask = "charact\\undefinedgirl_1m.qvg";
const char* const kMorvenna1 = "charact\\morvenna1.qvg";
const char* const kMorvenna2 = "charact\\morvenna2.qvg";
const char* const kMorvenna3 = "charact\\morvenna3.qvg";
const char* const kMorvennaMask = "charact\\morvenna1m.qvg";

const char* const kBgGamblers = "graphic\\background\\gamblers1.qvg";
const char* const kBgGamblersA = "graphic\\background\\gamblers1a.qvg";

const char* const kMusicGambler = "midi\\gambler.qvm";
const char* const kMusicWoman = "midi\\undefined_womans_theme.qvm";

// Sound numbers of the sound table.
enum : int { kBuzzer = 2, kBeam = 3, kSurprise = 4, kFailure = 5, kWarp = 6, kImpact1 = 7, kImpact2 = 8,
             kFootsteps = 9, kImpact3 = 10 };

// What a plain line step plays or draws before it prints its line.
struct LineCue {
    const char* music = nullptr;    // replaces the music, repeating
    int sound = 0;                  // sound number, 0 none
    const char* vessaly = nullptr;  // ヴェサリ, centred alone or at the left of a pair
    const char* partner = nullptr;  // モルヴェナ at the right of the pair
    const char* item = nullptr;     // gadget picture for the item box
    bool show_item = false;
};

constexpr int kLastLine = 206;

struct CueGroup {
    int sound;
    const char* vessaly;
    std::vector<int> lines;
};

const std::array<LineCue, kLastLine + 1>& Cues() {
    static const std::array<LineCue, kLastLine + 1> cues = [] {
        std::array<LineCue, kLastLine + 1> c{};
        // Introduction and intruder.
        c[1].vessaly = kV1;
        c[17].sound = kFootsteps;
        c[28].sound = kBeam;
        c[38].vessaly = kV10;

        // The lecture proper: rule headings and their points.
        const CueGroup groups[] = {
            {kImpact1, kV1, {47, 51, 55, 58, 64, 67, 72, 77, 82, 87, 91, 95, 98, 111, 131}},
            {kImpact1, nullptr, {40, 100}},
            // The first point of a rule: she wags her finger, the lecturer's gesture.
            {kImpact2, kV6, {41, 49, 52, 56, 59, 65, 68, 73, 79, 83, 88, 92, 96, 103, 107}},
            {kImpact2, nullptr, {45, 70, 81, 86, 94, 109, 110, 114, 120, 129}},
            {kImpact3, kV1, {106}},
            {0, kV2, {122, 130}},
            {0, kV1, {123}},
        };
        for (const CueGroup& g : groups)
            for (int line : g.lines) {
                c[line].sound = g.sound;
                c[line].vessaly = g.vessaly;
            }
        c[133].item = "charact\\Extra_I1.qvj";
        c[133].show_item = true;
        c[135].item = "charact\\Extra_I2.qvj";
        c[138].item = "charact\\Extra_I4.qvj";
        c[141].item = "charact\\Extra_I5.qvj";

        // Terms of use.
        c[150].sound = kImpact2;
        c[153].sound = kImpact2;

        // Epilogue.
        c[175] = {nullptr, kWarp, kV8};
        c[176].music = kMusicGambler;
        c[178].sound = kFootsteps;
        c[179] = {nullptr, kFailure, kV5};
        c[180].sound = kFootsteps;
        c[181].vessaly = kV10;
        c[183].sound = kWarp;
        c[184] = {nullptr, 0, kV10, kMorvenna1};
        c[185] = {nullptr, 0, kV1, kMorvenna1};
        c[186] = {nullptr, 0, kV1, kMorvenna2};
        c[188].music = "midi\\evil.qvm";
        c[190] = {nullptr, 0, kV1, kMorvenna3};
        c[199] = {nullptr, 0, kV8, kMorvenna3};
        return c;
    }();
    return cues;
}

// The bonus files in the order they are copied: source in graphic\extra\, destination name.
const std::vector<std::pair<std::string, std::string>>& BonusList() {
    static const std::vector<std::pair<std::string, std::string>> list = [] {
        std::vector<std::pair<std::string, std::string>> l;
        for (int n = 1; n <= 14; ++n) {
            if (n == 10) continue;  // there never was a tenth
            l.emplace_back("Extra_" + std::to_string(n) + ".qvj", "Extra_" + std::to_string(n) + ".jpg");
        }
        for (int n = 1; n <= 16; ++n)
            l.emplace_back("picture" + std::to_string(n) + ".qvz", "picture" + std::to_string(n) + ".png");
        for (int n = 1; n <= 4; ++n)
            l.emplace_back("picture" + std::to_string(n) + "_spbl.qvz", "picture" + std::to_string(n) + "_spbl.png");
        return l;
    }();
    return list;
}

// Plain steps: an odd step prints line (Step - 3) / 2, the even step after it waits for a key.
constexpr int StepOfLine(int line) { return 2 * line + 3; }

// Steps outside the plain ones, and the plain ones the scene jumps to.
enum : int {
    kLectureProper = StepOfLine(39),  // where the review starts
    kGift = StepOfLine(143),
    kCopyPrompt = StepOfLine(145) + 1,  // waits for the key that starts the bonus copy
    kCopyDone = StepOfLine(146),
    kCopyDeclined = StepOfLine(162) + 1,
    kAfterCopy = StepOfLine(169) + 1,  // lines 165..169 belong to the bonus copy
    kEnding = 416,                     // a key or the end of the final music
    kRefused = 420,                    // the review before the lecture was heard to the end
    kCopying = 500,
    kCopied = Form1::kBonusCopied,
    kReplacePrompt = Form1::kBonusCopyFailed,  // a copy failed: try again or go on
};

// A background change in the epilogue: its first step, picture and the step it returns to;
// it is taken from the key wait before that step.
struct Detour {
    int first;
    const char* background;
    int back;
};
const Detour kDetours[] = {
    {427, "graphic\\background\\tower_stair.qvg", 359},
    {433, "graphic\\background\\towertop1a.qvg", 361},
    {439, kBgGamblersA, 365},
};

}  // namespace

bool Form1::LectureWaitIsQuestion() const {
    return Step == kCopyPrompt || Step == kReplacePrompt || Step == kReplacePrompt + 2;
}

void Form1::イベント_ストーリーメイン() {
    const bool full = ReviewMode == 0;
    const bool refused = !full && ClearFlag == 0;
    auto centred = [this](const char* picture) { キャラクター立ち絵出現(picture, kVessalyMask, -1, 0); };
    auto pair = [this](const char* vessaly, const char* other, const char* mask) {
        キャラクター立ち絵出現(vessaly, kVessalyMask, 0, 0);
        キャラクター立ち絵出現(other, mask, 380, 1);
    };

    // Opening and the three-way start.
    if (OpenScene(full ? kMusicGambler : refused ? "midi\\sorry.qvm" : nullptr,
                  full || refused ? kBgGamblers : kBgGamblersA))
        return;
    switch (Step) {
        case 3:
            メッセージウインドゥ出現();
            if (full) {
                centred(kV2);
                Message(0, 0, 0);
            } else if (refused) {
                Step = kRefused;
            } else {
                Step = kLectureProper;
            }
            return;

        // The intruder.
        // A new background under the line, with no wipe: only the line takes a step.
        case StepOfLine(18):
            midistop();
            Midiplay(kMusicWoman, 1);
            LoadPicture(buffer2, kBgGamblers);
            pair(kV5, kIntruder, kIntruderMask);
            Message(0, 18, 0);
            return;
        case StepOfLine(29):
            Soundpl(kSurprise);
            LoadPicture(buffer2, kBgGamblersA);
            pair(kV5, kIntruder, kIntruderMask);
            Message(0, 29, 0);
            return;
        case StepOfLine(37):
            // She leaves while the line is read: the picture changes after it.
            Message(0, 37, 0);
            centred(kV5);
            return;

        // The lecture proper; the review starts here.
        case kLectureProper:
            midistop();
            Midiplay("midi\\lecture.qvm", 1);
            centred(kV1);
            Message(0, 39, 0);
            return;

        // Gift and bonus copy.
        case kGift:
            Item.visible = false;
            Item.Touch();
            if (!full) {
                Step = kEnding + 1;
                return;
            }
            midistop();
            Midiplay("midi\\gift.qvm", 1);
            Message(0, 143, 0);
            return;
        case kCopyPrompt:
            if (kwtt()) {
                Message(0, 217, 0);
                Step = kCopying;
            }
            return;
        case kCopying: {
            // Every file is tried, so one that fails costs only itself. The first failure is
            // the one the player reads; Enter tries all 33 again, for a medium that may have
            // been replaced.
            CopiedTo = BonusPlaceOf(BonusDrive);
            int first_failure = 0;
            for (const auto& [source, destination] : BonusList()) {
                const int line = BonusFileCopy(source, destination);
                if (first_failure == 0) first_failure = line;
            }
            if (first_failure == 0) {
                Step = kCopied;
                return;
            }
            Message(0, first_failure, 0);
            KeyState = Keys::kNone;
            Step = kReplacePrompt;
            return;
        }
        case kCopied: Step = kCopyDone; return;
        case kCopyDone:
            centred(kV2);
            PageKey = 146;
            MessageOf(NamingPlace(MessageTable[146][0], CopiedTo), 0);
            return;
        case kReplacePrompt: kwtt(); return;
        case kReplacePrompt + 1:
            Message(0, 168, 1);
            KeyAnswer = Answers::kOther;
            KeyState = Keys::kNone;
            return;
        case kReplacePrompt + 2: kwtt(); return;
        case kReplacePrompt + 3:
            if (KeyAnswer == Answers::kEnter) {
                Message(0, 217, 0);
                Step = kCopying;
            } else if (KeyAnswer == Answers::kShift) {
                Message(0, 216, 0);
                Step = kCopyDeclined;
            } else {
                Soundpl(kBuzzer);
                KeyState = Keys::kNone;
                Step = kReplacePrompt + 2;
            }
            return;
        case StepOfLine(164) + 1: Step = kAfterCopy; return;

        // Epilogue.
        case StepOfLine(170):
            midistop();
            Midiplay(kMusicWoman, 1);
            pair(kV5, kIntruder, kIntruderMask);
            Soundpl(kFootsteps);
            Message(0, 170, 0);
            return;
        case StepOfLine(203):
            midistop();
            Midiplay(kMusicGambler, 1);
            centred(kV10);
            Soundpl(kWarp);
            Message(0, 203, 0);
            return;
        case StepOfLine(206):
            midistop();
            Midiplay("midi\\fin.qvm", 0);
            Message(0, 206, 1);  // on to kEnding
            return;

        case kEnding:
            if (KeyState != Keys::kNone || !BgmOpen) {
                midistop();
                Step = kEnding + 1;
            }
            return;
        case kEnding + 1:
        case kEnding + 2:
        case kEnding + 3:
            if (!CloseScene(kEnding + 1)) return;
            if (ReviewMode == 0 && ClearFlag == 0) {
                ClearFlag = 1;
                設定ファイル書き込み();
                evttr2(Transitions::スタッフ前切り替え);
            } else {
                evttr2(Transitions::メニュー画面前切り替え);
            }
            return;

        case kRefused:
            centred(kV2);
            Message(0, 218, 0);
            return;
        case kRefused + 1: kwtt(); return;
        case kRefused + 2: Message(0, 219, 0); return;
        case kRefused + 3: kwtt(); return;
        case kRefused + 4:
        case kRefused + 5:
        case kRefused + 6:
            if (CloseScene(kRefused + 4)) evttr2(Transitions::メニュー画面前切り替え);
            return;
        default: break;
    }

    for (const Detour& d : kDetours) {
        if (Step == d.back - 1) {
            Step = d.first;
            return;
        }
        switch (Step - d.first) {
            case 0: kwtt(); return;
            case 1: メッセージウインドゥ消去(); return;
            case 2: 画面エフェクト処理(); return;
            case 3:
                grpl(d.background);
                画面エフェクト初期(1);
                return;
            case 4: 画面エフェクト処理(); return;
            case 5:
                メッセージウインドゥ出現();
                Step = d.back;
                return;
            default: break;
        }
    }

    // Lines 165..169 belong to the bonus copy, so their steps do not exist.
    const bool body = (Step >= 4 && Step < StepOfLine(165)) || (Step >= kAfterCopy && Step < StepOfLine(206));
    if (!body) return;
    if (Step % 2 == 0) {
        kwtt();
        return;
    }
    const int line = (Step - 3) / 2;
    const LineCue& c = Cues()[line];
    if (c.music) {
        midistop();
        Midiplay(c.music, 1);
    }
    if (c.sound) Soundpl(c.sound);
    if (c.partner) {
        pair(c.vessaly, c.partner, kMorvennaMask);
    } else if (c.vessaly) {
        centred(c.vessaly);
    }
    if (c.item) {
        LoadPicture(Item, c.item);
        if (c.show_item) {
            Item.visible = true;
            Item.Touch();
        }
    }
    if (line == 145) {
        // The copy question names where the pictures will go; with no medium in, it says that
        // one put in now would be used instead.
        const BonusPlace place = BonusPlaceOf(BonusDrive);
        PageKey = line;
        MessageOf(NamingPlace(place.fallback ? texts::kCopyQuestionNoMedium : MessageTable[line][0], place), 0);
        return;
    }
    Message(0, line, 0);
}
