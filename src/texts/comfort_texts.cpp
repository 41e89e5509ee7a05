/*
 * Defines the strings for the in-game menu, its settings page, its yes/no questions, the resume
 * choice and the skip and auto marks. ComfortTexts gathers them into one list in a fixed order:
 * the menu items, then the setting items, then each single string.
 */
#include "texts/texts.h"

namespace texts {

const char* const kGameMenuItems[kGameMenuItemCount] = {"続ける", "履歴", "設定", "タイトルへ戻る", "終了"};
const char* const kSettingItems[kSettingItemCount] = {"音楽の音量", "効果音の音量", "消音",  "全画面",
                                                      "オートの速さ", "スキップ",     "戻る"};
const char* const kOn = "オン";
const char* const kOff = "オフ";
const char* const kSkipRead = "既読のみ";
const char* const kSkipAll = "すべて";
const char* const kAskTitle = "タイトルへ戻りますか？";
const char* const kAskQuit = "終了しますか？";
const char* const kYes = "はい";
const char* const kNo = "いいえ";
// The "#" splits the text into rows, so each choice stands on a row of its own, as in the other
// option strings.
const char* const kResumeOptions = "続きから#最初から";
const char* const kSkipMark = "SKIP";
const char* const kAutoMark = "AUTO";
const char* const kDigits = "0123456789";

std::vector<std::string> ComfortTexts() {
    // The declared counts bound the pointer ranges, so every array entry becomes one std::string
    // and no entry is skipped.
    std::vector<std::string> all(kGameMenuItems, kGameMenuItems + kGameMenuItemCount);
    all.insert(all.end(), kSettingItems, kSettingItems + kSettingItemCount);
    for (const char* t : {kOn, kOff, kSkipRead, kSkipAll, kAskTitle, kAskQuit, kYes, kNo, kResumeOptions, kSkipMark,
                          kAutoMark, kDigits})
        all.emplace_back(t);
    return all;
}

}  // namespace texts
