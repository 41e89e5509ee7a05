/*
 * Wraps SDL2 for the program: one window holding a streaming texture of the logical frame size
 * scaled up to the window, event translation to old virtual-key codes, a millisecond clock and an
 * error box. The constructor creates window, renderer and texture in that order, and the
 * destructor frees them in reverse before releasing the video and event subsystems it started.
 * Present uploads and shows a whole xRGB frame on each call.
 */
#include "platform/sdl_window.h"

#include <SDL.h>

#include <cmath>

#include "platform/errors.h"

namespace plat {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

int VirtualKeyFromSdl(int k) {
    switch (k) {
        // Both Enter keys share 13 and both Shift keys share 16.
        case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
        default: return 255;  // any other key: some non-zero code
    }
}

SdlWindow::SdlWindow(const std::string& caption, int w, int h, int scale, bool fullscreen)
    : impl_(std::make_unique<Impl>()) {
    impl_->w = w;
    impl_->h = h;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw PlatformError(kDeviceIo, std::string("cannot open a window: ") + SDL_GetError());
    Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    // The window is scale times the logical size, for example 640 x 480 at scale 2 opens at 1280 x
    // 960; fullscreen instead takes the desktop's mode.
    impl_->window = SDL_CreateWindow(caption.c_str(), 0, 0, w * scale, h * scale, flags);
    if (!impl_->window) throw PlatformError(kDeviceIo, std::string("cannot open a window: ") + SDL_GetError());
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
    // A software renderer is tried when no accelerated one can be created.
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) throw PlatformError(kDeviceIo, std::string("cannot draw in the window: ") + SDL_GetError());
    // Letterboxed in fullscreen; integer scale keeps the pixels sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_RenderSetLogicalSize(impl_->renderer, w, h);
    // Integer scaling is requested only in a window; in fullscreen the logical size is fitted to
    // the desktop with letterbox bars.
    if (!fullscreen) SDL_RenderSetIntegerScale(impl_->renderer, SDL_TRUE);
    // RGB888 is SDL's 32-bit xRGB layout, the same layout as Image pixels, so frames upload
    // without conversion.
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!impl_->texture) throw PlatformError(kDeviceIo, std::string("cannot draw in the window: ") + SDL_GetError());
}

SdlWindow::~SdlWindow() {
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}


bool SdlWindow::WaitEvent(int timeout_ms, WindowEvent* ev) {
    SDL_Event e;
    // A positive timeout blocks for up to that long; zero or a negative value polls once.
    int got = timeout_ms > 0 ? SDL_WaitEventTimeout(&e, timeout_ms) : SDL_PollEvent(&e);
    // True is returned for every event taken off the queue, even ones left as kNone, so callers
    // must check kind.
    if (!got) return false;
    ev->kind = WindowEvent::kNone;
    switch (e.type) {
        case SDL_QUIT: ev->kind = WindowEvent::kQuit; break;
        case SDL_KEYDOWN:
            ev->kind = WindowEvent::kKeyDown;
            ev->vk = VirtualKeyFromSdl(e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            ev->kind = WindowEvent::kKeyUp;
            ev->vk = VirtualKeyFromSdl(e.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            // Size changes are reported like exposures, which asks for a redraw.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                ev->kind = WindowEvent::kExpose;
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                ev->kind = WindowEvent::kQuit;
            break;
        default: break;
    }
    return true;
}

void SdlWindow::Present(const Image& frame) {
    // The pitch assumes a tightly packed frame, with w * 4 bytes per row.
    SDL_UpdateTexture(impl_->texture, nullptr, frame.px.data(), frame.w * 4);
    // Clearing to black first paints the letterbox bars around the scaled frame.
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
    SDL_RenderPresent(impl_->renderer);
}

void SdlWindow::SetIcon(const std::vector<uint32_t>& argb, int n) {
    // The surface wraps argb's pixels rather than owning them, so argb must hold n * n values; the
    // surface is freed as soon as the icon is set.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), n, n, 32, n * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(impl_->window, s);
    SDL_FreeSurface(s);
}

bool InitEvents(std::string* error) {
    // `error` is written only on failure.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0) return true;
    *error = SDL_GetError();
    return false;
}

int64_t WallClock::NowMs() const { return int64_t(SDL_GetTicks64()); }

void SdlWindow::ShowError(const std::string& message) {
    // With no parent window, the box can be shown even when no SdlWindow exists.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ヴェサリのシナリオ講座", message.c_str(), nullptr);
}

}  // namespace plat
