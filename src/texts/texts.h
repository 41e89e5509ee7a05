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

// Every text above, for the font sheet and the coverage test.
std::vector<std::string> AllProgramTexts();

}  // namespace texts
