#include "app/script.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <string_view>

#include "game/form1.h"
#include "game/game_state.h"
#include "app/inputs.h"
#include "app/play_loop.h"
#include "game/timers.h"
#include "platform/window/compose.h"
#include "platform/files/errors.h"
#include "platform/window/window.h"

namespace {

int KeyCode(const std::string& k) {
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f' && k.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::stoi(k.substr(1));
        if (n >= 1 && n <= 12) return plat::kVkF1 + n - 1;
    }
    static const std::pair<const char*, int> names[] = {
        {"enter", plat::kVkEnter}, {"up", plat::kVkUp},       {"down", plat::kVkDown}, {"left", plat::kVkLeft},
        {"right", plat::kVkRight}, {"shift", plat::kVkShift}, {"other", plat::kVkA},
    };
    for (const auto& [name, code] : names)
        if (k == name) return code;
    return -1;
}

struct SyntaxError {
    std::string what;
};

// A whole decimal integer, nothing before or after it.
bool IsInt(const std::string& s, long long* v) {
    try {
        size_t used = 0;
        *v = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

int Number(const std::string& s) {
    long long v = 0;
    if (IsInt(s, &v) && v >= INT_MIN && v <= INT_MAX) return int(v);
    throw SyntaxError{"not a number: " + s};
}

int Key(const std::string& s, bool* alt = nullptr) {
    if (alt) *alt = s == "alt+enter";
    const int k = s == "alt+enter" && alt ? int(plat::kVkEnter) : KeyCode(s);
    if (k < 0) throw SyntaxError{"unknown key " + s};
    return k;
}

int PadButtonCode(const std::string& s) {
    using plat::PadButton;
    static const std::pair<const char*, PadButton> names[] = {
        {"a", PadButton::kA},       {"b", PadButton::kB},       {"start", PadButton::kStart}, {"up", PadButton::kUp},
        {"down", PadButton::kDown}, {"left", PadButton::kLeft}, {"right", PadButton::kRight},
    };
    for (const auto& [name, button] : names)
        if (s == name) return int(button);
    throw SyntaxError{"unknown gamepad button " + s};
}

bool IsVariable(const std::string& name) {
    const auto& names = StateVariableNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::pair<std::string, std::string>> Conditions(const std::string& s) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    while (i <= s.size()) {
        size_t j = s.find(',', i);
        if (j == std::string::npos) j = s.size();
        const std::string part = s.substr(i, j - i);
        const size_t eq = part.find('=');
        if (eq == std::string::npos || eq == 0) throw SyntaxError{"bad condition: " + part};
        if (!IsVariable(part.substr(0, eq))) throw SyntaxError{"unknown variable: " + part.substr(0, eq)};
        out.emplace_back(part.substr(0, eq), part.substr(eq + 1));
        i = j + 1;
    }
    return out;
}

ScriptCommand Command(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    ScriptCommand cmd;
    if (c == "key" && w.size() == 2) {
        cmd.kind = ScriptCommand::kKey;
        cmd.key = Key(w[1], &cmd.alt);
    } else if (c == "release" && w.size() == 1) {
        cmd.kind = ScriptCommand::kRelease;
    } else if (c == "tick" && w.size() <= 2) {
        cmd.kind = ScriptCommand::kTick;
        cmd.count = w.size() == 2 ? Number(w[1]) : 1;
    } else if (c == "press" && w.size() == 2) {
        cmd.kind = ScriptCommand::kPress;
        cmd.key = Key(w[1], &cmd.alt);
    } else if (c == "click" && (w.size() == 3 || (w.size() == 4 && (w[3] == "left" || w[3] == "right")))) {
        cmd.kind = ScriptCommand::kClick;
        cmd.x = Number(w[1]);
        cmd.y = Number(w[2]);
        cmd.right = w.size() == 4 && w[3] == "right";
    } else if (c == "wheel" && w.size() == 2) {
        cmd.kind = ScriptCommand::kWheel;
        cmd.count = Number(w[1]);
        if (cmd.count == 0 || cmd.count < -1000 || cmd.count > 1000) throw SyntaxError{"wheel takes 1 to 1000 notches, or -1 to -1000"};
    } else if (c == "pad" && w.size() == 2) {
        cmd.kind = ScriptCommand::kPad;
        cmd.button = PadButtonCode(w[1]);
    } else if (c == "resize" && w.size() == 3) {
        cmd.kind = ScriptCommand::kResize;
        cmd.x = Number(w[1]);
        cmd.y = Number(w[2]);
        if (cmd.x < 1 || cmd.y < 1 || cmd.x > 16384 || cmd.y > 16384) throw SyntaxError{"resize takes a size from 1 to 16384"};
    } else if (c == "hold" && (w.size() == 2 || (w.size() == 4 && w[2] == "every"))) {
        cmd.kind = ScriptCommand::kHold;
        cmd.key = Key(w[1]);
        cmd.every = w.size() == 4 ? Number(w[3]) : 50;
        if (cmd.every <= 0) throw SyntaxError{"hold needs a positive interval"};
    } else if (c == "until" && (w.size() == 2 || (w.size() == 4 && w[2] == "max"))) {
        cmd.kind = ScriptCommand::kUntil;
        cmd.conditions = Conditions(w[1]);
        cmd.count = w.size() == 4 ? Number(w[3]) : 100000;
    } else if (c == "expect" && w.size() == 2) {
        cmd.kind = ScriptCommand::kExpect;
        cmd.conditions = Conditions(w[1]);
    } else if (c == "shot" && w.size() == 2) {
        cmd.kind = ScriptCommand::kShot;
        cmd.file = w[1];
    } else if (c == "state" && w.size() == 2) {
        cmd.kind = ScriptCommand::kState;
        cmd.file = w[1];
    } else {
        throw SyntaxError{"unknown command: " + c};
    }
    return cmd;
}

}  // namespace

Script ParseScript(std::string_view text) {
    Script script;
    int line_no = 0;
    std::vector<std::string> w;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_no;
        if (line.size() > kMaxScriptLine) {
            script.error_line = line_no;
            script.error = "script line " + std::to_string(line_no) + ": longer than " + std::to_string(kMaxScriptLine) +
                           " bytes";
            break;
        }
        line = line.substr(0, line.find('#'));
        w.clear();
        static constexpr std::string_view kSpace = " \t\n\v\f\r";
        for (size_t i = line.find_first_not_of(kSpace); i != std::string_view::npos; i = line.find_first_not_of(kSpace, i)) {
            const size_t j = std::min(line.find_first_of(kSpace, i), line.size());
            w.emplace_back(line.substr(i, j - i));
            i = j;
        }
        if (w.empty()) continue;
        try {
            ScriptCommand c = Command(w);
            c.line = line_no;
            // A run of ticks is one command, so a script of nothing else costs next to nothing.
            if (ScriptCommand* last = script.commands.empty() ? nullptr : &script.commands.back();
                last && last->kind == ScriptCommand::kTick && c.kind == ScriptCommand::kTick && last->count >= 0 &&
                c.count >= 0 && last->count <= LONG_MAX - c.count)
                last->count += c.count;
            else
                script.commands.push_back(std::move(c));
        } catch (const SyntaxError& e) {
            script.error_line = line_no;
            script.error = "script line " + std::to_string(line_no) + ": " + e.what;
            break;
        }
    }
    return script;
}

