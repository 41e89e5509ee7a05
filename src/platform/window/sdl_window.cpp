#include "platform/window/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/files/errors.h"
#include "platform/window/quiet_stderr.h"

namespace plat {

namespace {

constexpr int kHidePointerMs = 2000;
constexpr int kOverlayMs = 1000;
// Room left for the title bar and frame the desktop draws around the window.
constexpr int kDecorationW = 16, kDecorationH = 48;
// The stick counts as pushed past this and as back in the middle below the second value.
constexpr int kStickPress = 16000, kStickRelease = 8000;

PlatformError NoWindow(const std::string& why) { return PlatformError(kDeviceIo, "cannot open a window: " + why); }

}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int scale = 1;
    SDL_Rect usable{0, 0, 0, 0};
    WindowPlacement windowed;  // the last size and place out of fullscreen
    SDL_Rect dst{0, 0, 0, 0};  // where the picture sits in the window's pixels
    bool has_frame = false;
    std::deque<WindowEvent> pending;
    int stick_x = 0, stick_y = 0;  // -1, 0, 1
    bool pointer_shown = true;
    // The pointer's place in the window when it was last seen; a window that opens or is
    // entered under a still pointer is not a movement.
    bool pointer_known = false;
    int pointer_wx = 0, pointer_wy = 0;
    int64_t pointer_moved = 0;
    bool overlay = false;
    bool overlay_shot = false;  // the screenshot's sign instead of the volume
    bool overlay_saved = false;
    int64_t overlay_until = 0;
    int overlay_level = 0;
    bool overlay_muted = false;

    bool Fullscreen() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN; }
    // The place is the frame's, where the desktop puts what a new window asks for: the
    // client's place would move the next window down by the title bar at every start.
    void RememberWindowed() {
        if (Fullscreen() || leaving_fullscreen) return;
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        windowed.x -= left, windowed.y -= top;
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    }
    // Sizes reported while fullscreen ends are the screen's, not the window's.
    bool leaving_fullscreen = false;
    int64_t leaving_until = 0;
    void SettleAfterFullscreen() {
        if (!leaving_fullscreen) return;
        int cw = 0, ch = 0;
        SDL_GetWindowSize(window, &cw, &ch);
        if ((cw == windowed.w && ch == windowed.h) || int64_t(SDL_GetTicks64()) >= leaving_until)
            leaving_fullscreen = false;
    }
    void Layout();
    void Render();
    void DrawOverlay();
    void DrawShotNote(int u, int x0, int y0, int pw, int ph);
    bool ToPicture(int wx, int wy, int* px, int* py) const;
    void Stick(int axis, int value);
};

int VirtualKeyFromSdl(int k) {
    if (k >= SDLK_F1 && k <= SDLK_F12) return kVkF1 + (k - SDLK_F1);
    switch (k) {
        case SDLK_RETURN: case SDLK_KP_ENTER: return kVkEnter;
        case SDLK_LEFT: return kVkLeft;
        case SDLK_UP: return kVkUp;
        case SDLK_RIGHT: return kVkRight;
        case SDLK_DOWN: return kVkDown;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return kVkShift;
        case SDLK_LALT: case SDLK_RALT: return kVkAlt;
        case SDLK_LCTRL: case SDLK_RCTRL: return kVkCtrl;
        case SDLK_ESCAPE: return kVkEscape;
        case SDLK_TAB: return kVkTab;
        case SDLK_PAGEUP: return kVkPageUp;
        case SDLK_PAGEDOWN: return kVkPageDown;
        case SDLK_a: return kVkA;
        case SDLK_h: return kVkH;
        default: return kVkOther;  // any other key: some non-zero code
    }
}

namespace {

// SDL writes the old title property in the locale's encoding, which garbles it under a
// C locale; write it as compound text, which every window manager reads.
void SetOldTitleProperty(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty prop;
    if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XCompoundTextStyle, &prop) < Success) return;
    XSetWMName(info.info.x11.display, info.info.x11.window, &prop);
    XSetWMIconName(info.info.x11.display, info.info.x11.window, &prop);
    XFree(prop.value);
}

void (*g_display_lost)() = nullptr;
std::atomic<Uint32> g_show_event{0};  // 0 until a window exists

int DisplayLost(Display*) {
    if (g_display_lost) g_display_lost();
    _exit(3);
}

}  // namespace

void SetDisplayLostHandler(void (*handler)()) { g_display_lost = handler; }

