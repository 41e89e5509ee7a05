// The script reader on arbitrary text: the commands it accepts are complete, in line
// order, and only a syntax error stops it.
#include <algorithm>

#include "game/game_state.h"
#include "app/script.h"
#include "fuzz_support.h"

int FuzzScript(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Script s = ParseScript(text);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    int last = 0;
    for (const ScriptCommand& c : s.commands) {
        // Line numbers must rise strictly, so no two commands come from one line and none is out
        // of order, and none lies past the last line.
        FUZZ_CHECK(c.line > last && c.line <= lines);
        last = c.line;
        switch (c.kind) {
            case ScriptCommand::kKey:
            case ScriptCommand::kPress: FUZZ_CHECK(c.key > 0); break;
            case ScriptCommand::kHold: FUZZ_CHECK(c.key > 0 && c.every > 0); break;
            case ScriptCommand::kUntil:
            case ScriptCommand::kExpect: {
                FUZZ_CHECK(!c.conditions.empty());
                // Every condition must name a variable StateVariableNames lists.
                const auto& names = StateVariableNames();
                for (const auto& [name, value] : c.conditions)
                    FUZZ_CHECK(std::find(names.begin(), names.end(), name) != names.end());
                break;
            }
            case ScriptCommand::kShot:
            case ScriptCommand::kState: FUZZ_CHECK(!c.file.empty()); break;
            // Kinds not listed are not checked.
            default: break;
        }
    }
    // A nonzero error_line marks where reading stopped: after the last accepted command, with a
    // message starting "script line N: ".
    if (s.error_line) {
        FUZZ_CHECK(s.error_line > last && s.error_line <= lines);
        FUZZ_CHECK(s.error.rfind("script line " + std::to_string(s.error_line) + ": ", 0) == 0);
    }
    return 0;
}

#ifdef VESARI_LIBFUZZER
VESARI_FUZZ_ENTRY(FuzzScript)
#endif
