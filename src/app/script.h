// Headless scripts: the reader that turns a script's text into commands, and the driver
// that plays them on a Form1 in virtual time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Form1;
namespace plat {
class VirtualClock;
}

struct ScriptCommand {
    enum Kind { kKey, kRelease, kTick, kPress, kHold, kUntil, kExpect, kShot, kState, kClick, kWheel, kPad, kResize };
    Kind kind = kTick;
    int line = 0;
    int key = 0;       // key, press, hold: the virtual-key code
    bool alt = false;  // key, press: with Alt held
    int x = 0, y = 0;  // click: the point of the picture; resize: the window's size
    bool right = false;  // click: the right button
    bool middle = false;  // click: the middle button
    int button = 0;      // pad: a plat::PadButton
    long count = 1;  // tick: how many; until: the most ticks before it fails
    int every = 50;  // hold: repeat interval in ms
    std::vector<std::pair<std::string, std::string>> conditions;  // until, expect: name, value
    std::string file;                                              // shot, state
};

// A script read up to its first syntax error. The commands before that error are valid and
// run before the error is reported, as a line-by-line reader would do.
struct Script {
    std::vector<ScriptCommand> commands;
    int error_line = 0;  // 0: no syntax error
    std::string error;   // "script line N: what"
};

// Limits of a script: its whole size and a line's length, so a wrong file (a device, a
// picture, a log) is refused instead of filling memory.
constexpr size_t kMaxScriptBytes = 16 << 20;
constexpr size_t kMaxScriptLine = 4096;

Script ParseScript(std::string_view text);

// A failed command: status 1 for a failed check, 2 for a syntax error, 3 for an output
// file that cannot be written.
struct ScriptError {
    int status;
    std::string message;
};

// Plays a script through the loop the window plays: its key, click, wheel and gamepad
// commands become events of a null window, and between ticks it checks and writes what the
// script asks for. Throws ScriptError.
void PlayScript(Form1& f, plat::VirtualClock& clock, const Script& script);
