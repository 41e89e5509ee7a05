/*
 * Turns a script's text into ScriptCommand values and plays them on a Form1 through a PlayLoop
 * that runs on a null window and a virtual clock. ParseScript splits each line into words and
 * passes them to Command, which checks the word count and the arguments; reading stops at the
 * first syntax error, and the commands before it are kept. PlayScript builds a Player and makes it
 * the loop's listener. Each time the loop is quiet, the Player starts the next command, which may
 * queue window events, check state or write a file. The command then says whether the script goes
 * on at once, after its events are handled, or after the next tick.
 */
#include "app/script.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <string_view>

#include "game/form1.h"
#include "game/game_state.h"
#include "app/inputs.h"
#include "app/play_loop.h"
#include "platform/window/compose.h"
#include "platform/files/errors.h"
#include "platform/window/window.h"

namespace {

// Returns the virtual-key code for a lower-case key name, or -1 if the name is not known; Key
// turns -1 into a syntax error.
int KeyCode(const std::string& k) {
    // Function keys are "f" and then one or two digits. For example "f5" gives kVkF1 + 4. "f0" and
    // "f13" fail the range check and then match nothing in the table below, and "f123" is too long
    // to be tried here at all.
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f' && k.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::stoi(k.substr(1));
        if (n >= 1 && n <= 12) return plat::kVkF1 + n - 1;
    }
    static const std::pair<const char*, int> names[] = {
        {"enter", plat::kVkEnter}, {"up", plat::kVkUp},       {"down", plat::kVkDown}, {"left", plat::kVkLeft},
        {"right", plat::kVkRight}, {"shift", plat::kVkShift}, {"other", plat::kVkOther},
        {"escape", plat::kVkEscape}, {"ctrl", plat::kVkCtrl}, {"tab", plat::kVkTab}, {"pageup", plat::kVkPageUp},
        {"pagedown", plat::kVkPageDown}, {"a", plat::kVkA}, {"h", plat::kVkH},
    };
    for (const auto& [name, code] : names)
        if (k == name) return code;
    return -1;
}

// Thrown by the parsing helpers and caught only in ParseScript, where its text becomes the
// script's error.
struct SyntaxError {
    std::string what;
};

// A whole decimal integer, nothing before or after it.
bool IsInt(const std::string& s, long long* v) {
    // std::stoll throws on text that is not a number and on values outside long long, and both
    // land in the catch. "12x" stops after 2 of its 3 characters, so it is refused. A leading sign
    // such as "+5" is accepted.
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
    // Anything that parses but falls outside int is reported just like text that is not a number.
    if (IsInt(s, &v) && v >= INT_MIN && v <= INT_MAX) return int(v);
    throw SyntaxError{"not a number: " + s};
}