struct ScriptDriver::Window {
    Window(Form1& f, plat::VirtualClock& clock)
        : null(clock, kWindowW, kWindowH), actions(null, volume, nullptr), inputs(f, clock) {}
    plat::NullWindow null;
    Volume volume;
    WindowActions actions;
    InputRouter inputs;
};

// The watch at its own 1 ms interval: on the virtual clock it costs nothing, and replays stay
// exact to the millisecond.
constexpr int kWatchFloorMs = 1;

ScriptDriver::ScriptDriver(Form1& f, plat::VirtualClock& clock)
    : f_(f), clock_(clock), window_(std::make_unique<Window>(f, clock)) {}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::Key(bool down, int vk, bool alt, bool repeat) {
    const WindowAction a = window_->inputs.Key(down, vk, alt, repeat);
    window_->actions.Do(a, [this] { return PlayerPicture(f_); });
}

void ScriptDriver::Tick() {
    const int64_t at = f_.total.next_due;
    // Everything due before the tick happens first: the watch timer and held keys.
    for (;;) {
        int64_t next = at;
        bool midi = f_.midiw.enabled && f_.midiw.next_due < next;
        if (midi) next = f_.midiw.next_due;
        bool key = holding_ && hold_next_ <= next;
        if (key) next = hold_next_, midi = false;
        if (!midi && !key) break;
        clock_.Set(std::max(clock_.NowMs(), next));
        if (key) {
            Key(true, hold_vk_, false, true);
            hold_next_ += hold_every_;
        } else {
            FireDueTimers(f_, clock_, kWatchFloorMs);
        }
    }
    clock_.Set(std::max(clock_.NowMs(), at));
    // After the game has stopped its timers, a tick still moves the clock on.
    if (!FireDueTimers(f_, clock_, kWatchFloorMs).tick) f_.total.Fired(clock_.NowMs());
    window_->inputs.AfterTick();
}

