// The play loop over a window: its events through the input router into the game, the two
// timers, the picture presented when it changed, and the window's own actions. The SDL
// window runs it in play; the null window runs the same loop for headless scripts and unit tests.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/inputs.h"
#include "app/preferences.h"
#include "platform/window/clock.h"
#include "platform/pictures/image.h"
#include "platform/window/window.h"

class Form1;

// The folder screenshots go to: the desktop's pictures folder (XDG_PICTURES_DIR in
// user-dirs.dirs), else ~/Pictures, with "vesari" inside; or the one set here ("" resets).
std::string ScreenshotFolder();
void SetScreenshotFolder(const std::string& folder);
// Saves a picture there named by the local date and time; returns the file, or "" with one
// line in *error.
std::string SaveScreenshot(const plat::Image& picture, std::string* error);

// The game's picture as the player sees it, at its own size: what a screenshot saves.
plat::Image PlayerPicture(const Form1& f);

// What the window keys do, with or without a real window.
class WindowActions {
public:
    using ApplyVolume = std::function<void(const Volume&)>;
    WindowActions(plat::Window& win, Volume& volume, ApplyVolume apply)
        : win_(win), volume_(volume), apply_(std::move(apply)) {}
    // picture: what the player sees, for a screenshot.
    void Do(WindowAction a, const std::function<plat::Image()>& picture);
    static constexpr int kVolumeStep = 10;

private:
    plat::Window& win_;
    Volume& volume_;
    ApplyVolume apply_;
};

// Told by the loop at each moment it has handled everything due: a headless script checks
// the game and queues its next events there, between ticks.
class LoopListener {
public:
    virtual ~LoopListener() = default;
    // False ends the loop.
    virtual bool Quiet() = 0;
};

class PlayLoop {
public:
    // watch_floor_ms: the least rest of the music watch between two looks.
    PlayLoop(Form1& f, plat::Window& win, const plat::Clock& clock, WindowActions& actions,
             int watch_floor_ms = kWatchFloorMs, LoopListener* listener = nullptr);
    // Runs until the window is closed, the listener ends it, or the clock reaches until_ms.
    void Run(int64_t until_ms = INT64_MAX);
    // Frame timer ticks since the loop was made.
    int64_t ticks() const { return ticks_; }

    // The watch timer needs no finer grain than this to notice the end of a piece in time.
    static constexpr int kWatchFloorMs = 10;
    static constexpr int kRefreshMs = 16;

private:
    void Handle(const plat::WindowEvent& ev);
    void HandleDueNow();

    Form1& f_;
    plat::Window& win_;
    const plat::Clock& clock_;
    WindowActions& actions_;
    const int watch_floor_ms_;
    LoopListener* listener_;
    InputRouter inputs_;
    bool quit_ = false;
    int64_t ticks_ = 0;
    uint64_t shown_ = ~uint64_t(0);
    plat::Image frame_;  // the picture last presented, its buffer used again
};
