// One tick of the staff roll against one memcpy of a whole 785 x 587 surface.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/media.h"

namespace {

constexpr int kW = 785, kH = 587;
constexpr size_t kBytes = size_t(kW) * kH * 4;

// A loaded game, headless, with the roll prepared over its background.
struct Game {
    plat::VirtualClock clock;
    plat::Files files{VESARI_GAME_DIR};
    std::unique_ptr<plat::MciLayer> mci =
        plat::MakeVirtualMci([this](const std::string& p) { return files.Resolve(p); }, clock);
    std::unique_ptr<plat::SoundPlayer> sound = plat::MakeRecordingSoundPlayer();
    Form1 f{Services{&files, mci.get(), sound.get(), &clock}};

    Game() {
        f.Form_Load();
        f.LoadPicture(f.buffer2, "graphic\\background\\nightstation.qvj");
        f.スタッフ表示開始();
        f.スタッフ表示中();  // prints "★Staff★"
    }
};

void BM_Memcpy(benchmark::State& st) {
    std::vector<uint32_t> a(size_t(kW) * kH, 0x123456), b(size_t(kW) * kH);
    for (auto _ : st) {
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}

void BM_StaffRollScrollTick(benchmark::State& st) {
    std::unique_ptr<Game> g;
    try {
        g = std::make_unique<Game>();
    } catch (const std::exception& e) {
        st.SkipWithError(e.what());
        return;
    }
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
    std::unique_ptr<Game> g;
    try {
        g = std::make_unique<Game>();
    } catch (const std::exception& e) {
        st.SkipWithError(e.what());
        return;
    }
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
