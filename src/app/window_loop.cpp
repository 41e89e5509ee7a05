// Play in a real window: window events and the two timers on one thread, sleeping until
// the next due timer or event.
#include <algorithm>
#include <cstdio>

#include "app/form1.h"
#include "app/runner.h"
#include "platform/compose.h"
#include "platform/errors.h"
#include "platform/sdl_window.h"
#include "render/window_icon.h"

namespace {

// The watch timer needs no finer grain than this to notice the end of a piece in time.
constexpr int kWatchFloorMs = 10;
constexpr int kRefreshMs = 16;

int Fatal(const std::string& message, bool box) {
    std::fprintf(stderr, "vesari: %s\n", message.c_str());
    if (box) plat::SdlWindow::ShowError(message);
    return 3;
}

}  // namespace

int RunWindow(const RunOptions& o) {
    if (std::string error; !plat::InitEvents(&error)) return Fatal(error, false);
    plat::WallClock clock;
    plat::Files files(o.game_dir);
    PlaceUserFiles(files, o.dirs);
    plat::PathResolver resolve = [&files](const std::string& p) { return files.Resolve(p); };
    std::unique_ptr<plat::SdlWindow> win;
    try {
        win = std::make_unique<plat::SdlWindow>("ヴェサリのシナリオ講座", 731, 544, o.scale, o.fullscreen);
    } catch (const plat::PlatformError& e) {
        return Fatal(e.what(), false);
    }
    win->SetIcon(DrawWindowIcon(32), 32);
    auto sound = plat::MakeMixerSoundPlayer(resolve);
    auto mci = plat::MakeFluidSynthMci(resolve);
    Form1 f(Services{&files, mci.get(), sound.get(), &clock});
    int status = 0;
    try {
        f.Form_Load();
        const int64_t start = clock.NowMs();
        f.total.Start(start);
        f.midiw.Start(start);
        f.Form_Paint();
        const auto panels = f.PanelsInZOrder();
        uint64_t shown = ~uint64_t(0);
        int64_t last_present = -kRefreshMs;
        for (bool quit = false; !quit;) {
            int64_t now = clock.NowMs();
            if (f.midiw.Due(now)) {
                f.midiw_Timer();
                f.midiw.Fired(now);
                if (f.midiw.next_due < now + kWatchFloorMs) f.midiw.next_due = now + kWatchFloorMs;
            }
            if (f.total.Due(now)) {
                f.total_Timer();
                f.total.Fired(clock.NowMs());
            }
            now = clock.NowMs();
            const uint64_t gen = plat::CompositionGeneration(f.window, panels);
            bool pending = gen != shown;
            if (pending && now - last_present >= kRefreshMs) {
                win->Present(plat::Compose(f.window, panels));
                shown = gen;
                last_present = now;
                pending = false;
            }
            int64_t wake = f.total.enabled ? f.total.next_due : now + 1000;
            // Nothing to watch while no piece is open.
            if (f.BgmOpen && f.midiw.enabled) wake = std::min(wake, f.midiw.next_due);
            if (pending) wake = std::min(wake, last_present + kRefreshMs);
            int timeout = int(std::clamp<int64_t>(wake - now, 0, 1000));
            plat::WindowEvent ev;
            bool got = timeout > 0 ? win->WaitEvent(timeout, &ev) : win->WaitEvent(0, &ev);
            while (got) {
                switch (ev.kind) {
                    case plat::WindowEvent::kQuit: quit = true; break;
                    case plat::WindowEvent::kKeyDown: f.Form_KeyDown(ev.vk, 0); break;
                    case plat::WindowEvent::kKeyUp: f.Form_KeyUp(ev.vk, 0); break;
                    case plat::WindowEvent::kExpose:
                        f.Form_Paint();
                        shown = ~uint64_t(0);
                        break;
                    default: break;
                }
                got = win->WaitEvent(0, &ev);
            }
        }
        f.Form_Unload();
    } catch (const FatalError& e) {
        status = Fatal(e.what(), true);
    } catch (const plat::PlatformError& e) {
        status = Fatal(e.what(), true);
    } catch (const ImmediateExit& e) {
        std::_Exit(e.status);
    }
    return status;
}
