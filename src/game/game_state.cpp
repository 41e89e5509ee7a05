/*
 * Exposes Form1's state as text by name, for the headless driver. Two tables map names to
 * pointers-to-member, for ints and for surfaces, so most values are read generically; the
 * remaining names are handled one by one in StateValue. StateVariableNames fixes the order of the
 * names, and StateJson follows it to print one flat JSON object, writing integer-looking values
 * bare and all others as strings.
 */
#include "game/game_state.h"

#include <map>

#include "game/form1.h"

namespace {

// Built once on the first call; these are the surfaces whose visible flag is exposed as
// "Visible.<name>".
const std::map<std::string, const plat::Surface Form1::*>& Controls() {
    static const std::map<std::string, const plat::Surface Form1::*> m = {
        {"msgbx", &Form1::msgbx},           {"Msgbx4", &Form1::Msgbx4},         {"ConfigrationS", &Form1::ConfigrationS},
        {"Face1", &Form1::Face1},           {"Item", &Form1::Item},             {"Menu_W", &Form1::Menu_W},
        {"Mode_W1", &Form1::Mode_W1},       {"Mode_W2", &Form1::Mode_W2},       {"Mode_W3", &Form1::Mode_W3},
        {"Mode_W4", &Form1::Mode_W4},       {"Garrary_menu", &Form1::Garrary_menu}, {"Choice1", &Form1::Choice1},
        {"Thumbnail1", &Form1::Thumbnail1}, {"Thumbnail2", &Form1::Thumbnail2}, {"Thumbnail3", &Form1::Thumbnail3},
        {"Thumbnail4", &Form1::Thumbnail4}, {"Thumbnail5", &Form1::Thumbnail5}, {"Thumbnail6", &Form1::Thumbnail6},
        {"Msgbx2", &Form1::Msgbx2},
    };
    return m;
}

// A std::map, so iterating it yields the names in byte order of their keys, which also orders
// StateVariableNames.
const std::map<std::string, int Form1::*>& Ints() {
    static const std::map<std::string, int Form1::*> m = {
        {"FrameMode", &Form1::FrameMode},       {"Step", &Form1::Step},
        {"SceneNo", &Form1::SceneNo},           {"TransitionNo", &Form1::TransitionNo},
        {"SelectKind", &Form1::SelectKind},     {"KeyState", &Form1::KeyState},
        {"KeyAnswer", &Form1::KeyAnswer},       {"MenuCursor", &Form1::MenuCursor},
        {"CollectionRow", &Form1::CollectionRow}, {"CollectionCol", &Form1::CollectionCol},
        {"CollectionExit", &Form1::CollectionExit}, {"SettingPage", &Form1::SettingPage},
        {"SettingCursor", &Form1::SettingCursor}, {"ChoiceCursor", &Form1::ChoiceCursor},
        {"SpeedClass", &Form1::SpeedClass},     {"SpeedReserved", &Form1::SpeedReserved},
        {"ClearFlag", &Form1::ClearFlag},       {"ReviewMode", &Form1::ReviewMode},
        {"FontType", &Form1::FontType},         {"FontOffsetX", &Form1::FontOffsetX},
        {"FontOffsetY", &Form1::FontOffsetY},   {"EffectKind", &Form1::EffectKind},
        {"BgmRepeat", &Form1::BgmRepeat},       {"RollLine", &Form1::RollLine},
        {"AuthorWait", &Form1::AuthorWait},     {"RollScroll", &Form1::RollScroll},
        {"FigureX", &Form1::FigureX},           {"FigureY", &Form1::FigureY},
    };
    return m;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += '\\', out += char(c);
        else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else out += char(c);
    }
    return out + "\"";
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    // An optional leading minus followed by digits only: "-12" and "0" pass, while "", "-", "+3"
    // and "1.5" do not.
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

const std::vector<std::string>& StateVariableNames() {
    // An immediately invoked lambda: the list is built once. It holds the int names
    // alphabetically, then the fixed names, then "Visible." plus each control name alphabetically.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [k, v] : Ints()) n.push_back(k);
        for (const char* k : {"BonusDrive", "BgmOpen", "MessageText", "Interval", "Music", "Sound", "Figure", "Figure2"}) n.push_back(k);
        for (const char* k : {"Overlay", "Skip", "Auto", "Bookmark", "GameMenuPage", "GameMenuCursor", "BacklogScroll"})
            n.push_back(k);
        for (const auto& [k, v] : Controls()) n.push_back("Visible." + k);
        return n;
    }();
    return names;
}

bool StateValue(const Form1& f, const std::string& name, std::string* value) {
    if (auto it = Ints().find(name); it != Ints().end()) {
        *value = std::to_string(f.*(it->second));
        return true;
    }
    // Music reads as empty while BgmOpen is false, Sound is the path of the last recorded sound
    // call (empty if there is none), and Skip is "1" when either Skip or SkipHeld is set.
    if (name == "BonusDrive") *value = f.BonusDrive;
    else if (name == "BgmOpen") *value = f.BgmOpen ? "1" : "0";
    else if (name == "MessageText") *value = f.MessageText;
    else if (name == "Interval") *value = std::to_string(f.total.interval);
    else if (name == "Music") *value = f.BgmOpen ? f.Music : "";
    else if (name == "Figure") *value = f.Figure;
    else if (name == "Figure2") *value = f.Figure2;
    else if (name == "Sound") *value = f.sv.sound->calls().empty() ? "" : f.sv.sound->calls().back().path;
    else if (name == "Overlay") *value = OverlayName(f.Overlay);
    else if (name == "Skip") *value = f.Skip || f.SkipHeld ? "1" : "0";
    else if (name == "Auto") *value = f.Auto ? "1" : "0";
    // The bookmarked page: key waits answered from the scene's start; -1 for none.
    else if (name == "Bookmark") *value = f.Remembered.has_bookmark ? std::to_string(f.Remembered.bookmark.answers.size()) : "-1";
    else if (name == "GameMenuPage") *value = std::to_string(f.GameMenuPage);
    else if (name == "GameMenuCursor") *value = std::to_string(f.GameMenuCursor);
    else if (name == "BacklogScroll") *value = std::to_string(f.BacklogScroll);
    else if (name.rfind("Visible.", 0) == 0) {
        // substr(8) drops the eight-character "Visible." prefix; an unknown control name makes the
        // whole name unknown rather than reading "0".
        auto it = Controls().find(name.substr(8));
        if (it == Controls().end()) return false;
        *value = (f.*(it->second)).visible ? "1" : "0";
    } else
        return false;
    return true;
}

std::string StateJson(const Form1& f) {
    std::string out = "{";
    bool first = true;
    for (const std::string& n : StateVariableNames()) {
        std::string v;
        // The result is ignored because every name StateVariableNames lists is handled by
        // StateValue.
        StateValue(f, n, &v);
        // For example, FrameMode 4 prints "FrameMode": 4, a BgmOpen of "1" also prints bare as 1,
        // and an empty Music prints as "".
        out += (first ? "\n  " : ",\n  ") + JsonString(n) + ": " + (IsNumber(v) ? v : JsonString(v));
        first = false;
    }
    return out + "\n}\n";
}
