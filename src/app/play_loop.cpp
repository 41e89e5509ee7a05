/*
 * Saves screenshots, carries out the window's own actions and drives the play loop. Each pass of
 * Run repeats held inputs, fires due timers (telling the input router after a frame tick),
 * services the window, presents the composed picture when its composition generation changed and a
 * refresh interval has passed, handles everything due now, then sleeps until the earliest due
 * time. Handle sends each window event into the InputRouter, and the window keys it swallows come
 * back as actions that WindowActions carries out. shown_ holds the generation last presented, and
 * an expose resets it.
 */
#include "app/play_loop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/form1.h"
#include "game/timers.h"
#include "platform/window/compose.h"
#include "platform/files/errors.h"
#include "platform/files/user_dirs.h"

namespace {
std::string g_screenshot_folder;  // "" = the player's pictures folder
}

void SetScreenshotFolder(const std::string& folder) { g_screenshot_folder = folder; }

std::string ScreenshotFolder() {
    return g_screenshot_folder.empty() ? plat::PicturesDir() + "/vesari" : g_screenshot_folder;
}

// The picture is encoded before any name is chosen, so a failed encoding leaves no file behind.
std::string SaveScreenshot(const plat::Image& picture, std::string* error) {
    const std::string folder = ScreenshotFolder();
    if (!plat::MakeDirs(folder)) {
        *error = folder + ": cannot make the screenshot folder (" + std::strerror(errno) + ")";
        return "";
    }
    std::vector<unsigned char> png;
    try {
        png = plat::EncodePng(picture, folder);
    } catch (const plat::PlatformError& e) {
        *error = e.what();
        return "";
    }
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    // The name has only second precision, so several screenshots in one second are told apart by
    // the numbered loop below.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &tm);
    // A fresh file only: whatever is at a name already (a picture, a link, a pipe) is
    // passed over for the next number, never followed or opened.
    for (int n = 1; n <= 1000; ++n) {
        // n is 1 for the plain stamp name; 2 gives the same name with "-2" before ".png", then
        // "-3", and so on up to 1000 tries.
        const std::string file =
            folder + "/vesari_" + stamp + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png";
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only an existing name moves on to the next number; any other open failure ends the save.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            *error = file + ": " + std::strerror(errno);
            return "";
        }
        size_t done = 0;
        // errno is cleared so a write that returns 0 without setting it is reported as ENOSPC
        // below.
        errno = 0;
        while (done < png.size()) {
            const ssize_t w = ::write(fd, png.data() + done, png.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += size_t(w);
        }
        // A short write reports errno, else ENOSPC; a failing close counts only when the writes
        // had no error.
        int err = done == png.size() ? 0 : (errno ? errno : ENOSPC);
        if (::close(fd) != 0 && !err) err = errno;
        if (err) {
            ::unlink(file.c_str());  // no picture cut short under a picture's name
            *error = file + ": " + std::strerror(err);
            return "";
        }
        return file;
    }
    *error = folder + ": too many screenshots in this second";
    return "";
}

plat::Image PlayerPicture(const Form1& f) { return plat::Compose(f.window, f.PanelsInZOrder()); }

// Fullscreen and screenshot return early and leave the volume alone. Mute and the two steps fall
// through to apply and show the volume, and a step also ends muting. For example, up from 95 gives
// min(100, 105) = 100, and down from 5 gives 0.
void WindowActions::Do(WindowAction a, const std::function<plat::Image()>& picture) {
    switch (a) {
        case WindowAction::kNone: return;
        case WindowAction::kFullscreen: win_.SetFullscreen(!win_.Placement().fullscreen); return;
        case WindowAction::kScreenshot: {
            std::string error;
            const bool saved = !SaveScreenshot(picture(), &error).empty();
            if (!saved) std::fprintf(stderr, "vesari: %s\n", error.c_str());
            win_.ShowScreenshotNote(saved);
            return;
        }
        case WindowAction::kMute: volume_.muted = !volume_.muted; break;
        case WindowAction::kVolumeDown:
            volume_.master = std::max(0, volume_.master - kVolumeStep);
            volume_.muted = false;
            break;
        case WindowAction::kVolumeUp:
            volume_.master = std::min(100, volume_.master + kVolumeStep);
            volume_.muted = false;
            break;
    }
    if (apply_) apply_(volume_);
    win_.ShowVolume(volume_.master, volume_.muted);
}

