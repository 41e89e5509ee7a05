// Every input a player may use, turned into the game's keys: the keyboard,
// mouse buttons and the wheel, gamepad buttons and the stick. Keys the window keeps for
// itself (fullscreen, volume, screenshot) come back as window actions and never reach the game.
#pragma once
#include <cstdint>
#include <deque>
#include <set>

#include "platform/window/clock.h"
#include "platform/window/window.h"

class Form1;

enum class WindowAction { kNone, kFullscreen, kVolumeDown, kVolumeUp, kMute, kScreenshot };

// F8 mute, F9/F10 volume down/up, F11 and Alt+Enter fullscreen, F12 screenshot.
WindowAction ActionForKey(int vk, bool alt);
// Escape, Ctrl, Tab, PageUp, PageDown, A and H: the game menu, skip, backlog, auto and hide.
bool IsComfortKey(int vk);

class InputRouter {
public:
    InputRouter(Form1& f, const plat::Clock& clock) : f_(f), clock_(clock) {}

    // A keyboard event; a window key is swallowed, down and up, and its action returned.
    WindowAction Key(bool down, int vk, bool alt, bool repeat);
    void Pointer(int x, int y);
    void Button(bool down, plat::MouseButton b, int x, int y);
    void Wheel(int notches);
    void Pad(bool down, plat::PadButton b);

    // Presses are latched: the game sees each press at the next tick and its release only
    // after it, however short the press was. Call after a tick.
    void AfterTick();
    // A button held down repeats as a held key does; the loop wakes for it.
    void Repeat();
    int64_t NextRepeatMs() const;

    static constexpr int kRepeatDelayMs = 500, kRepeatEveryMs = 50;

private:
    enum Source { kMouseLeft, kMouseRight, kPadA, kPadB, kPadStart, kPadUp, kPadDown, kPadLeft, kPadRight };
    void Press(int source, int vk);
    void Release(int source, int vk);
    void Latch(int vk);

    Form1& f_;
    const plat::Clock& clock_;
    std::set<int> held_;       // sources down now
    std::set<int> fresh_;      // sources pressed since the last tick
    std::set<int> fresh_keys_;  // keys pressed since the last tick, by code
    bool release_due_ = false;  // a release waits for the tick that sees the press
    int held_vk_ = 0;          // the key the last held source stands for
    int64_t repeat_at_ = 0;
    std::deque<int> notches_;  // wheel notches still to come, as key codes, one a tick
    std::set<int> swallowed_;  // window keys down now
    bool alt_used_ = false;  // since the Alt key went down, another key went with it
};
