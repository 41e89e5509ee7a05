// The player's habits remembered between runs: the window's size, place and fullscreen,
// and the volumes. Kept apart from the game's own settings files.
#pragma once
#include <optional>
#include <string>

struct Volume {
    int master = 100, music = 100, sound = 100;  // 0..100
    bool muted = false;
    double MusicGain() const { return muted ? 0 : master * music / 10000.0; }
    double SoundGain() const { return muted ? 0 : master * sound / 10000.0; }
};

struct Preferences {
    bool has_window = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
    Volume volume;
    std::string soundfont;  // [music] soundfont=; "": the system's
    int auto_speed = 3;     // 1..5
    bool skip_all = false;  // skipping passes unread pages too
    bool keep_file = false;  // what is at the file's name is not a preferences file: never replaced
};

// $XDG_CONFIG_HOME/vesari/preferences.ini, or ~/.config/vesari/preferences.ini.
std::string PreferencesPath();
// The pages read, the bookmark and the staff roll seen, beside the preferences, one file per
// game folder.
std::string UserStatePath(const std::string& game_dir);
// No file: the defaults. A damaged file, or anything but a small regular file (a link is not
// followed, a pipe not waited for): the defaults and one line in *warning.
Preferences LoadPreferences(const std::string& path, std::string* warning);
// Written whole under another name and renamed over the old one; false with one line in
// *error when that fails.
bool SavePreferences(const std::string& path, const Preferences& p, std::string* error);
std::string PreferencesText(const Preferences& p);
