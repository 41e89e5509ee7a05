// Full-surface raster operations against memcpy/memset of the same bytes and against
// SDL_BlitSurface of the same size and format.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_support.h"
#include "platform/pictures/row_ops.h"
#include "platform/pictures/surface.h"

namespace {

// The colour is set as back_color before Clear, so the clear fills the whole kW x kH surface with
// it.
plat::Surface Make(uint32_t c) {
    plat::Surface s(kW, kH);
    s.back_color = c;
    s.Clear();
    return s;
}

void BM_Memcpy(benchmark::State& st) { MemcpyFullSurface(st); }

// It writes the same byte count as the memcpy figure. DoNotOptimize and ClobberMemory keep the
// stores from being dropped as dead writes.
void BM_Memset(benchmark::State& st) {
    std::vector<uint32_t> b(kW * kH);
    for (auto _ : st) {
        std::memset(b.data(), 0x5A, kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}

// It saves the row-kernel width flag, sets it for this run and puts it back at the end. This keeps
// later benchmarks in the same process on the width they started with.
void BM_BitBlt(benchmark::State& st, plat::Rop rop, bool wide = true) {
    const bool was = plat::rows::Wide();
    plat::rows::SetWide(wide);
    plat::Surface src = Make(0x3C3C3C), dst = Make(0xF0F0F0);
    for (auto _ : st) {
        plat::BitBlt(dst, 0, 0, 800, 576, src, 0, 0, rop);
        benchmark::DoNotOptimize(dst.pixels().data());
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
    plat::rows::SetWide(was);
}

// The far corner kW - 1, kH - 1 is the last pixel, so each iteration fills the whole surface in
// kMaskPen mode.
void BM_MaskPenBox(benchmark::State& st) {
    plat::Surface dst = Make(0xF0F0F0);
    dst.draw_mode = plat::kMaskPen;
    for (auto _ : st) {
        dst.BoxFill(0, 0, kW - 1, kH - 1, 0x00FFFF);
        benchmark::DoNotOptimize(dst.pixels().data());
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}

// SDL's plain copy, and its blended copy: the read-modify-write that compares with AND and XOR.
void BM_SdlBlitSurface(benchmark::State& st, SDL_BlendMode mode) {
    // Blending needs a source alpha, so the blend case uses ARGB8888 and the 0x80 top byte of the
    // fill is used. The copy case has both surfaces in RGB888, where that byte is ignored.
    const Uint32 format = mode == SDL_BLENDMODE_NONE ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(a, nullptr, 0x80123456);
    SDL_SetSurfaceBlendMode(a, mode);
    for (auto _ : st) {
        SDL_BlitSurface(a, nullptr, b, nullptr);
        benchmark::DoNotOptimize(b->pixels);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Memset);
// The capture name makes this run "BM_SdlBlitSurface/copy", the name Finalize looks for as the SDL
// baseline.
BENCHMARK_CAPTURE(BM_SdlBlitSurface, copy, SDL_BLENDMODE_NONE);
BENCHMARK_CAPTURE(BM_SdlBlitSurface, blend, SDL_BLENDMODE_BLEND);
BENCHMARK_CAPTURE(BM_BitBlt, SRCCOPY, plat::SRCCOPY);
BENCHMARK_CAPTURE(BM_BitBlt, SRCAND, plat::SRCAND);
BENCHMARK_CAPTURE(BM_BitBlt, SRCINVERT, plat::SRCINVERT);
// The 16-byte kernels, as on a processor without AVX2.
BENCHMARK_CAPTURE(BM_BitBlt, SRCAND_16, plat::SRCAND, false);
BENCHMARK_CAPTURE(BM_BitBlt, SRCINVERT_16, plat::SRCINVERT, false);
BENCHMARK(BM_MaskPenBox);

// Prints each figure with its ratio to memcpy and to SDL_BlitSurface after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // It keeps one time per run name. If the name is already in times_, the entry is overwritten
    // and name is cleared so nothing is added. With three repetitions, the three runs and then the
    // median all land in one entry, and the median is written last.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the figure.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            std::string name = r.run_name.str();
            for (auto& [n, t] : times_)
                if (n == name) t = r.GetAdjustedRealTime(), name.clear();
            if (!name.empty()) times_.emplace_back(name, r.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A baseline that never ran stays 0, and its ratio column then prints 0 instead of
        // dividing by zero.
        double memcpy_t = 0, sdl_t = 0;
        for (auto& [n, t] : times_) {
            if (n == "BM_Memcpy") memcpy_t = t;
            if (n == "BM_SdlBlitSurface/copy") sdl_t = t;
        }
        // Every benchmark here keeps the default nanosecond unit, so dividing the adjusted time by
        // 1000 gives microseconds.
        std::printf("\n%-28s %12s %10s %10s\n", "figure", "time (us)", "/memcpy", "/SDL copy");
        for (auto& [n, t] : times_)
            std::printf("%-28s %12.1f %10.2f %10.2f\n", n.c_str(), t / 1000.0, memcpy_t ? t / memcpy_t : 0,
                        sdl_t ? t / sdl_t : 0);
    }

private:
    // Pairs of run name and time, in the order each name was first reported.
    std::vector<std::pair<std::string, double>> times_;
};

// It replaces BENCHMARK_MAIN so the ratio reporter's Finalize prints its table after the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
