// The headless driver: runs a script of key events, ticks and checks in virtual time.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/form1.h"
#include "app/game_state.h"
#include "app/runner.h"
#include "platform/compose.h"
#include "platform/errors.h"

namespace {

struct ScriptError {
    int status;  // 1 failed check, 2 syntax
    std::string message;
};

int KeyCode(const std::string& k) {
    if (k == "enter") return 13;
    if (k == "up") return 38;
    if (k == "down") return 40;
    if (k == "left") return 37;
    if (k == "right") return 39;
    if (k == "shift") return 16;
    if (k == "other") return 65;
    return -1;
}

class Driver {
public:
    Driver(Form1& f, plat::VirtualClock& clock) : f_(f), clock_(clock) {}

    void Tick() {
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
                f_.Form_KeyDown(hold_vk_, 0);
                hold_next_ += hold_every_;
            } else {
                f_.midiw_Timer();
                f_.midiw.Fired(clock_.NowMs());
            }
        }
        clock_.Set(std::max(clock_.NowMs(), at));
        if (f_.total.enabled) f_.total_Timer();
        f_.total.Fired(clock_.NowMs());
    }

    void Run(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            ++line_no_;
            if (auto h = line.find('#'); h != std::string::npos) line = line.substr(0, h);
            std::istringstream ws(line);
            std::vector<std::string> w;
            for (std::string t; ws >> t;) w.push_back(t);
            if (w.empty()) continue;
            Command(w);
        }
    }

private:
    [[noreturn]] void Syntax(const std::string& what) { throw ScriptError{2, Where() + what}; }
    std::string Where() const { return "script line " + std::to_string(line_no_) + ": "; }

    int Number(const std::string& s) {
        try {
            size_t used = 0;
            int v = std::stoi(s, &used);
            if (used == s.size()) return v;
        } catch (...) {
        }
        Syntax("not a number: " + s);
    }

    void Command(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        if (c == "key" && w.size() == 2) {
            int k = KeyCode(w[1]);
            if (k < 0) Syntax("unknown key " + w[1]);
            f_.Form_KeyDown(k, 0);
        } else if (c == "release" && w.size() == 1) {
            holding_ = false;
            f_.Form_KeyUp(0, 0);
        } else if (c == "tick" && w.size() <= 2) {
            int n = w.size() == 2 ? Number(w[1]) : 1;
            for (int i = 0; i < n; ++i) Tick();
        } else if (c == "press" && w.size() == 2) {
            int k = KeyCode(w[1]);
            if (k < 0) Syntax("unknown key " + w[1]);
            f_.Form_KeyDown(k, 0);
            Tick();
            f_.Form_KeyUp(k, 0);
        } else if (c == "hold" && (w.size() == 2 || (w.size() == 4 && w[2] == "every"))) {
            int k = KeyCode(w[1]);
            if (k < 0) Syntax("unknown key " + w[1]);
            hold_every_ = w.size() == 4 ? Number(w[3]) : 50;
            if (hold_every_ <= 0) Syntax("hold needs a positive interval");
            holding_ = true;
            hold_vk_ = k;
            f_.Form_KeyDown(k, 0);
            hold_next_ = clock_.NowMs() + hold_every_;
        } else if (c == "until" && (w.size() == 2 || (w.size() == 4 && w[2] == "max"))) {
            const auto conds = Conditions(w[1]);
            long max = w.size() == 4 ? Number(w[3]) : 100000;
            long n = 0;
            std::string diff;
            while (!Holds(conds, &diff)) {
                if (n++ >= max) throw ScriptError{1, Where() + "after " + std::to_string(max) + " ticks " + diff};
                Tick();
            }
        } else if (c == "expect" && w.size() == 2) {
            std::string diff;
            if (!Holds(Conditions(w[1]), &diff)) throw ScriptError{1, Where() + diff};
        } else if (c == "shot" && w.size() == 2) {
            plat::SavePng(plat::Compose(f_.window, f_.PanelsInZOrder()), w[1]);
        } else if (c == "state" && w.size() == 2) {
            std::ofstream out(w[1]);
            out << StateJson(f_);
            if (!out) throw ScriptError{2, Where() + "cannot write " + w[1]};
        } else {
            Syntax("unknown command: " + c);
        }
    }

    std::vector<std::pair<std::string, std::string>> Conditions(const std::string& s) {
        std::vector<std::pair<std::string, std::string>> out;
        size_t i = 0;
        while (i <= s.size()) {
            size_t j = s.find(',', i);
            if (j == std::string::npos) j = s.size();
            const std::string part = s.substr(i, j - i);
            const size_t eq = part.find('=');
            if (eq == std::string::npos || eq == 0) Syntax("bad condition: " + part);
            std::string dummy;
            if (!StateValue(f_, part.substr(0, eq), &dummy)) Syntax("unknown variable: " + part.substr(0, eq));
            out.emplace_back(part.substr(0, eq), part.substr(eq + 1));
            i = j + 1;
        }
        return out;
    }

    static bool IsInt(const std::string& s, long long* v) {
        try {
            size_t used = 0;
            *v = std::stoll(s, &used);
            return used == s.size();
        } catch (...) {
            return false;
        }
    }

    bool Holds(const std::vector<std::pair<std::string, std::string>>& conds, std::string* diff) {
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

    Form1& f_;
    plat::VirtualClock& clock_;
    int line_no_ = 0;
    bool holding_ = false;
    int hold_vk_ = 0;
    int hold_every_ = 50;
    int64_t hold_next_ = 0;
};

}  // namespace

int RunHeadless(const RunOptions& o) {
    std::ifstream in(o.script);
    if (!in) {
        std::fprintf(stderr, "vesari: %s: cannot read the script\n", o.script.c_str());
        return 2;
    }
    plat::VirtualClock clock;
    plat::Files files(o.game_dir);
    plat::PathResolver resolve = [&files](const std::string& p) { return files.Resolve(p); };
    auto mci = plat::MakeVirtualMci(resolve, clock);
    auto sound = plat::MakeRecordingSoundPlayer();
    Form1 f(Services{&files, mci.get(), sound.get(), &clock});
    try {
        f.Form_Load();
        f.total.Start(clock.NowMs());
        f.midiw.Start(clock.NowMs());
        f.Form_Paint();
        Driver d(f, clock);
        d.Run(in);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.message.c_str());
        return e.status;
    } catch (const FatalError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.what());
        return 3;
    } catch (const plat::PlatformError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.what());
        return 3;
    } catch (const ImmediateExit& e) {
        return e.status;
    }
    return 0;
}