SdlWindow::SdlWindow(const WindowOptions& o) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.w = o.w;
    m.h = o.h;
    // The display libraries SDL tries in turn print their own complaints; ours is one line.
    int init;
    {
        QuietStderr quiet;
        init = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (init != 0) throw NoWindow(SDL_GetError());
    // Drivers that draw into memory would run the game where nobody sees it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") ||
                   !std::strcmp(driver, "evdev"))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoWindow(std::string("no display (the ") + driver + " video driver shows nothing)");
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no gamepads is fine

    if (SDL_GetDisplayUsableBounds(0, &m.usable) != 0 || m.usable.w <= 0) SDL_GetDisplayBounds(0, &m.usable);
    const int fit = std::max(1, std::min((m.usable.w - kDecorationW) / o.w, (m.usable.h - kDecorationH) / o.h));
    m.scale = o.scale > 0 ? std::min(o.scale, fit) : fit;
    int ww = o.w * m.scale, wh = o.h * m.scale;
    int wx = m.usable.x + (m.usable.w - ww) / 2, wy = m.usable.y + (m.usable.h - wh) / 2;
    if (o.scale == 0 && o.saved && o.saved->w >= o.w / 2 && o.saved->h >= o.h / 2) {
        // The last run's place on the screen that holds most of it, made to fit that screen
        // as it is now; on none of them, the first screen's middle.
        const SDL_Rect r{o.saved->x, o.saved->y, o.saved->w, o.saved->h};
        SDL_Rect best{0, 0, 0, 0};
        long best_area = 0;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect b, any;
            if (SDL_GetDisplayUsableBounds(d, &b) == 0 && SDL_IntersectRect(&r, &b, &any) &&
                long(any.w) * any.h > best_area)
                best = b, best_area = long(any.w) * any.h;
        }
        if (best_area >= 64 * 64) {
            ww = std::max(o.w / 2, std::min(r.w, best.w - kDecorationW));
            wh = std::max(o.h / 2, std::min(r.h, best.h - kDecorationH));
            wx = std::clamp(r.x, best.x, std::max(best.x, best.x + best.w - ww - kDecorationW));
            wy = std::clamp(r.y, best.y, std::max(best.y, best.y + best.h - wh - kDecorationH));
        } else {
            ww = std::max(o.w / 2, std::min(r.w, m.usable.w - kDecorationW));
            wh = std::max(o.h / 2, std::min(r.h, m.usable.h - kDecorationH));
            wx = m.usable.x + (m.usable.w - ww) / 2, wy = m.usable.y + (m.usable.h - wh) / 2;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m.window = SDL_CreateWindow(o.title.c_str(), wx, wy, ww, wh, flags);
    if (!m.window) throw NoWindow(SDL_GetError());
    m.windowed = {wx, wy, ww, wh, false};
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) throw PlatformError(kDeviceIo, std::string("cannot draw in the window: ") + SDL_GetError());
    // After the renderer, which may have made the window afresh without these.
    SDL_SetWindowMinimumSize(m.window, o.w / 2, o.h / 2);
    SetOldTitleProperty(m.window, o.title);
    if (!o.icon.px.empty()) {
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(o.icon.px.data()), o.icon.w,
                                                               o.icon.h, 32, o.icon.w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon) {
            SDL_SetWindowIcon(m.window, icon);
            SDL_FreeSurface(icon);
        }
    }
    if (!std::strcmp(SDL_GetCurrentVideoDriver(), "x11")) XSetIOErrorHandler(&DisplayLost);
    m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, o.w, o.h);
    if (!m.texture) throw PlatformError(kDeviceIo, std::string("cannot draw in the window: ") + SDL_GetError());
    m.pointer_moved = int64_t(SDL_GetTicks64());
    if (g_show_event == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type != Uint32(-1)) g_show_event = type;
    }
}

void SdlWindow::RequestShow() {
    SDL_Event e{};
    e.type = g_show_event;
    if (e.type != 0) SDL_PushEvent(&e);
}