void ScriptDriver::Run(const Script& script) {
    for (const ScriptCommand& c : script.commands) {
        try {
            Execute(c);
        } catch (ScriptError& e) {
            e.message = "script line " + std::to_string(c.line) + ": " + e.message;
            throw;
        }
    }
    if (script.error_line) throw ScriptError{2, script.error};
}

void ScriptDriver::Execute(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::kKey:
            Key(true, c.key, c.alt);
            down_.emplace_back(c.key, c.alt);
            break;
        case ScriptCommand::kRelease:
            holding_ = false;
            // Every key still down goes up; a window key's release is the window's own.
            if (down_.empty()) f_.Form_KeyUp(plat::kVkNone, 0);
            for (const auto& [vk, alt] : down_) Key(false, vk, alt);
            down_.clear();
            break;
        case ScriptCommand::kTick:
            for (long i = 0; i < c.count; ++i) Tick();
            break;
        case ScriptCommand::kPress:
            Key(true, c.key, c.alt);
            Tick();
            Key(false, c.key, c.alt);
            break;
        case ScriptCommand::kClick: {
            const auto b = c.right ? plat::MouseButton::kRight : plat::MouseButton::kLeft;
            window_->inputs.Pointer(c.x, c.y);
            window_->inputs.Button(true, b, c.x, c.y);
            Tick();
            window_->inputs.Button(false, b, c.x, c.y);
            break;
        }
        case ScriptCommand::kWheel:
            for (long i = 0; i < std::labs(c.count); ++i) {
                window_->inputs.Wheel(c.count > 0 ? 1 : -1);
                Tick();
            }
            break;
        case ScriptCommand::kPad:
            window_->inputs.Pad(true, plat::PadButton(c.button));
            Tick();
            window_->inputs.Pad(false, plat::PadButton(c.button));
            break;
        case ScriptCommand::kResize: window_->null.Resize(c.x, c.y); break;
        case ScriptCommand::kHold:
            hold_every_ = c.every;
            holding_ = true;
            hold_vk_ = c.key;
            Key(true, c.key, false);
            down_.emplace_back(c.key, false);
            hold_next_ = clock_.NowMs() + hold_every_;
            break;
        case ScriptCommand::kUntil: {
            long n = 0;
            std::string diff;
            while (!Holds(c.conditions, &diff)) {
                if (n++ >= c.count) throw ScriptError{1, "after " + std::to_string(c.count) + " ticks " + diff};
                Tick();
            }
            break;
        }
        case ScriptCommand::kExpect: {
            std::string diff;
            if (!Holds(c.conditions, &diff)) throw ScriptError{1, diff};
            break;
        }
        case ScriptCommand::kShot:
            try {
                plat::SavePng(plat::Compose(f_.window, f_.PanelsInZOrder()), c.file);
            } catch (const plat::PlatformError& e) {
                throw ScriptError{3, e.what()};
            }
            break;
        case ScriptCommand::kState: {
            std::ofstream out(c.file);
            out << StateJson(f_);
            out.close();  // a full disk may only show when the buffer goes out
            if (!out) throw ScriptError{3, "cannot write " + c.file};
            break;
        }
    }
}

bool ScriptDriver::Holds(const std::vector<std::pair<std::string, std::string>>& conds, std::string* diff) const {
    for (const auto& [name, want] : conds) {
        std::string got;
        StateValue(f_, name, &got);
        long long a, b;
        bool same = (IsInt(got, &a) && IsInt(want, &b)) ? a == b : got == want;
        if (!same) {
            *diff = name + " is " + got + ", expected " + want;
            return false;
        }
    }
    return true;
}
