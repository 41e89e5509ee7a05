// What the play loop needs of a window: events in, pictures out, and the window's own
// actions (fullscreen, volume overlay). The SDL window shows it; the null window runs the
// same loop in virtual time, for tests.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/window/clock.h"
#include "platform/pictures/image.h"
#include "platform/window/keys.h"

namespace plat {

enum class PadButton { kA, kB, kStart, kUp, kDown, kLeft, kRight };
enum class MouseButton { kLeft, kRight, kMiddle };

struct WindowEvent {
    enum Kind {
        kNone,
        kKeyDown,
        kKeyUp,
        kQuit,
        kExpose,
        kPointer,     // the pointer moved over the picture
        kButtonDown,  // mouse button, at x, y
        kButtonUp,
        kWheel,  // notches: positive down (towards the player), negative up
        kPadDown,
        kPadUp,
    } kind = kNone;
    int vk = 0;        // keys: old virtual-key code
    bool alt = false;  // keys: an Alt key is held
    bool repeat = false;
    int x = 0, y = 0;  // pointer and buttons: position in picture pixels
    MouseButton button = MouseButton::kLeft;
    int notches = 0;
    PadButton pad = PadButton::kA;
};

// Where and how large the window is, to be remembered between runs.
struct WindowPlacement {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
};

class Window {
public:
    virtual ~Window() = default;
    // Waits up to timeout_ms (0: just poll) for one event.
    virtual bool WaitEvent(int timeout_ms, WindowEvent* ev) = 0;
    // Shows a picture of the program's size, scaled to the window.
    virtual void Present(const Image& frame) = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual WindowPlacement Placement() const = 0;
    // A small level display over the picture for a moment: level 0..100, crossed out when muted.
    virtual void ShowVolume(int level, bool muted) = 0;
    // The same kind of sign for a moment after F12: a camera, ticked when the picture was saved.
    virtual void ShowScreenshotNote(bool saved) { (void)saved; }
    // The window's own chores (hiding an idle pointer, taking the overlay away) and when
    // they are next due, in ms of the window's clock; the loop wakes for them.
    virtual void Service() {}
    virtual int64_t NextServiceMs() const { return INT64_MAX; }
    // False when nobody sees what is presented: the loop then composes no pictures.
    virtual bool Shows() const { return true; }
};

// No screen: events are queued by a test or a script with the virtual time they happen at;
// waiting advances the virtual clock, as sleeping would.
class NullWindow : public Window {
public:
    NullWindow(VirtualClock& clock, int w, int h) : clock_(clock) { placement_.w = w, placement_.h = h; }

    // Events of one moment come out in the order queued.
    void Queue(int64_t at_ms, const WindowEvent& ev) { events_.push_back({at_ms, ev}); }
    // A key held down: it repeats every every_ms from now on, as the keyboard repeats a held
    // key, until LetGo. Its first down and its up are queued events of their own.
    void Hold(int vk, int every_ms);
    void LetGo() { held_vk_ = 0; }
    void Resize(int w, int h) { placement_.w = w, placement_.h = h; }

    bool WaitEvent(int timeout_ms, WindowEvent* ev) override;
    void Present(const Image& frame) override {
        last = frame;
        ++presents;
    }
    void SetFullscreen(bool on) override { placement_.fullscreen = on; }
    WindowPlacement Placement() const override { return placement_; }
    void ShowVolume(int level, bool muted) override {
        volume_shown = level;
        volume_muted = muted;
    }
    bool Shows() const override { return shows; }
    void ShowScreenshotNote(bool saved) override { screenshot_notes.push_back(saved); }

    bool shows = true;
    Image last;
    int presents = 0;
    int volume_shown = -1;
    bool volume_muted = false;
    std::vector<bool> screenshot_notes;

private:
    VirtualClock& clock_;
    WindowPlacement placement_;
    std::deque<std::pair<int64_t, WindowEvent>> events_;
    int held_vk_ = 0;
    int hold_every_ = 0;
    int64_t hold_next_ = 0;
};

}  // namespace plat
