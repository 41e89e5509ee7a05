#pragma once
#include <string>

struct RunOptions {
    std::string game_dir;
    int scale = 1;
    bool fullscreen = false;
    std::string script;  // headless when not empty
};

// Plays in a real window; returns the exit status.
int RunWindow(const RunOptions& o);
// Runs a script without a window, in virtual time; returns the exit status.
int RunHeadless(const RunOptions& o);
