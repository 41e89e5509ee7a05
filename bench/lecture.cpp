// The whole first lecture, headless, Enter held from the main menu to the staff roll: the
// program is started as a process each time, so start-up, picture decoding and the 33 bonus
// copies are all in the wall time. And 続きから to the lecture's last page, which runs the
// whole lecture again (the bonus copies included) before it shows anything.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kScript = R"(hold other
until FrameMode=3,SelectKind=3
release
hold enter
until SceneNo=3,Step=2
until FrameMode=6,TransitionNo=1
expect ClearFlag=1
until FrameMode=7
release
)";

// Read to the last page and left there: the bookmark the resume starts from.
const char* const kToLastPage = R"(hold other
until FrameMode=3,SelectKind=3
release
hold enter
until SceneNo=3,Step=414
release
tick 2
)";

const char* const kResume = R"(hold other
until FrameMode=3,SelectKind=3
release
press enter
until SelectKind=10
press enter
expect SceneNo=3,Step=414
)";

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A fresh game folder like the one the scenario runner makes: links to the content, its own
// midi folder (the program writes its temporary copy there) and settings.
fs::path MakeFolder() {
    const fs::path game = VESARI_GAME_DIR;
    const fs::path dir = fs::temp_directory_path() / ("vesari_bench_lecture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "usb");
    for (const auto& e : fs::directory_iterator(game)) {
        const std::string name = e.path().filename();
        if (name == "Speed" || name == "fontcfg.txt" || name == "vesari" || name[0] == '.') continue;
        if (name == "midi")
            fs::copy(e.path(), dir / "midi", fs::copy_options::recursive);
        else
            fs::create_symlink(e.path(), dir / name);
    }
    fs::copy_file(game / "vesari", dir / "vesari");
    Write(dir / "fontcfg.txt",
          "a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n" + (dir / "usb").string() + "\r\n\r\n\r\nf\r\n");
    Write(dir / "lecture.vs", kScript);
    return dir;
}

void BM_FirstLecture(benchmark::State& state) {
    if (!fs::exists(fs::path(VESARI_GAME_DIR) / "graphic")) {
        state.SkipWithError("no game folder: build the assets first");
        return;
    }
    const fs::path dir = MakeFolder();
    // A first play each time: not completed, nothing copied, no per-user state (and not the
    // player's own).
    const std::string command = "cd '" + dir.string() + "' && XDG_CONFIG_HOME='" + (dir / "config").string() +
                                "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ./vesari --headless --script lecture.vs --dir .";
    for (auto _ : state) {
        state.PauseTiming();
        Write(dir / "Speed", "  \r\n  \r\n  \r\n");
        fs::remove_all(dir / "config");
        for (const auto& e : fs::directory_iterator(dir / "usb")) fs::remove(e.path());
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the lecture script failed");
            break;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FirstLecture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ResumeLastPage(benchmark::State& state) {
    if (!fs::exists(fs::path(VESARI_GAME_DIR) / "graphic")) {
        state.SkipWithError("no game folder: build the assets first");
        return;
    }
    const fs::path dir = MakeFolder();
    Write(dir / "Speed", "  \r\n  \r\n  \r\n");
    Write(dir / "last.vs", kToLastPage);
    Write(dir / "resume.vs", kResume);
    const std::string run = "cd '" + dir.string() + "' && XDG_CONFIG_HOME='" + (dir / "config").string() +
                            "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ./vesari --headless --dir . --script ";
    if (std::system((run + "last.vs").c_str()) != 0) state.SkipWithError("reading to the last page failed");
    for (auto _ : state) {
        if (std::system((run + "resume.vs").c_str()) != 0) {
            state.SkipWithError("the resume script failed");
            break;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ResumeLastPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
