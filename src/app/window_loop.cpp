// Play in a real window: SDL events and the two timers on one thread, sleeping until
// the next due timer or event.
#include <unistd.h>

#include <cstdio>

#include "game/form1.h"
#include "app/play_loop.h"
#include "app/preferences.h"
#include "app/runner.h"
#include "platform/audio/audio_device.h"
#include "platform/files/errors.h"
#include "platform/files/instance_lock.h"
#include "platform/window/sdl_window.h"
#include "render/window_icon.h"

namespace {

const char* const kTitle = "ヴェサリのシナリオ講座";

// Writes the message to stderr, shows a box only when asked, and always returns status 3.
int Fatal(const std::string& message, bool box) {
    std::fprintf(stderr, "vesari: %s\n", message.c_str());
    if (box) plat::SdlWindow::ShowError(kTitle, message);
    return 3;
}

// The display went away under the window: the music copy and the run folder go, then the
// program ends.
Form1* g_form = nullptr;
const plat::UserDirs* g_dirs = nullptr;
// Called when the display is lost. It ends the process with _exit, which runs no destructors and
// no atexit handlers. That is why the music is stopped and the run folder removed here. Errors
// from midistop are swallowed so that the cleanup still reaches the exit.
void DisplayLost() {
    if (g_form) {
        try {
            g_form->midistop();
        } catch (...) {
        }
    }
    if (g_dirs) plat::RemoveRunFolder(*g_dirs);
    std::fprintf(stderr, "vesari: the display was lost; the game ends\n");
    std::fflush(stderr);
    _exit(3);
}

}  // namespace

int RunWindow(const RunOptions& o) {
    // No box is shown here, because events could not even be started.
    if (std::string error; !plat::InitEvents(&error)) return Fatal(error, false);
    std::string warning;
    const std::string prefs_path = PreferencesPath();
    Preferences prefs = LoadPreferences(prefs_path, &warning);
    if (!warning.empty()) std::fprintf(stderr, "vesari: %s\n", warning.c_str());
    // Command-line options override the saved preferences for this run only. A negative volume
    // means the option was not given, and fullscreen can only be switched on this way, not off.
    if (o.fullscreen) prefs.fullscreen = true;
    if (o.music_volume >= 0) prefs.volume.music = o.music_volume;
    if (o.sound_volume >= 0) prefs.volume.sound = o.sound_volume;
    if (o.mute) prefs.volume.muted = true;

    plat::WallClock clock;
    plat::Files files(o.game_dir);
    PlaceUserFiles(files, o.dirs);
    plat::PathResolver resolve = [&files](const std::string& p) { return files.Resolve(p); };
    std::unique_ptr<plat::SdlWindow> win;
    try {
        plat::WindowOptions wo;
        wo.title = kTitle;
        wo.icon.w = wo.icon.h = 32;
        wo.icon.px = DrawWindowIcon(32);
        wo.w = kWindowW;
        wo.h = kWindowH;
        wo.scale = o.scale;
        wo.fullscreen = prefs.fullscreen;
        // wo.saved points to a local of this block, so it is valid only while the window is built
        // here.
        const plat::WindowPlacement saved{prefs.x, prefs.y, prefs.w, prefs.h, false};
        if (prefs.has_window) wo.saved = &saved;
        win = std::make_unique<plat::SdlWindow>(wo);
    } catch (const plat::PlatformError& e) {
        return Fatal(e.what(), false);
    }
    // A second start brings this window to the front.
    plat::ShowRequests show_requests(o.dirs.runtime, &plat::SdlWindow::RequestShow);
    if (o.scale > win->scale())
        std::fprintf(stderr, "vesari: --scale %d does not fit the screen (%dx%d); using --scale %d\n", o.scale,
                     win->screen_w(), win->screen_h(), win->scale());
    auto audio = plat::AudioDevice::Acquire();
    auto sound = plat::MakeMixerSoundPlayer(resolve);
    // A soundfont given on the command line comes first, then the one in the preferences, then the
    // platform default.
    const std::string soundfont = !o.soundfont.empty()     ? o.soundfont
                                  : !prefs.soundfont.empty() ? prefs.soundfont
                                                             : plat::DefaultSoundfont();
    auto mci = plat::MakeMusicDevice(resolve, clock, soundfont);
    auto apply = [&audio](const Volume& v) { audio->SetVolume(v.MusicGain(), v.SoundGain()); };
    apply(prefs.volume);
    Form1 f(Services{&files, mci.get(), sound.get(), &clock});
    g_form = &f;
    f.UserStatePath = UserStatePath(o.game_dir);
    // The game menu's settings are the preferences: shown as they are, kept as soon as changed.
    f.GetPlaySettings = [&prefs, &win] {
        return PlaySettings{prefs.volume.music, prefs.volume.sound, prefs.volume.muted,
                            win->Placement().fullscreen, prefs.auto_speed, prefs.skip_all};
    };
    f.SetPlaySettings = [&prefs, &win, &apply, &prefs_path](const PlaySettings& s) {
        prefs.volume.music = s.music;
        prefs.volume.sound = s.sound;
        prefs.volume.muted = s.muted;
        prefs.auto_speed = s.auto_speed;
        prefs.skip_all = s.skip_all;
        apply(prefs.volume);
        if (s.fullscreen != win->Placement().fullscreen) win->SetFullscreen(s.fullscreen);
        prefs.fullscreen = s.fullscreen;
        std::string error;
        // Preferences are written as soon as a setting changes, unless keep_file is set.
        if (!prefs.keep_file && !SavePreferences(prefs_path, prefs, &error))
            std::fprintf(stderr, "vesari: %s\n", error.c_str());
    };
    // Play must hold the current settings before Form_Load runs.
    f.Play = f.GetPlaySettings();
    g_dirs = &o.dirs;
    // The handler is installed only after g_form and g_dirs are set, so DisplayLost always finds
    // them.
    plat::SetDisplayLostHandler(&DisplayLost);
    WindowActions actions(*win, prefs.volume, apply);
    int status = 0;
    try {
        f.Form_Load();
        // Both timers start from the same instant, taken after Form_Load, so time spent loading
        // does not count as elapsed time.
        const int64_t start = clock.NowMs();
        f.total.Start(start);
        f.midiw.Start(start);
        f.Form_Paint();
        PlayLoop(f, *win, clock, actions).Run();
        // Reached only when the loop ends normally. After a fatal error, Form_Unload is not
        // called, and the status becomes 3.
        f.Form_Unload();
    } catch (const FatalError& e) {
        status = Fatal(e.what(), true);
    } catch (const plat::PlatformError& e) {
        status = Fatal(e.what(), true);
    }
    const plat::WindowPlacement p = win->Placement();
    // The placement is saved even after a fatal error. A window with a zero size leaves has_window
    // false, so the next start does not restore that placement.
    prefs.has_window = p.w > 0 && p.h > 0;
    prefs.x = p.x, prefs.y = p.y, prefs.w = p.w, prefs.h = p.h;
    prefs.fullscreen = p.fullscreen;
    std::string error;
    if (!prefs.keep_file && !SavePreferences(prefs_path, prefs, &error)) std::fprintf(stderr, "vesari: %s\n", error.c_str());
    // Cleared before f goes out of scope, so a late DisplayLost cannot use a destroyed form.
    g_form = nullptr;
    return status;
}