SdlWindow::~SdlWindow() {
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::scale() const { return impl_->scale; }
int SdlWindow::screen_w() const { return impl_->usable.w; }
int SdlWindow::screen_h() const { return impl_->usable.h; }

// The picture at the largest size that keeps its aspect: whole multiples stay sharp, any
// other size is filtered smoothly; the rest of the window is black.
void SdlWindow::Impl::Layout() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    const double s = std::min(double(ow) / w, double(oh) / h);
    const int k = int(s);
    const bool whole = k >= 1 && (k * w == ow || k * h == oh);
    dst.w = whole ? k * w : std::max(1, int(std::lround(w * s)));
    dst.h = whole ? k * h : std::max(1, int(std::lround(h * s)));
    dst.x = (ow - dst.w) / 2;
    dst.y = (oh - dst.h) / 2;
    SDL_SetTextureScaleMode(texture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

bool SdlWindow::Impl::ToPicture(int wx, int wy, int* px, int* py) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (ww <= 0 || wh <= 0 || dst.w <= 0 || dst.h <= 0) return false;
    const double ox = double(wx) * ow / ww, oy = double(wy) * oh / wh;
    *px = int(std::floor((ox - dst.x) * w / dst.w));
    *py = int(std::floor((oy - dst.y) * h / dst.h));
    return true;
}

void SdlWindow::Impl::Render() {
    Layout();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (has_frame) SDL_RenderCopy(renderer, texture, nullptr, &dst);
    if (overlay) DrawOverlay();
    SDL_RenderPresent(renderer);
}

// A loudspeaker and ten bars at the top right of the picture, in the window's own pixels.
void SdlWindow::Impl::DrawOverlay() {
    const int u = std::max(3, dst.h / 90);  // 6 px at the picture's own size
    const int bars = 10, bar_w = 2 * u, gap = u;
    const int pw = 16 * u + bars * (bar_w + gap), ph = 11 * u;
    const int x0 = dst.x + dst.w - pw - 3 * u, y0 = dst.y + 3 * u;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 24, 32, 210);
    SDL_Rect panel{x0, y0, pw, ph};
    SDL_RenderFillRect(renderer, &panel);
    SDL_SetRenderDrawColor(renderer, 160, 170, 190, 255);
    SDL_RenderDrawRect(renderer, &panel);
    if (overlay_shot) {
        DrawShotNote(u, x0, y0, pw, ph);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        return;
    }
    // The speaker: a small box, and a cone opening to the right.
    SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
    const int sx = x0 + 3 * u, cy = y0 + ph / 2;
    SDL_Rect box{sx, cy - u, 2 * u, 2 * u + 1};
    SDL_RenderFillRect(renderer, &box);
    for (int i = 0; i <= 3 * u; ++i) {
        SDL_Rect col{sx + 2 * u + i, cy - u - i, 1, 2 * u + 1 + 2 * i};
        SDL_RenderFillRect(renderer, &col);
    }
    const int bx = sx + 9 * u, lit = overlay_muted ? 0 : (overlay_level + 5) / 10;
    for (int i = 0; i < bars; ++i) {
        const int bh = 2 * u + (i * 5 * u) / (bars - 1);
        SDL_Rect b{bx + i * (bar_w + gap), y0 + ph - 2 * u - bh + 1, bar_w, bh};
        if (i < lit) SDL_SetRenderDrawColor(renderer, 120, 220, 200, 255);
        else SDL_SetRenderDrawColor(renderer, 70, 76, 88, 255);
        SDL_RenderFillRect(renderer, &b);
    }
    if (overlay_muted) {  // a red stroke across the speaker
        SDL_SetRenderDrawColor(renderer, 235, 60, 60, 255);
        for (int t = -u / 2; t <= u / 2; ++t)
            SDL_RenderDrawLine(renderer, sx - u + t, cy + 4 * u, sx + 6 * u + t, cy - 4 * u);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// A camera, then a green tick (saved) or a red cross (not), on the volume's panel.
void SdlWindow::Impl::DrawShotNote(int u, int x0, int y0, int pw, int ph) {
    const int cx = x0 + pw / 2 - 6 * u, cy = y0 + ph / 2;
    SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
    SDL_Rect body{cx - 4 * u, cy - 2 * u - u / 2, 8 * u, 6 * u}, top{cx - 2 * u, cy - 4 * u, 4 * u, 2 * u};
    SDL_RenderFillRect(renderer, &body);
    SDL_RenderFillRect(renderer, &top);
    SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
    for (int r = 2 * u; r > 0; --r) {  // the lens: a dark disc
        const int half = int(std::sqrt(double(4 * u * u - r * r)));
        SDL_RenderDrawLine(renderer, cx - half, cy + u / 2 - r, cx + half, cy + u / 2 - r);
        SDL_RenderDrawLine(renderer, cx - half, cy + u / 2 + r, cx + half, cy + u / 2 + r);
    }
    SDL_RenderDrawLine(renderer, cx - 2 * u, cy + u / 2, cx + 2 * u, cy + u / 2);
    const int mx = x0 + pw / 2 + 6 * u;
    for (int t = -u / 2; t <= u / 2; ++t) {
        if (overlay_saved) {
            SDL_SetRenderDrawColor(renderer, 120, 220, 200, 255);
            SDL_RenderDrawLine(renderer, mx - 3 * u, cy + t, mx - u, cy + 2 * u + t);
            SDL_RenderDrawLine(renderer, mx - u, cy + 2 * u + t, mx + 3 * u, cy - 3 * u + t);
        } else {
            SDL_SetRenderDrawColor(renderer, 235, 60, 60, 255);
            SDL_RenderDrawLine(renderer, mx - 3 * u + t, cy - 3 * u, mx + 3 * u + t, cy + 3 * u);
            SDL_RenderDrawLine(renderer, mx + 3 * u + t, cy - 3 * u, mx - 3 * u + t, cy + 3 * u);
        }
    }
}

void SdlWindow::Impl::Stick(int axis, int value) {
    int& dir = axis == SDL_CONTROLLER_AXIS_LEFTX ? stick_x : stick_y;
    int next = dir;
    if (value >= kStickPress) next = 1;
    else if (value <= -kStickPress) next = -1;
    else if (std::abs(value) < kStickRelease) next = 0;
    if (next == dir) return;
    const PadButton neg = axis == SDL_CONTROLLER_AXIS_LEFTX ? PadButton::kLeft : PadButton::kUp;
    const PadButton pos = axis == SDL_CONTROLLER_AXIS_LEFTX ? PadButton::kRight : PadButton::kDown;
    WindowEvent e;
    if (dir != 0) {
        e.kind = WindowEvent::kPadUp;
        e.pad = dir < 0 ? neg : pos;
        pending.push_back(e);
    }
    if (next != 0) {
        e.kind = WindowEvent::kPadDown;
        e.pad = next < 0 ? neg : pos;
        pending.push_back(e);
    }
    dir = next;
}

bool SdlWindow::WaitEvent(int timeout_ms, WindowEvent* ev) {
    Impl& m = *impl_;
    for (;;) {
        if (!m.pending.empty()) {
            *ev = m.pending.front();
            m.pending.pop_front();
            return true;
        }
        SDL_Event e;
        const int got = timeout_ms > 0 ? SDL_WaitEventTimeout(&e, timeout_ms) : SDL_PollEvent(&e);
        if (!got) return false;
        if (g_show_event != 0 && e.type == g_show_event) {
            if (SDL_GetWindowFlags(m.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(m.window);
            SDL_RaiseWindow(m.window);
            continue;
        }
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT: out.kind = WindowEvent::kQuit; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.kind = e.type == SDL_KEYDOWN ? WindowEvent::kKeyDown : WindowEvent::kKeyUp;
                out.vk = VirtualKeyFromSdl(e.key.keysym.sym);
                out.alt = e.key.keysym.mod & KMOD_ALT;
                out.repeat = e.key.repeat;
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool motion = e.type == SDL_MOUSEMOTION;
                const int wx = motion ? e.motion.x : e.button.x, wy = motion ? e.motion.y : e.button.y;
                m.pointer_moved = int64_t(SDL_GetTicks64());
                if (!m.pointer_shown) SDL_ShowCursor(SDL_ENABLE), m.pointer_shown = true;
                if (!m.ToPicture(wx, wy, &out.x, &out.y)) break;
                if (motion) {
                    const bool moved = m.pointer_known && (wx != m.pointer_wx || wy != m.pointer_wy);
                    m.pointer_known = true, m.pointer_wx = wx, m.pointer_wy = wy;
                    if (moved) out.kind = WindowEvent::kPointer;
                } else if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT ||
                           e.button.button == SDL_BUTTON_MIDDLE) {
                    out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::kButtonDown : WindowEvent::kButtonUp;
                    out.button = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::kLeft
                                 : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::kRight
                                                                       : MouseButton::kMiddle;
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                const int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (dy == 0) break;
                out.kind = WindowEvent::kWheel;
                out.notches = -dy;  // SDL counts away from the player as positive
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
                    SDL_GameControllerClose(c);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEvent::kPadDown : WindowEvent::kPadUp;
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_A: out.pad = PadButton::kA; break;
                    case SDL_CONTROLLER_BUTTON_B: out.pad = PadButton::kB; break;
                    case SDL_CONTROLLER_BUTTON_START: out.pad = PadButton::kStart; break;
                    case SDL_CONTROLLER_BUTTON_DPAD_UP: out.pad = PadButton::kUp; break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out.pad = PadButton::kDown; break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out.pad = PadButton::kLeft; break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out.pad = PadButton::kRight; break;
                    default: out.kind = WindowEvent::kNone; break;
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    m.Stick(e.caxis.axis, e.caxis.value);
                continue;  // what it meant, if anything, is now pending
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        m.SettleAfterFullscreen();
                        m.RememberWindowed();
                        out.kind = WindowEvent::kExpose;
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        m.SettleAfterFullscreen();
                        m.RememberWindowed();
                        break;
                    case SDL_WINDOWEVENT_ENTER:
                    case SDL_WINDOWEVENT_LEAVE: m.pointer_known = false; break;
                    case SDL_WINDOWEVENT_CLOSE: out.kind = WindowEvent::kQuit; break;
                    default: break;
                }
                break;
            default: break;
        }
        *ev = out;
        return true;
    }
}

void SdlWindow::Present(const Image& frame) {
    SDL_UpdateTexture(impl_->texture, nullptr, frame.px.data(), frame.w * 4);
    impl_->has_frame = true;
    impl_->Render();
}

void SdlWindow::SetFullscreen(bool on) {
    Impl& m = *impl_;
    if (on == m.Fullscreen()) return;
    m.RememberWindowed();
    SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) {
        // Back to the size and place it had; until the desktop has done that, what it
        // reports is the fullscreen frame.
        const WindowPlacement back = m.windowed;
        m.leaving_fullscreen = true;
        m.leaving_until = int64_t(SDL_GetTicks64()) + 2000;
        SDL_SetWindowSize(m.window, back.w, back.h);
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(m.window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
        SDL_SetWindowPosition(m.window, back.x + left, back.y + top);
        m.windowed = back;
    }
    m.Render();
}

WindowPlacement SdlWindow::Placement() const {
    impl_->SettleAfterFullscreen();
    impl_->RememberWindowed();
    WindowPlacement p = impl_->windowed;
    p.fullscreen = impl_->Fullscreen();
    return p;
}

void SdlWindow::ShowScreenshotNote(bool saved) {
    impl_->overlay = true;
    impl_->overlay_shot = true;
    impl_->overlay_saved = saved;
    impl_->overlay_until = int64_t(SDL_GetTicks64()) + kOverlayMs;
    impl_->Render();
}

void SdlWindow::ShowVolume(int level, bool muted) {
    impl_->overlay = true;
    impl_->overlay_shot = false;
    impl_->overlay_level = level;
    impl_->overlay_muted = muted;
    impl_->overlay_until = int64_t(SDL_GetTicks64()) + kOverlayMs;
    impl_->Render();
}

void SdlWindow::Service() {
    Impl& m = *impl_;
    const int64_t now = int64_t(SDL_GetTicks64());
    if (m.pointer_shown && now - m.pointer_moved >= kHidePointerMs) {
        SDL_ShowCursor(SDL_DISABLE);
        m.pointer_shown = false;
    }
    if (m.overlay && now >= m.overlay_until) {
        m.overlay = false;
        m.Render();
    }
}

int64_t SdlWindow::NextServiceMs() const {
    int64_t next = INT64_MAX;
    if (impl_->pointer_shown) next = impl_->pointer_moved + kHidePointerMs;
    if (impl_->overlay) next = std::min(next, impl_->overlay_until);
    return next;
}

bool InitEvents(std::string* error) {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        *error = SDL_GetError();
        return false;
    }
    // SDL turns SIGTERM into a quit, which runs the closing steps; a closed terminal (SIGHUP)
    // or Ctrl+\ (SIGQUIT) deserve the same instead of ending the process on the spot.
    // SDL's own handler answers SIGINT and SIGTERM only, so these are passed on as SIGTERM.
    struct sigaction as_term {};
    as_term.sa_handler = [](int) { raise(SIGTERM); };
    sigemptyset(&as_term.sa_mask);
    for (const int sig : {SIGHUP, SIGQUIT}) sigaction(sig, &as_term, nullptr);
    return true;
}

int64_t WallClock::NowMs() const { return int64_t(SDL_GetTicks64()); }

void SdlWindow::ShowError(const std::string& title, const std::string& message) {
    // The box runs an event loop of its own that never looks at a request to end, so a
    // signal ends the program at once with the fatal status the box was going to return.
    struct sigaction end {};
    end.sa_handler = [](int) { _exit(3); };
    sigemptyset(&end.sa_mask);
    for (const int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) sigaction(sig, &end, nullptr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace plat