int Key(const std::string& s, bool* alt = nullptr) {
    // "alt+enter" is recognised only when the caller asks for Alt. hold passes no pointer, so
    // "hold alt+enter" reaches KeyCode and fails as an unknown key.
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

// Splits "name=value,name=value" into pairs; for example "a=1,b=x" gives (a,1) and (b,x). A value
// may be empty, but a name must be non-empty and must be one of StateVariableNames.
std::vector<std::pair<std::string, std::string>> Conditions(const std::string& s) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    // The loop runs while i <= size, so the text after the last comma is also read. A trailing
    // comma therefore gives an empty part, which fails as a bad condition.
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

// A command name with the wrong number of words falls through to the final else, so it is reported
// as an unknown command rather than as bad arguments.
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
        // A bare "tick" means one tick. A number of zero or below is accepted here, and Player
        // then goes on without waiting.
        cmd.count = w.size() == 2 ? Number(w[1]) : 1;
    } else if (c == "press" && w.size() == 2) {
        cmd.kind = ScriptCommand::kPress;
        cmd.key = Key(w[1], &cmd.alt);
    } else if (c == "click" &&
               (w.size() == 3 || (w.size() == 4 && (w[3] == "left" || w[3] == "right" || w[3] == "middle")))) {
        cmd.kind = ScriptCommand::kClick;
        cmd.x = Number(w[1]);
        cmd.y = Number(w[2]);
        cmd.right = w.size() == 4 && w[3] == "right";
        cmd.middle = w.size() == 4 && w[3] == "middle";
    } else if (c == "wheel" && w.size() == 2) {
        cmd.kind = ScriptCommand::kWheel;
        cmd.count = Number(w[1]);
        // The sign gives the direction and the size gives how many notches, each turned on its own
        // tick.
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
        // Without "every N" the interval is 50 ms, and any interval must be at least 1.
        cmd.every = w.size() == 4 ? Number(w[3]) : 50;
        if (cmd.every <= 0) throw SyntaxError{"hold needs a positive interval"};
    } else if (c == "until" && (w.size() == 2 || (w.size() == 4 && w[2] == "max"))) {
        cmd.kind = ScriptCommand::kUntil;
        cmd.conditions = Conditions(w[1]);
        // Without "max N" an until waits at most 100000 ticks before it fails.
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

// Lines are counted from 1 and include blank and comment lines, so error_line and each command's
// line match the line numbers of the text.
Script ParseScript(std::string_view text) {
    Script script;
    int line_no = 0;
    std::vector<std::string> w;
    for (size_t at = 0; at < text.size();) {
        // The last line may end without a newline. Then end is text.size(), and at moves past the
        // end, which finishes the loop.
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++line_no;
        // The length limit is checked on the raw line, before the comment is cut off, so a long
        // comment also fails.
        if (line.size() > kMaxScriptLine) {
            script.error_line = line_no;
            script.error = "script line " + std::to_string(line_no) + ": longer than " + std::to_string(kMaxScriptLine) +
                           " bytes";
            break;
        }
        // A '#' anywhere on the line starts a comment that runs to the end of the line.
        line = line.substr(0, line.find('#'));
        w.clear();
        static constexpr std::string_view kSpace = " \t\n\v\f\r";
        // Words are runs of characters that are not whitespace. A '\r' from a CRLF line ending
        // counts as space, so it never ends up in a word.
        for (size_t i = line.find_first_not_of(kSpace); i != std::string_view::npos; i = line.find_first_not_of(kSpace, i)) {
            const size_t j = std::min(line.find_first_of(kSpace, i), line.size());
            w.emplace_back(line.substr(i, j - i));
            i = j;
        }
        if (w.empty()) continue;
        try {
            ScriptCommand c = Command(w);
            // A merged run keeps the line of its first tick. Counts are merged only when both are
            // non-negative and the sum stays within LONG_MAX; for example, "tick 3" followed by
            // "tick 2" becomes one tick command with a count of 5.
            c.line = line_no;
            // A run of ticks is one command, so a script of nothing else costs next to nothing.
            if (ScriptCommand* last = script.commands.empty() ? nullptr : &script.commands.back();
                last && last->kind == ScriptCommand::kTick && c.kind == ScriptCommand::kTick && last->count >= 0 &&
                c.count >= 0 && last->count <= LONG_MAX - c.count)
                last->count += c.count;
            else
                script.commands.push_back(std::move(c));
        } catch (const SyntaxError& e) {
            // Parsing stops here, and the commands read so far stay in the script so that they can
            // still be played.
            script.error_line = line_no;
            script.error = "script line " + std::to_string(line_no) + ": " + e.what;
            break;
        }
    }
    return script;
}

namespace {

// Builds a default-initialised event in which only the kind is set.
plat::WindowEvent Event(plat::WindowEvent::Kind kind) {
    plat::WindowEvent e;
    e.kind = kind;
    return e;
}

plat::WindowEvent KeyEvent(bool down, int vk, bool alt) {
    plat::WindowEvent e = Event(down ? plat::WindowEvent::kKeyDown : plat::WindowEvent::kKeyUp);
    e.vk = vk;
    e.alt = alt;
    return e;
}

// Right wins if both flags are set, but Command never sets both.
plat::MouseButton ButtonOf(const ScriptCommand& c) {
    return c.right ? plat::MouseButton::kRight : c.middle ? plat::MouseButton::kMiddle : plat::MouseButton::kLeft;
}

// Each condition is compared as two integers when both sides parse as integers, and as text
// otherwise; so "007" matches "7", but "7.0" does not. The first condition that fails is written
// to diff as "name is got, expected want".
bool Holds(const Form1& f, const std::vector<std::pair<std::string, std::string>>& conds, std::string* diff) {
    for (const auto& [name, want] : conds) {
        std::string got;
        StateValue(f, name, &got);
        long long a, b;
        bool same = (IsInt(got, &a) && IsInt(want, &b)) ? a == b : got == want;
        if (!same) {
            *diff = name + " is " + got + ", expected " + want;
            return false;
        }
    }
    return true;
}

// The watch at its own 1 ms interval: on the virtual clock it costs nothing, and replays stay
// exact to the millisecond.
constexpr int kScriptWatchFloorMs = 1;

// The script as the loop's listener: at each quiet moment it goes on with its commands until
// one waits for a tick.
class Player : public LoopListener {
public:
    // The members are built in the order they are declared, and this order matters: null_ and
    // volume_ must exist before actions_ uses them, and actions_ must exist before loop_ takes it.
    Player(Form1& f, plat::VirtualClock& clock, const Script& script)
        : f_(f),
          clock_(clock),
          script_(script),
          null_(clock, kWindowW, kWindowH),
          actions_(null_, volume_, nullptr),
          loop_(f, null_, clock, actions_, kScriptWatchFloorMs, this) {
        null_.shows = false;  // a shot composes its own picture
    }

    void Run() { loop_.Run(); }
    // The command being played.
    const ScriptCommand& current() const { return script_.commands[current_]; }

    // The loop calls this whenever it has nothing pending. Returning true lets the loop run on to
    // handle events or ticks; returning false ends the run, either when the script is finished or
    // after a quit from the game menu.
    bool Quiet() override {
        for (;;) {
            Next n = kGoOn;
            if (waiting_) {
                // While the current command waits for a tick, each quiet call before that tick
                // only lets the loop keep running.
                if (loop_.ticks() < tick_wanted_) return true;
                waiting_ = false;
                n = AfterTick(current());
            } else {
                // 終了 in the game menu ends the run as closing the window does.
                if (f_.QuitRequested) {
                    f_.Form_Unload();
                    return false;
                }
                // After the last command the run ends, even if keys are still held down.
                if (next_ == script_.commands.size()) return false;
                current_ = next_++;
                n = Start(current());
            }
            // For example, if ticks() is 40 now, tick_wanted_ becomes 41, and AfterTick runs once
            // the loop has counted tick 41. The run fails with status 1 if the frame timer is off,
            // because then that tick would never come.
            if (n == kAfterTick) {
                if (!f_.total.enabled) throw ScriptError{1, "the frame timer has stopped"};
                waiting_ = true;
                tick_wanted_ = loop_.ticks() + 1;
            }
            // For kAfterEvents, waiting_ stays false, so the next quiet call (which comes once the
            // queued events are handled) starts the next command.
            if (n != kGoOn) return true;
        }
    }

private:
    // What a command needs before the script goes on: nothing, the events it queued handled,
    // or the next tick (after which it may go on itself).
    enum Next { kGoOn, kAfterEvents, kAfterTick };

    // Each event is stamped with the virtual clock's current time.
    void Queue(const plat::WindowEvent& ev) { null_.Queue(clock_.NowMs(), ev); }

    Next Start(const ScriptCommand& c) {
        using E = plat::WindowEvent;
        switch (c.kind) {
            case ScriptCommand::kKey:
                Queue(KeyEvent(true, c.key, c.alt));
                // The key stays down until a release command; down_ records it so that release can
                // send the matching key-up with the same Alt flag.
                down_.emplace_back(c.key, c.alt);
                return kAfterEvents;
            case ScriptCommand::kRelease:
                null_.LetGo();
                // Every key still down goes up; a window key's release is the window's own.
                if (down_.empty()) Queue(KeyEvent(false, plat::kVkNone, false));
                for (const auto& [vk, alt] : down_) Queue(KeyEvent(false, vk, alt));
                down_.clear();
                return kAfterEvents;
            case ScriptCommand::kTick:
                // For example, "tick 3" sets left_ to 3 and waits. AfterTick counts it down to 2,
                // 1 and then 0, so the script goes on after exactly three ticks.
                left_ = c.count;
                return left_ > 0 ? kAfterTick : kGoOn;
            // A press is a key-down now and the key-up after one tick, so the game sees the key
            // held through exactly one tick.
            case ScriptCommand::kPress: Queue(KeyEvent(true, c.key, c.alt)); return kAfterTick;
            case ScriptCommand::kClick: {
                E e = Event(E::kPointer);
                // The pointer is moved to the point before the button goes down, and the button
                // comes up at the same point one tick later.
                e.x = c.x, e.y = c.y;
                Queue(e);
                e.kind = E::kButtonDown;
                e.button = ButtonOf(c);
                Queue(e);
                return kAfterTick;
            }
            case ScriptCommand::kWheel:
                // For example, "wheel -3" sets left_ to 3 and turns the wheel one notch down on
                // each of three ticks.
                left_ = std::labs(c.count);
                return TurnWheel(c);
            case ScriptCommand::kPad: {
                E e = Event(E::kPadDown);
                e.pad = plat::PadButton(c.button);
                Queue(e);
                return kAfterTick;
            }
            // The resize takes effect at once, with no wait for events or a tick.
            case ScriptCommand::kResize: null_.Resize(c.x, c.y); return kGoOn;
            case ScriptCommand::kHold:
                Queue(KeyEvent(true, c.key, false));
                // The key-down goes out now and is recorded in down_, so a later release lets it
                // go.
                null_.Hold(c.key, c.every);
                down_.emplace_back(c.key, false);
                return kAfterEvents;
            // left_ starts at the command's max and limits how many ticks Until may wait.
            case ScriptCommand::kUntil: left_ = c.count; return Until(c);
            case ScriptCommand::kExpect: {
                std::string diff;
                // A failed expect stops the run with status 1, and the message says which value
                // differed.
                if (!Holds(f_, c.conditions, &diff)) throw ScriptError{1, diff};
                return kGoOn;
            }
            case ScriptCommand::kShot:
                try {
                    plat::SavePng(PlayerPicture(f_), c.file);
                } catch (const plat::PlatformError& e) {
                    throw ScriptError{3, e.what()};
                }
                return kGoOn;
            case ScriptCommand::kState: {
                // The file is truncated or created each time. A file that cannot be opened or
                // written ends the run with status 3.
                std::ofstream out(c.file);
                out << StateJson(f_);
                out.close();  // a full disk may only show when the buffer goes out
                if (!out) throw ScriptError{3, "cannot write " + c.file};
                return kGoOn;
            }
        }
        return kGoOn;
    }

    // The same command after the tick it waited for.
    Next AfterTick(const ScriptCommand& c) {
        using E = plat::WindowEvent;
        switch (c.kind) {
            // Runs after each tick the command waited for, and asks for another tick until left_
            // reaches 0.
            case ScriptCommand::kTick: return --left_ > 0 ? kAfterTick : kGoOn;
            case ScriptCommand::kPress: Queue(KeyEvent(false, c.key, c.alt)); return kAfterEvents;
            case ScriptCommand::kClick: {
                E e = Event(E::kButtonUp);
                e.x = c.x, e.y = c.y;
                e.button = ButtonOf(c);
                Queue(e);
                return kAfterEvents;
            }
            // One more notch for each tick until all of them have been turned.
            case ScriptCommand::kWheel: return --left_ > 0 ? TurnWheel(c) : kGoOn;
            case ScriptCommand::kPad: {
                E e = Event(E::kPadUp);
                e.pad = plat::PadButton(c.button);
                Queue(e);
                return kAfterEvents;
            }
            // The conditions are checked again after each tick.
            case ScriptCommand::kUntil: return Until(c);
            default: return kGoOn;
        }
    }

    // One notch a tick.
    Next TurnWheel(const ScriptCommand& c) {
        plat::WindowEvent e = Event(plat::WindowEvent::kWheel);
        e.notches = c.count > 0 ? 1 : -1;
        Queue(e);
        return kAfterTick;
    }

    // left_: the ticks it may still wait.
    Next Until(const ScriptCommand& c) {
        std::string diff;
        if (Holds(f_, c.conditions, &diff)) return kGoOn;
        // With max 2, the conditions are checked at the start and after each of two ticks; the
        // third failed check finds left_ at 0 and throws. With max 0, the first failed check
        // throws without any tick.
        if (left_-- <= 0) throw ScriptError{1, "after " + std::to_string(c.count) + " ticks " + diff};
        return kAfterTick;
    }

    Form1& f_;
    plat::VirtualClock& clock_;
    const Script& script_;
    // Owned by the Player and shared with actions_ and loop_, which refer to it.
    plat::NullWindow null_;
    Volume volume_;
    WindowActions actions_;
    PlayLoop loop_;
    size_t next_ = 0, current_ = 0;
    bool waiting_ = false;  // the current command waits for the tick counted tick_wanted_
    int64_t tick_wanted_ = 0;
    long left_ = 0;                           // tick, wheel, until: ticks or notches still to come
    std::vector<std::pair<int, bool>> down_;  // keys down by key or hold: code, with Alt
};

}  // namespace

// The Player is built outside the try, so only errors from the run get a line prefix.
void PlayScript(Form1& f, plat::VirtualClock& clock, const Script& script) {
    Player player(f, clock, script);
    try {
        player.Run();
    } catch (ScriptError& e) {
        // The line is that of the command being played. For a merged run of ticks, it is the line
        // of the run's first tick.
        e.message = "script line " + std::to_string(player.current().line) + ": " + e.message;
        throw;
    }
    // Reached only when every command before the syntax error has run without failing, or when the
    // game quit early. A failed check therefore reports status 1, not 2.
    if (script.error_line) throw ScriptError{2, script.error};
}
