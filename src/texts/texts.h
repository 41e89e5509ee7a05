// Every text the program draws with its bitmap font, as plain data.
// The game copies these into its tables at start-up; the content generator reads
// them to know which characters the font sheet must hold.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace texts {

// One filled cell of the scenario table: MessageTable(line, id).
struct ScenarioLine {
    int id;
    int line;
    const char* text;  // UTF-8, with the renderer's markup
};
extern const ScenarioLine kScenarioLines[];
extern const std::size_t kScenarioLineCount;

// One call of the staff-roll builder: the text and its layout code.
struct CreditLine {
    const char* text;
    int code;
};
extern const CreditLine kCreditLines[];
extern const std::size_t kCreditLineCount;

// Settings pages: options and prompts.
extern const char* const kSpeedOptions;
extern const char* const kSpeedPrompt;
extern const char* const kFontOptions;
extern const char* const kFontPrompt;

// The game menu, its settings and questions, the resume question, the skip and auto marks.
constexpr int kGameMenuItemCount = 5, kSettingItemCount = 7;
extern const char* const kGameMenuItems[kGameMenuItemCount];
extern const char* const kSettingItems[kSettingItemCount];
extern const char* const kOn;
extern const char* const kOff;
extern const char* const kSkipRead;
extern const char* const kSkipAll;
extern const char* const kAskTitle;
extern const char* const kAskQuit;
extern const char* const kYes;
extern const char* const kNo;
extern const char* const kResumeOptions;
extern const char* const kSkipMark;
extern const char* const kAutoMark;
extern const char* const kDigits;
std::vector<std::string> ComfortTexts();

// The bonus copy names where the pictures go. In lines 145 and 146 of the scenario table and
// in the question below, "％" stands for the kind of place and "＊" for its name, which has a
// row of its own.
extern const char* const kCopyQuestionNoMedium;  // line 145 when the pictures folder stands in for a medium
extern const char* const kPlaceMedium;
extern const char* const kPlaceFolder;
extern const char* const kElision;  // stands for the start of a name that was too long
constexpr int kPlaceCells = 22;     // a name's row

// Every text above, for the font sheet and the coverage test.
std::vector<std::string> AllProgramTexts();

}  // namespace texts
