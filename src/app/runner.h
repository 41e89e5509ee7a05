#pragma once
#include <string>

#include "platform/files/files.h"
#include "platform/files/user_dirs.h"

struct RunOptions {
    std::string game_dir;
    int scale = 0;  // 0: the largest that fits the screen
    bool fullscreen = false;
    int music_volume = -1, sound_volume = -1;  // 0..100; -1: as last time
    bool mute = false;
    std::string soundfont;  // "": as the preferences say
    std::string script;  // headless when not empty
    plat::UserDirs dirs;  // where the settings, the music copy and the bonus files go
};

// Sends the files a run writes (settings, the music copy, the bonus files of an empty drive
// setting) to the player's folders when the game folder is not theirs to write.
void PlaceUserFiles(plat::Files& files, const plat::UserDirs& dirs);

// Plays in a real window; returns the exit status.
int RunWindow(const RunOptions& o);
// Runs a script without a window, in virtual time; returns the exit status.
int RunHeadless(const RunOptions& o);
