// The headless driver: runs a script of key events, ticks and checks in virtual time.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/form1.h"
#include "app/runner.h"
#include "app/script.h"
#include "platform/errors.h"

int RunHeadless(const RunOptions& o) {
    std::ifstream in(o.script);
    if (!in) {
        std::fprintf(stderr, "vesari: %s: cannot read the script\n", o.script.c_str());
        return 2;
    }
    plat::VirtualClock clock;
    plat::Files files(o.game_dir);
    PlaceUserFiles(files, o.dirs);
    plat::PathResolver resolve = [&files](const std::string& p) { return files.Resolve(p); };
    auto mci = plat::MakeVirtualMci(resolve, clock);
    auto sound = plat::MakeRecordingSoundPlayer();
    Form1 f(Services{&files, mci.get(), sound.get(), &clock});
    try {
        f.Form_Load();
        f.total.Start(clock.NowMs());
        f.midiw.Start(clock.NowMs());
        f.Form_Paint();
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ScriptDriver(f, clock).Run(ParseScript(text));
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.message.c_str());
        return e.status;
    } catch (const FatalError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.what());
        return 3;
    } catch (const plat::PlatformError& e) {
        std::fprintf(stderr, "vesari: %s\n", e.what());
        return 3;
    } catch (const ImmediateExit& e) {
        return e.status;
    }
    return 0;
}
