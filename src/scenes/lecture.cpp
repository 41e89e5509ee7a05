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
const char* const kV3 = "charact\\Vessaly3.qvg";  // explaining, open hand
const char* const kV4 = "charact\\Vessaly4.qvg";  // panic
const char* const kV5 = "charact\\Vessaly5.qvg";
const char* const kV6 = "charact\\Vessaly6.qvg";  // wagging a finger
const char* const kV7 = "charact\\Vessaly7.qvg";  // pleading
const char* const kV8 = "charact\\Vessaly8.qvg";
const char* const kV9 = "charact\\Vessaly9.qvg";  // thinking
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
    const char* vessaly = nullptr;  // ヴェサリ, alone at `x` or at the left of a pair
    int x = -1;                     // -1 centred
    const char* partner = nullptr;  // the other character at the right of the pair
    const char* partner_mask = kMorvennaMask;
    const char* item = nullptr;     // gadget picture for the item box
    bool show_item = false;
};

constexpr int kLastLine = 206;

// Where ヴェサリ stands alone: centred, at the board with her pointer on it, at the lectern.
enum : int { kCentre = -1, kBoard = 130, kLectern = 391 };

// Her face and place on pages between the fixed cues, so that the face follows the words.
struct Stage {
    int line;
    const char* vessaly;
    int x;
};
const Stage kStaging[] = {
    // Introduction.
    {2, kV3, kCentre}, {3, kV9, kCentre}, {4, kV6, kCentre}, {5, kV2, kCentre}, {6, kV3, kCentre},
    {7, kV3, kLectern}, {8, kV6, kLectern}, {9, kV9, kLectern}, {10, kV10, kCentre}, {11, kV2, kCentre},
    {12, kV3, kCentre}, {13, kV8, kCentre}, {14, kV10, kCentre}, {15, kV6, kCentre}, {16, kV2, kCentre},
    {17, kV9, kCentre},
    // The lecture proper: the points of a rule at the board or the lectern.
    {43, kV3, kBoard}, {44, kV6, kBoard}, {46, kV2, kCentre},
    {48, kV3, kLectern}, {50, kV6, kLectern},
    {53, kV3, kBoard}, {54, kV9, kLectern},
    {57, kV3, kBoard},
    {60, kV6, kBoard}, {62, kV3, kLectern}, {63, kV2, kLectern},
    {66, kV9, kBoard},
    {69, kV3, kLectern}, {70, kV8, kLectern}, {71, kV6, kBoard},
    {74, kV8, kCentre}, {75, kV3, kBoard}, {76, kV9, kCentre},
    {78, kV3, kLectern}, {80, kV6, kBoard}, {81, kV9, kLectern},
    {84, kV3, kBoard}, {85, kV2, kCentre}, {86, kV6, kLectern},
    {89, kV9, kBoard}, {90, kV3, kLectern},
    {93, kV3, kBoard}, {94, kV2, kLectern},
    {97, kV6, kLectern},
    {99, kV3, kBoard}, {100, kV6, kBoard}, {101, kV10, kCentre},
    {104, kV3, kLectern}, {105, kV9, kCentre},
    {108, kV6, kCentre}, {109, kV8, kLectern}, {110, kV10, kCentre},
    {112, kV3, kCentre}, {113, kV6, kBoard}, {114, kV3, kBoard}, {115, kV9, kLectern}, {116, kV6, kLectern},
    {117, kV3, kCentre}, {118, kV9, kBoard}, {119, kV2, kBoard}, {120, kV3, kLectern}, {121, kV6, kLectern},
    {124, kV3, kBoard}, {125, kV6, kCentre}, {126, kV10, kCentre}, {127, kV3, kLectern}, {128, kV8, kCentre},
    {129, kV2, kCentre},
    // Terms of use.
    {147, kV3, kCentre}, {150, kV6, kCentre}, {151, kV3, kLectern}, {153, kV6, kLectern}, {154, kV2, kCentre},
    {156, kV10, kCentre}, {157, kV8, kCentre}, {159, kV3, kCentre}, {160, kV1, kCentre}, {162, kV2, kCentre},
    // Epilogue.
    {176, kV9, kCentre}, {177, kV3, kCentre}, {182, kV8, kCentre}, {204, kV9, kCentre}, {205, kV6, kCentre},
};

// The same for pairs: her face beside the other character, who keeps theirs.
struct PairStage {
    int line;
    const char* vessaly;
    const char* partner;
    const char* partner_mask;
};
const PairStage kPairStaging[] = {
    {20, kV9, kIntruder, kIntruderMask}, {22, kV9, kIntruder, kIntruderMask}, {26, kV4, kIntruder, kIntruderMask},
    {31, kV4, kIntruder, kIntruderMask}, {33, kV4, kIntruder, kIntruderMask},
    {171, kV4, kIntruder, kIntruderMask},
    {187, kV10, kMorvenna2, kMorvennaMask}, {188, kV8, kMorvenna2, kMorvennaMask},
    {189, kV7, kMorvenna2, kMorvennaMask}, {191, kV4, kMorvenna3, kMorvennaMask},
    {193, kV8, kMorvenna3, kMorvennaMask}, {196, kV4, kMorvenna3, kMorvennaMask},
    {198, kV7, kMorvenna3, kMorvennaMask}, {200, kV4, kMorvenna3, kMorvennaMask},
    {202, kV5, kMorvenna3, kMorvennaMask},
};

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
            {kImpact2, kV5, {41, 49, 52, 56, 59, 65, 68, 73, 79, 83, 88, 92, 96, 103, 107}},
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
        for (const Stage& st : kStaging) {
            c[st.line].vessaly = st.vessaly;
            c[st.line].x = st.x;
        }
        for (const PairStage& st : kPairStaging) {
            c[st.line].vessaly = st.vessaly;
            c[st.line].partner = st.partner;
            c[st.line].partner_mask = st.partner_mask;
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
        c[175] = {.sound = kWarp, .vessaly = kV8};
        c[176].music = kMusicGambler;
        c[178].sound = kFootsteps;
        c[179] = {.sound = kFailure, .vessaly = kV5};
        c[180].sound = kFootsteps;
        c[181].vessaly = kV10;
        c[183].sound = kWarp;
        c[184] = {.vessaly = kV10, .partner = kMorvenna1};
        c[185] = {.vessaly = kV1, .partner = kMorvenna1};
        c[186] = {.vessaly = kV1, .partner = kMorvenna2};
        c[188].music = "midi\\evil.qvm";
        c[190] = {.vessaly = kV1, .partner = kMorvenna3};
        c[199] = {.vessaly = kV8, .partner = kMorvenna3};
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
        pair(c.vessaly, c.partner, c.partner_mask);
    } else if (c.vessaly) {
        キャラクター立ち絵出現(c.vessaly, kVessalyMask, c.x, 0);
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
