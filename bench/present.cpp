// One frame of the screen wipe against one memcpy of a whole surface, and a full message
// of four rows (88 glyphs) drawn by the text renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "game/form1.h"
#include "bench_support.h"
#include "platform/audio/media.h"

namespace {

// A Form1 whose presentation surfaces are laid out as at start-up. The font comes from the
// generated game folder when it is there, else from a sheet of 5000 cells made here.
class Stage : public HeadlessGame {
public:
    Stage() {
        f.LayOutControls();
        std::mt19937 rng(1);
        for (auto& p : f.buffer2.pixels()) p = rng() & 0xFFFFFF;

        const std::string game = VESARI_GAME_DIR;
        if (std::filesystem::exists(game + "/font/font") && std::filesystem::exists(game + "/font/word_t")) {
            f.LoadSheet(f.FTS, "font\\font.");
            f.WordTableRead();
            real_font = true;
        } else {
            auto sheet = std::make_shared<plat::Image>();
            sheet->w = 32 * 100;
            sheet->h = 32 * 50;
            sheet->px.resize(size_t(sheet->w) * sheet->h);
            for (auto& p : sheet->px) p = rng() & 1 ? 0xFFFFFF : 0;
            f.FTS = plat::Sheet(*sheet);
            f.FontRows = 50;
            f.FontCols = 100;
            for (int k = 0; k < 5000; ++k) {
                const char32_t c = U'\u4E00' + k;  // three bytes in UTF-8
                f.FontChars[k] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 63)), char(0x80 | (c & 63))};
            }
        }
        // 88 different glyphs spread over the whole table, in colours.
        const int cells = f.FontRows * f.FontCols;
        int n = 0;
        for (int k = cells - 1; n < 88 && k >= 0; k -= std::max(cells / 100, 1)) {
            if (f.FontChars[k].empty() || f.FontChars[k] == "#" || f.FontChars[k] == " ") continue;
            if (n % 22 == 0) message += "Ｃ" + std::to_string(2 + n / 22);
            message += f.FontChars[k];
            ++n;
        }
        glyphs = n;
    }

    bool real_font = false;
    std::string message;
    int glyphs = 0;
};

void BM_MemcpyFullSurface(benchmark::State& st) { MemcpyFullSurface(st); }

void BM_WipeFrame(benchmark::State& st) {
    Stage s;
    const int kind = int(st.range(0));
    for (auto _ : st) {
        s.f.EffectKind = kind;
        s.f.EffectPos = 136;  // a window of half the field
        s.f.画面エフェクト処理2();
        benchmark::DoNotOptimize(s.f.window.pixels().data());
        benchmark::ClobberMemory();
    }
    st.SetLabel(kind == 1 ? "opening" : "closing");
}

void BM_FourRowMessage(benchmark::State& st) {
    Stage s;
    s.f.FontType = int(st.range(0));
    if (s.f.FontType == 1) s.f.fontst.SetFontName(s.f.window.font_name());
    for (auto _ : st) {
        s.f.msgbx.Clear();
        int x = 0, y = 0;
        s.f.Fprces(x, y, s.message, Slots::msgbx);
        benchmark::DoNotOptimize(s.f.msgbx.pixels().data());
        benchmark::ClobberMemory();
    }
    st.SetLabel(std::to_string(s.glyphs) + " glyphs, " + (s.real_font ? "game font table" : "made-up table of 5000") +
                (s.f.FontType == 0 ? ", sheet" : ", system font"));
}

}  // namespace

BENCHMARK(BM_MemcpyFullSurface);
BENCHMARK(BM_WipeFrame)->Arg(1)->Arg(2);
BENCHMARK(BM_FourRowMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
