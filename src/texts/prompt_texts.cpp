/*
 * Holds the texts for the speed and font setup screens and for the bonus copy's question and place
 * words. AllProgramTexts joins these with the scenario lines, the staff-roll lines and
 * ComfortTexts, so that the font sheet and the coverage test see every character the program can
 * draw.
 */
#include "texts/texts.h"

namespace texts {

const char* const kSpeedOptions = "１６７ＭＨｚ～５００ＭＨｚ#５００ＭＨｚ～１．５ＧＨｚ#１．５ＧＨｚ～";
const char* const kSpeedPrompt =
    "ゲームの前の設定を行います。#あなたのマシンのCPUの速度に応じて#↑↓キーで選択肢を選んで#エンターキーを押してください。";
const char* const kFontOptions = "ポルタン・Sフォント#システム・ゴシック#システム・明朝体";
const char* const kFontPrompt = "お好みのフォントを↑↓キーで選んで、#エンターキーを押してください。";

// "Ｃ" and the character after it are markup, not glyphs; the font coverage test skips both.
const char* const kCopyQuestionNoMedium =
    "ヴェサリ：絵はこの％に写そう。#Ｃ5＊Ｃ7#メディアに写すなら、差し込んでから#Ｃ6エンターＣ7キーを押してくれたまえ。";
const char* const kPlaceMedium = "メディア";
const char* const kPlaceFolder = "フォルダー";
const char* const kElision = "…";

std::vector<std::string> AllProgramTexts() {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < kScenarioLineCount; ++i) all.emplace_back(kScenarioLines[i].text);
    for (std::size_t i = 0; i < kCreditLineCount; ++i) all.emplace_back(kCreditLines[i].text);
    for (const char* t : {kSpeedOptions, kSpeedPrompt, kFontOptions, kFontPrompt, kCopyQuestionNoMedium, kPlaceMedium,
                          kPlaceFolder, kElision})
        all.emplace_back(t);
    // The result is a plain vector, so a text that appears in two sources appears twice.
    for (const std::string& t : ComfortTexts()) all.push_back(t);
    return all;
}

}  // namespace texts
