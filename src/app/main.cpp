#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "platform/files/instance_lock.h"

namespace {

const char* const kUsage =
    "usage: vesari [--dir DIR] [--scale N] [--fullscreen]\n"
    "              [--music-volume N] [--sound-volume N] [--mute] [--soundfont FILE]\n"
    "       vesari --headless --script FILE [--dir DIR]\n"
    "       vesari --help | --version\n";

const char* const kHelp =
    "\n"
    "  --dir DIR           the game folder (default: the program's own folder)\n"
    "  --scale N           window N times the picture's size (default: the largest that fits)\n"
    "  --fullscreen        start in fullscreen\n"
    "  --music-volume N    music loudness, 0-100 (default: as last time, first 100)\n"
    "  --sound-volume N    sound loudness, 0-100 (default: as last time, first 100)\n"
    "  --mute              start muted\n"
    "  --soundfont FILE    the SoundFont (.sf2, .sf3) the music plays with (default: soundfont= in\n"
    "                      preferences.ini, else Debian's default-GM.sf2, default-GM.sf3, TimGM6mb)\n"
    "  --headless --script FILE   run a test script without a window, in virtual time\n"
    "\n"
    "Playing:\n"
    "  Enter, left click, gamepad A              go on, choose\n"
    "  Shift, right click, gamepad B             the other answer, cancel\n"
    "  arrow keys, D-pad, left stick             move the cursor\n"
    "  mouse wheel down / up                     Down / Up (up in a scene: the backlog)\n"
    "  Escape, gamepad Start                     game menu: continue, backlog, settings,\n"
    "                                            back to the title, quit\n"
    "  PageUp / PageDown                         the backlog of pages read; scroll it\n"
    "  Ctrl (held), Tab                          skip pages read before\n"
    "  A                                         auto mode on and off\n"
    "  H, middle click                           hide the message window\n"
    "  Enter, Escape, click on a seen staff roll skip it\n"
    "  pointing at a menu option                 moves the cursor there\n"
    "  F11 or Alt+Enter                          fullscreen on and off\n"
    "  F9 / F10                                  volume down / up\n"
    "  F8                                        mute on and off\n"
    "  F12                                       screenshot to the Pictures folder's vesari/\n"
    "The window's size and place, fullscreen, the volumes, the soundfont, the auto speed and\n"
    "the skip mode are kept in $XDG_CONFIG_HOME/vesari/preferences.ini; the page left, the\n"
    "pages read and the staff roll seen beside it, in state-*.txt.\n";

// A whole number from lo to hi, or a usage error naming the option.
int WholeNumber(const std::string& option, const std::string& v, int lo, int hi, const char* range) {
    long long n = 0;
    bool ok = !v.empty() && v.size() <= 10 && v.find_first_not_of("0123456789") == std::string::npos;
    if (ok) n = std::stoll(v);
    if (!ok || n < lo || n > hi) {
        std::fprintf(stderr, "vesari: %s takes a whole number %s\n", option.c_str(), range);
        std::exit(2);
    }
    return int(n);
}

std::string ExecutableDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

// The data of an installed game, at its place relative to the executable (/usr/games/vesari ->
// /usr/share/games/vesari), so the whole tree may move; "" when this is no installed copy.
std::string InstalledDataDir() {
    std::error_code ec;
    const auto dir = std::filesystem::canonical(ExecutableDir() + "/" + VESARI_DATA_FROM_BIN, ec);
    return !ec && std::filesystem::is_directory(dir, ec) ? dir.string() : std::string();
}

}  // namespace

int Main(int argc, char** argv) {
    RunOptions o;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vesari: %s needs a value\n%s", name, kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        } else if (a == "--version") {
            std::printf("vesari %s\n", VESARI_VERSION);
            return 0;
        } else if (a == "--dir") {
            o.game_dir = value("--dir");
        } else if (a == "--scale") {
            // Larger than the screen is taken down to what fits, with a line saying so.
            o.scale = WholeNumber(a, value("--scale"), 1, INT_MAX, "of at least 1");
        } else if (a == "--music-volume") {
            o.music_volume = WholeNumber(a, value("--music-volume"), 0, 100, "from 0 to 100");
        } else if (a == "--sound-volume") {
            o.sound_volume = WholeNumber(a, value("--sound-volume"), 0, 100, "from 0 to 100");
        } else if (a == "--soundfont") {
            o.soundfont = value("--soundfont");
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--script") {
            o.script = value("--script");
        } else {
            std::fprintf(stderr, "vesari: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (headless != !o.script.empty()) {
        std::fprintf(stderr, "vesari: --headless and --script go together\n%s", kUsage);
        return 2;
    }
    const std::string installed = InstalledDataDir();
    if (o.game_dir.empty()) o.game_dir = installed.empty() ? ExecutableDir() : installed;
    std::error_code ec;
    const auto status = std::filesystem::status(o.game_dir, ec);
    if (!std::filesystem::is_directory(status)) {
        const std::string why = status.type() == std::filesystem::file_type::not_found ? "no such game folder"
                                : ec                                                   ? ec.message()
                                                                                       : "not a folder";
        std::fprintf(stderr, "vesari: %s: %s\n", o.game_dir.c_str(), why.c_str());
        return 3;
    }
    const bool is_installed = !installed.empty() && std::filesystem::equivalent(o.game_dir, installed, ec);
    o.dirs = plat::ChooseUserDirs(o.game_dir, is_installed, /*own_run=*/headless);
    if (headless) {
        const int code = RunHeadless(o);
        plat::RemoveRunFolder(o.dirs);
        return code;
    }
    // A second copy on the same game folder ends at once, saying so, and shows the first.
    if (!plat::AcquireInstanceLock(o.dirs.runtime)) {
        plat::AskRunningCopyToShow(o.dirs.runtime);
        std::fprintf(stderr, "vesari: the game is already running from %s; this copy ends\n", o.game_dir.c_str());
        return 0;
    }
    const int code = RunWindow(o);
    plat::RemoveRunFolder(o.dirs);
    return code;
}

int main(int argc, char** argv) {
    // Pixel buffers and sounds come and go by the megabyte. By default the allocator raises
    // its threshold for a mapping of their own after the first large one is freed, so later
    // pictures fill and fragment the heap, which it then keeps; a fixed threshold gives each
    // large buffer back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Whatever escapes the game's own handling still ends in one line, not an abort.
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesari: %s\n", e.what());
        return 3;
    }
}
