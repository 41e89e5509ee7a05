// One tick of the staff roll against one memcpy of a whole 785 x 587 surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/form1.h"
#include "bench_support.h"

namespace {

// A loaded game, headless, with the roll prepared over its background.
struct Game : HeadlessGame {
    Game() {
        f.Form_Load();
        f.LoadPicture(f.buffer2, "graphic\\background\\nightstation.qvj");
        f.スタッフ表示開始();
        f.スタッフ表示中();  // prints "★Staff★"
    }
};

// Null, with the benchmark skipped, when the game folder does not load.
std::unique_ptr<Game> LoadGame(benchmark::State& st) {
    try {
        return std::make_unique<Game>();
    } catch (const std::exception& e) {
        st.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_Memcpy(benchmark::State& st) { MemcpyFullSurface(st); }

void BM_StaffRollScrollTick(benchmark::State& st) {
    const std::unique_ptr<Game> g = LoadGame(st);
    if (!g) return;
    Form1& f = g->f;
    for (auto _ : st) {
        f.RollScroll = 0;  // every call a scroll tick, never a print tick
        f.スタッフ表示中();
        benchmark::DoNotOptimize(f.Buffer1.pixels().data());
        benchmark::ClobberMemory();
    }
}

// For comparison: a print tick draws one line of text and copies nothing.
void BM_StaffRollPrintTick(benchmark::State& st) {
    const std::unique_ptr<Game> g = LoadGame(st);
    if (!g) return;
    Form1& f = g->f;
    for (auto _ : st) {
        f.RollLine = 5;  // "メインプログラム"
        f.RollScroll = 32;
        f.スタッフ表示中();
        benchmark::DoNotOptimize(f.efect.pixels().data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_StaffRollScrollTick);
BENCHMARK(BM_StaffRollPrintTick);
BENCHMARK_MAIN();
