// The headless script reader: what a script costs does not grow with a run of ticks.
#include <gtest/gtest.h>

#include <string>

#include "app/script.h"

TEST(ScriptReader, ARunOfTicksIsOneCommandWhateverItsLength) {
    std::string text;
    while (text.size() + 5 <= kMaxScriptBytes) text += "tick\n";
    const size_t lines = text.size() / 5;
    text += "press enter\ntick 3\n# a note\n\ntick\ntick -2\ntick\n";
    const Script s = ParseScript(text);
    ASSERT_EQ(s.error_line, 0) << s.error;
    struct Want {
        ScriptCommand::Kind kind;
        long count;
        size_t line;
    } want[] = {
        {ScriptCommand::kTick, long(lines), 1},
        {ScriptCommand::kPress, 1, lines + 1},
        {ScriptCommand::kTick, 4, lines + 2},  // a note and a blank line do not part two runs
        {ScriptCommand::kTick, -2, lines + 6},  // a count that runs nothing stays as it is
        {ScriptCommand::kTick, 1, lines + 7},
    };
    ASSERT_EQ(s.commands.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(s.commands[i].kind, want[i].kind) << i;
        EXPECT_EQ(s.commands[i].count, want[i].count) << i;
        EXPECT_EQ(size_t(s.commands[i].line), want[i].line) << i;
    }
}

TEST(ScriptReader, LinesAreSplitAsBeforeAndTheFirstErrorStops) {
    const Script s = ParseScript("key\tenter\r\n  release  \nhold up every 0\ntick\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::kKey);
    EXPECT_EQ(s.commands[1].kind, ScriptCommand::kRelease);
    EXPECT_EQ(s.error_line, 3);
    EXPECT_EQ(s.error, "script line 3: hold needs a positive interval");
    const Script too_long = ParseScript("tick\n" + std::string(kMaxScriptLine + 1, ' ') + "\n");
    EXPECT_EQ(too_long.error_line, 2);
}
