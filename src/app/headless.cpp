// The headless driver: plays a script of key events, ticks and checks through the play loop, in virtual time.
#include <cstdio>
#include <filesystem>

#include "game/form1.h"
#include "app/play_loop.h"
#include "app/preferences.h"
#include "app/runner.h"
#include "app/script.h"
#include "platform/files/errors.h"
#include "platform/files/files.h"

int RunHeadless(const RunOptions& o) {
    // Only a regular file of bounded size: a folder, a pipe or a device is refused at once.
    Script script;
    try {
        const auto bytes = plat::ReadRegularFile(o.script, kMaxScriptBytes, o.script);
        script = ParseScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const plat::PlatformError& e) {
        std::fprintf(stderr, "vesari: cannot read the script: %s\n", e.what());
        return 2;
    }
    // F12 in a script saves where a relative `shot` does, not among the pictures of whoever runs it.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    SetScreenshotFolder(ec ? std::string(".") : here.string());
    plat::VirtualClock clock;
    plat::Files files(o.game_dir);
    PlaceUserFiles(files, o.dirs);
    plat::PathResolver resolve = [&files](const std::string& p) { return files.Resolve(p); };
    auto mci = plat::MakeVirtualMci(resolve, clock);
    auto sound = plat::MakeRecordingSoundPlayer();
    Form1 f(Services{&files, mci.get(), sound.get(), &clock});
    f.UserStatePath = UserStatePath(o.game_dir);
    try {
        f.Form_Load();
        f.total.Start(clock.NowMs());
        f.midiw.Start(clock.NowMs());
        f.Form_Paint();
        PlayScript(f, clock, script);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.message.c_str());
        return e.status;
    } catch (const FatalError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.what());
        return 3;
    } catch (const plat::PlatformError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.what());
        return 3;
    }
    return 0;
}
