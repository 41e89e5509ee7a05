// The real window: SDL2, one streaming texture, presented only when the picture changed
// and at most once per display refresh.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/image.h"

namespace plat {

struct WindowEvent {
    enum Kind { kNone, kKeyDown, kKeyUp, kQuit, kExpose } kind = kNone;
    int vk = 0;  // old virtual-key code
};

// Starts SDL's timers and events; false with the reason in `error` when it cannot.
bool InitEvents(std::string* error);

// Milliseconds since SDL started.
class WallClock : public Clock {
public:
    int64_t NowMs() const override;
};

// SDL key code -> the old virtual-key code (13 Enter, 37..40 arrows, 16 Shift, else non-zero).
int VirtualKeyFromSdl(int sdl_keycode);

class SdlWindow {
public:
    // Throws PlatformError when no window can be opened.
    SdlWindow(const std::string& caption, int w, int h, int scale, bool fullscreen);
    ~SdlWindow();

    // Waits up to timeout_ms (0: just poll) for one event.
    bool WaitEvent(int timeout_ms, WindowEvent* ev);
    void Present(const Image& frame);
    // n x n pixels, 0xAARRGGBB.
    void SetIcon(const std::vector<uint32_t>& argb, int n);

    static void ShowError(const std::string& message);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