PlayLoop::PlayLoop(Form1& f, plat::Window& win, const plat::Clock& clock, WindowActions& actions, int watch_floor_ms,
                   LoopListener* listener)
    : f_(f),
      win_(win),
      clock_(clock),
      actions_(actions),
      watch_floor_ms_(watch_floor_ms),
      listener_(listener),
      inputs_(f, clock) {}

void PlayLoop::Handle(const plat::WindowEvent& ev) {
    using E = plat::WindowEvent;
    switch (ev.kind) {
        case E::kQuit: quit_ = true; break;
        case E::kKeyDown:
        case E::kKeyUp: {
            const WindowAction a = inputs_.Key(ev.kind == E::kKeyDown, ev.vk, ev.alt, ev.repeat);
            // The picture is only composed when the action is a screenshot, since Do calls it in
            // that case alone.
            actions_.Do(a, [this] { return PlayerPicture(f_); });
            break;
        }
        case E::kExpose:
            f_.Form_Paint();
            // Forgets which generation was presented, so the next pass of Run composes and
            // presents again.
            shown_ = ~uint64_t(0);
            break;
        case E::kPointer: inputs_.Pointer(ev.x, ev.y); break;
        case E::kButtonDown:
        case E::kButtonUp: inputs_.Button(ev.kind == E::kButtonDown, ev.button, ev.x, ev.y); break;
        case E::kWheel: inputs_.Wheel(ev.notches); break;
        case E::kPadDown:
        case E::kPadUp: inputs_.Pad(ev.kind == E::kPadDown, ev.pad); break;
        case E::kNone: break;
    }
}

// Everything due at this moment, before any timer of it: the window's events, then the
// listener, whose events of this same moment come next.
void PlayLoop::HandleDueNow() {
    // Window events are drained first. The listener is then asked once, and any event it queued is
    // handled before asking again, so a script's events of this moment all come before the next
    // timer fires.
    plat::WindowEvent ev;
    for (;;) {
        while (win_.WaitEvent(0, &ev)) Handle(ev);
        if (!listener_ || quit_) return;
        if (!listener_->Quiet()) {
            quit_ = true;
            return;
        }
        if (!win_.WaitEvent(0, &ev)) return;
        Handle(ev);
    }
}

void PlayLoop::Run(int64_t until_ms) {
    const auto panels = f_.PanelsInZOrder();
    const bool shows = win_.Shows();
    // Starts one refresh in the past so the first pass may present at once.
    int64_t last_present = clock_.NowMs() - kRefreshMs;
    while (!quit_ && !f_.QuitRequested && clock_.NowMs() < until_ms) {
        inputs_.Repeat();
        // Only a frame tick moves the latched presses on; a tick of the other timer leaves them.
        if (FireDueTimers(f_, clock_, watch_floor_ms_).tick) {
            inputs_.AfterTick();
            ++ticks_;
        }
        win_.Service();
        const int64_t now = clock_.NowMs();
        bool pending = false;
        if (shows) {
            const uint64_t gen = plat::CompositionGeneration(f_.window, panels);
            pending = gen != shown_;
            // Presents at most once per kRefreshMs; a change inside that interval stays pending
            // and sets the wake time below.
            if (pending && now - last_present >= kRefreshMs) {
                plat::ComposeInto(frame_, f_.window, panels);
                win_.Present(frame_);
                shown_ = gen;
                last_present = now;
                pending = false;
            }
        }
        HandleDueNow();
        if (quit_) break;
        // Without the frame timer the loop still wakes within a second.
        int64_t wake = f_.total.enabled ? f_.total.next_due : now + 1000;
        // Nothing to watch while no piece is open.
        if (f_.BgmOpen && f_.midiw.enabled) wake = std::min(wake, f_.midiw.next_due);
        if (pending) wake = std::min(wake, last_present + kRefreshMs);
        wake = std::min({wake, inputs_.NextRepeatMs(), win_.NextServiceMs(), until_ms});
        // For example, a wake 40 ms ahead waits 40 ms, one already past waits 0, and one far off
        // is cut to 1000 ms.
        const int timeout = int(std::clamp<int64_t>(wake - now, 0, 1000));
        plat::WindowEvent ev;
        // Waits once with the timeout, then takes whatever else is queued without waiting.
        for (bool got = win_.WaitEvent(timeout, &ev); got; got = win_.WaitEvent(0, &ev)) Handle(ev);
    }
}
