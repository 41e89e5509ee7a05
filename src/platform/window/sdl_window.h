// The real window: SDL2, one streaming texture scaled to the window with its aspect kept,
// presented only when the picture changed and at most once per display refresh.
#pragma once
#include <memory>
#include <string>

#include "platform/window/clock.h"
#include "platform/pictures/image.h"
#include "platform/window/window.h"

namespace plat {

// SDL key code -> the virtual-key code of platform/window/keys.h (kVkOther for a key it does not name).
int VirtualKeyFromSdl(int sdl_keycode);

// Starts SDL's timers and events; false with the reason in `error` when it cannot.
bool InitEvents(std::string* error);

// Milliseconds since SDL started.
class WallClock : public Clock {
public:
    int64_t NowMs() const override;
};

struct WindowOptions {
    std::string title;
    Image icon;     // 0xAARRGGBB pixels; empty: none
    int w = 0, h = 0;  // the picture's size
    int scale = 0;     // 0: the largest whole scale that fits the screen
    bool fullscreen = false;
    const WindowPlacement* saved = nullptr;  // the last run's window, used when no scale is asked for
};

// Called when the connection to the display is lost (the X server went away). It must not
// return to the display library, which would end the process; if it does, the process ends
// with status 3.
void SetDisplayLostHandler(void (*handler)());

class SdlWindow : public Window {
public:
    // Throws PlatformError ("cannot open a window: ...") when no visible window can be opened.
    explicit SdlWindow(const WindowOptions& o);
    ~SdlWindow() override;

    bool WaitEvent(int timeout_ms, WindowEvent* ev) override;
    void Present(const Image& frame) override;
    void SetFullscreen(bool on) override;
    WindowPlacement Placement() const override;
    void ShowVolume(int level, bool muted) override;
    void ShowScreenshotNote(bool saved) override;
    void Service() override;
    int64_t NextServiceMs() const override;

    // The scale the window opened at (smaller than asked when that did not fit), and the
    // usable screen area it had to fit in.
    int scale() const;
    int screen_w() const;
    int screen_h() const;

    static void ShowError(const std::string& title, const std::string& message);
    // From any thread: the window comes to the front (out of the taskbar when minimised).
    static void RequestShow();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
