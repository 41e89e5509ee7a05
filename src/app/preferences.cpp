/*
 * Reads and writes the player's preferences file in a small INI form. LoadPreferences reads the
 * whole file through ReadUserFile, then parses it line by line, looking each key up in kFields for
 * its range and the member it fills. Any bad line throws away the whole file for the defaults,
 * with one warning. PreferencesText writes the sections back in a fixed order, and SavePreferences
 * makes the folder and hands the text to WriteUserFile with syncing on.
 */
#include "app/preferences.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/files/errors.h"
#include "platform/files/user_dirs.h"

namespace {

// One whole-number setting. Each row of kFields sets exactly one of the four member pointers,
// which says whether the value lands in Preferences or its Volume, as an int or as a bool.
struct Field {
    const char* section;
    const char* key;
    int lo, hi;
    int Preferences::*plain;
    int Volume::*volume;
    bool Preferences::*flag;
    bool Volume::*vflag;
};

// Flags take only 0 or 1; a value outside lo..hi marks the file as damaged.
const Field kFields[] = {
    {"window", "x", -100000, 100000, &Preferences::x, nullptr, nullptr, nullptr},
    {"window", "y", -100000, 100000, &Preferences::y, nullptr, nullptr, nullptr},
    {"window", "width", 1, 100000, &Preferences::w, nullptr, nullptr, nullptr},
    {"window", "height", 1, 100000, &Preferences::h, nullptr, nullptr, nullptr},
    {"window", "fullscreen", 0, 1, nullptr, nullptr, &Preferences::fullscreen, nullptr},
    {"volume", "master", 0, 100, nullptr, &Volume::master, nullptr, nullptr},
    {"volume", "music", 0, 100, nullptr, &Volume::music, nullptr, nullptr},
    {"volume", "sound", 0, 100, nullptr, &Volume::sound, nullptr, nullptr},
    {"volume", "mute", 0, 1, nullptr, nullptr, nullptr, &Volume::muted},
    {"play", "auto_speed", 1, 5, &Preferences::auto_speed, nullptr, nullptr, nullptr},
    {"play", "skip_all", 0, 1, nullptr, nullptr, &Preferences::skip_all, nullptr},
};

}  // namespace

std::string PreferencesPath() { return plat::ConfigDir() + "/preferences.ini"; }

std::string UserStatePath(const std::string& game_dir) {
    return plat::ConfigDir() + "/state-" + plat::FolderKey(game_dir) + ".txt";
}

Preferences LoadPreferences(const std::string& path, std::string* warning) {
    Preferences p;
    std::string text;
    try {
        const auto bytes = plat::ReadUserFile(path, plat::kMaxUserFileBytes);
        text.assign(bytes.begin(), bytes.end());
    } catch (const plat::PlatformError& e) {
        // A missing file gives the defaults with no warning and keep_file false, so a later save
        // may create it.
        if (e.number() == plat::kFileNotFound) return p;
        // Not a file of ours (a link, a pipe, a folder, a giant): left as it is, also at the end.
        *warning = std::string(e.what()) + "; using the defaults";
        p.keep_file = true;
        return p;
    }
    std::istringstream in(text);
    auto damaged = [&](int line, const std::string& why) {
        *warning = path + ": line " + std::to_string(line) + ": " + why + "; using the defaults";
        return Preferences{};
    };
    std::string section, line;
    int n = 0, window_keys = 0;
    while (std::getline(in, line)) {
        ++n;
        // The checks come before the '\r' is removed, so the 200 counts it. A file over 100 lines
        // or with a line over 200 bytes is not read further.
        if (n > 100 || line.size() > 200) return damaged(n, "not a preferences file");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        // Any name in brackets is taken; an unknown section makes each of its keys fail the lookup
        // below.
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return damaged(n, "not a setting");
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // The soundfont is the only text setting. It is taken before the table, whole, spaces
        // included.
        if (section == "music" && key == "soundfont") {
            p.soundfont = value;
            continue;
        }
        const Field* f = nullptr;
        for (const Field& k : kFields)
            if (section == k.section && key == k.key) f = &k;
        if (!f) return damaged(n, "unknown setting " + key);
        char* end = nullptr;
        errno = 0;
        // strtol skips leading blanks, so "x= 5" is read, but "x=5 " fails on *end. An overflow
        // sets errno, and "width=0" falls below its lo of 1.
        const long v = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end || errno || v < f->lo || v > f->hi) return damaged(n, "bad value of " + key);
        // The comma keeps the count inside the if: each window line holding a whole number adds
        // one, and the window place counts as known only at four.
        if (f->plain) p.*(f->plain) = int(v), window_keys += f->section == std::string("window");
        if (f->volume) p.volume.*(f->volume) = int(v);
        if (f->flag) p.*(f->flag) = v != 0;
        if (f->vflag) p.volume.*(f->vflag) = v != 0;
    }
    p.has_window = window_keys == 4;
    return p;
}

std::string PreferencesText(const Preferences& p) {
    std::ostringstream o;
    o << "[window]\n";
    // The place and size are written only when known, so a file without them stays without them
    // after a save.
    if (p.has_window) o << "x=" << p.x << "\ny=" << p.y << "\nwidth=" << p.w << "\nheight=" << p.h << "\n";
    o << "fullscreen=" << int(p.fullscreen) << "\n\n[volume]\nmaster=" << p.volume.master
      << "\nmusic=" << p.volume.music << "\nsound=" << p.volume.sound << "\nmute=" << int(p.volume.muted) << "\n";
    o << "\n[play]\nauto_speed=" << p.auto_speed << "\nskip_all=" << int(p.skip_all) << "\n";
    if (!p.soundfont.empty()) o << "\n[music]\nsoundfont=" << p.soundfont << "\n";
    return o.str();
}

bool SavePreferences(const std::string& path, const Preferences& p, std::string* error) {
    const std::string dir = path.substr(0, path.rfind('/'));
    if (!plat::MakeDirs(dir)) {
        *error = dir + ": cannot make the folder for the preferences (" + std::strerror(errno) + ")";
        return false;
    }
    const std::string text = PreferencesText(p);
    try {
        plat::WriteUserFile(path, std::vector<unsigned char>(text.begin(), text.end()), /*sync=*/true);
    } catch (const plat::PlatformError& e) {
        std::string why = e.what();
        // A leading "path: " is cut from the message so the path is not named twice.
        if (why.rfind(path + ": ", 0) == 0) why.erase(0, path.size() + 2);
        *error = path + ": cannot save the preferences (" + why + ")";
        return false;
    }
    return true;
}
