#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "platform/instance_lock.h"

namespace {

const char* const kUsage =
    "usage: vesari [--dir DIR] [--scale N] [--fullscreen]\n"
    "       vesari --headless --script FILE [--dir DIR]\n"
    "       vesari --help | --version\n";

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

int main(int argc, char** argv) {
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
            std::printf("%s", kUsage);
            return 0;
        } else if (a == "--version") {
            std::printf("vesari %s\n", VESARI_VERSION);
            return 0;
        } else if (a == "--dir") {
            o.game_dir = value("--dir");
        } else if (a == "--scale") {
            const std::string v = value("--scale");
            o.scale = std::atoi(v.c_str());
            if (o.scale < 1 || o.scale > 8 || v.find_first_not_of("0123456789") != std::string::npos) {
                std::fprintf(stderr, "vesari: --scale takes a whole number from 1 to 8\n");
                return 2;
            }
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
    if (!std::filesystem::is_directory(o.game_dir)) {
        std::fprintf(stderr, "vesari: %s: no such game folder\n", o.game_dir.c_str());
        return 3;
    }
    std::error_code ec;
    const bool is_installed = !installed.empty() && std::filesystem::equivalent(o.game_dir, installed, ec);
    o.dirs = plat::ChooseUserDirs(o.game_dir, is_installed);
    if (headless) return RunHeadless(o);
    // A second copy on the same game folder ends at once, silently.
    if (!plat::AcquireInstanceLock(o.dirs.runtime)) return 0;
    return RunWindow(o);
}
