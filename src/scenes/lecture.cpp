// The lecture: ヴェサリ's introduction, the intruder, the rules, the gift with the bonus
// copy, and the epilogue; also the review and the refused review.
#include <array>
#include <utility>
#include <vector>

#include "app/form1.h"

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

// A background change in the epilogue: its first step, picture and the step it returns to.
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

void Form1::イベント_ストーリーメイン() {
    const bool full = ReviewMode == 0;
    const bool refused = !full && ClearFlag == 0;
    auto centred = [this](const char* picture) { キャラクター立ち絵出現(picture, kVessalyMask, -1, 0); };
    auto pair = [this](const char* vessaly, const char* other, const char* mask) {
        キャラクター立ち絵出現(vessaly, kVessalyMask, 0, 0);
        キャラクター立ち絵出現(other, mask, 380, 1);
    };

    switch (Step) {
        // Opening and the three-way start.
        case 1: {
            midistop();
            const char* background = kBgGamblers;
            if (full) {
                Midiplay(kMusicGambler, 1);
            } else if (refused) {
                Midiplay("midi\\sorry.qvm", 1);
            } else {
                background = kBgGamblersA;
            }
            grpl(background);
            画面エフェクト初期(1);
            Step = 2;
            return;
        }
        case 2: 画面エフェクト処理(); return;
        case 3:
            メッセージウインドゥ出現();
            if (full) {
                centred(kV2);
                Message(0, 0, 0);
            } else if (refused) {
                Step = 420;
            } else {
                Step = 81;
            }
            return;

        // The intruder.
        case 39:
            midistop();
            Midiplay(kMusicWoman, 1);
            grpl(kBgGamblers);
            pair(kV5, kIntruder, kIntruderMask);
            Message(0, 18, 0);
            Step = 40;
            return;
        case 61:
            Soundpl(kSurprise);
            grpl(kBgGamblersA);
            pair(kV5, kIntruder, kIntruderMask);
            Message(0, 29, 0);
            Step = 62;
            return;
        case 77:
            // She leaves while the line is read: the picture changes after it.
            Message(0, 37, 0);
            centred(kV5);
            return;

        // The lecture proper; the review starts here.
        case 81:
            midistop();
            Midiplay("midi\\lecture.qvm", 1);
            centred(kV1);
            Message(0, 39, 0);
            Step = 82;
            return;

        // Gift and bonus copy.
        case 289:
            Item.visible = false;
            Item.Touch();
            if (!full) {
                Step = 417;
                return;
            }
            midistop();
            Midiplay("midi\\gift.qvm", 1);
            Message(0, 143, 0);
            return;
        case 294: {
            const int waiting = Step;
            kwtt();
            if (Step != waiting) {
                Message(0, 217, 0);
                Step = 500;
            }
            return;
        }
        case 500:
            // The first failure is the one the player reads; Enter runs all 33 again, for a
            // medium that may have been replaced.
            for (const auto& [source, destination] : BonusList()) {
                おまけファイルコピー(source, destination);
                if (Step == 505) return;
            }
            return;
        case 501: Step = 295; return;
        case 295:
            centred(kV2);
            Message(0, 146, 0);
            Step = 296;
            return;
        case 505: kwtt(); return;
        case 506:
            Message(0, 168, 1);
            KeyAnswer = -1;
            KeyState = 0;
            Step = 507;
            return;
        case 507: kwtt(); return;
        case 508:
            if (KeyAnswer == 1) {
                Message(0, 217, 0);
                Step = 500;
            } else if (KeyAnswer == 2) {
                Message(0, 216, 0);
                Step = 328;
            } else {
                Soundpl(kBuzzer);
                KeyState = 0;
                Step = 507;
            }
            return;
        case 332: Step = 342; return;

        // Epilogue.
        case 343:
            midistop();
            Midiplay(kMusicWoman, 1);
            pair(kV5, kIntruder, kIntruderMask);
            Soundpl(kFootsteps);
            Message(0, 170, 0);
            return;
        case 358: Step = 427; return;
        case 360: Step = 433; return;
        case 364: Step = 439; return;
        case 409:
            midistop();
            Midiplay(kMusicGambler, 1);
            centred(kV10);
            Soundpl(kWarp);
            Message(0, 203, 0);
            return;
        case 415:
            midistop();
            Midiplay("midi\\fin.qvm", 0);
            Message(0, 206, 1);
            Step = 416;
            return;

        // Ending: a key or the end of the final music.
        case 416:
            if (KeyState != 0 || !BgmOpen) {
                midistop();
                Step = 417;
            }
            return;
        case 417: メッセージウインドゥ消去(); return;
        case 418: 画面エフェクト処理(); return;
        case 419:
            総合(0);
            if (ReviewMode == 0 && ClearFlag == 0) {
                ClearFlag = 1;
                設定ファイル書き込み();
                evttr2(1);
            } else {
                evttr2(2);
            }
            return;

        // Review refused.
        case 420:
            centred(kV2);
            Message(0, 218, 0);
            Step = 421;
            return;
        case 421: kwtt(); return;
        case 422: Message(0, 219, 0); return;
        case 423: kwtt(); return;
        case 424: メッセージウインドゥ消去(); return;
        case 425: 画面エフェクト処理(); return;
        case 426:
            総合(0);
            evttr2(2);
            return;
        default: break;
    }

    for (const Detour& d : kDetours) {
        switch (Step - d.first) {
            case 0: kwtt(); return;
            case 1: メッセージウインドゥ消去(); return;
            case 2: 画面エフェクト処理(); return;
            case 3:
                grpl(d.background);
                画面エフェクト初期(1);
                Step = d.first + 4;
                return;
            case 4: 画面エフェクト処理(); return;
            case 5:
                メッセージウインドゥ出現();
                Step = d.back;
                return;
            default: break;
        }
    }

    // Plain steps: an odd step prints line (Step - 3) / 2, the even step after it waits for a key.
    // Lines 165..169 belong to the bonus copy, so steps 333..341 do not exist.
    const bool body = (Step >= 4 && Step <= 331) || (Step >= 342 && Step <= 414);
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
    Message(0, line, 0);
}
