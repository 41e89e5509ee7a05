// What the bench programs share: the play field's size, one memcpy of a whole surface (the
// figure the surface work is measured against) and a headless Form1 over the game folder.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/form1.h"
#include "platform/window/clock.h"
#include "platform/files/files.h"
#include "platform/audio/media.h"

constexpr int kW = 785, kH = 587;
constexpr size_t kBytes = size_t(kW) * kH * 4;

inline void MemcpyFullSurface(benchmark::State& st) {
    std::vector<uint32_t> a(size_t(kW) * kH, 0x123456), b(size_t(kW) * kH);
    for (auto _ : st) {
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * kBytes);
}

// The generated game folder, with the headless music device and sound player.
struct HeadlessGame {
    plat::VirtualClock clock;
    plat::Files files{VESARI_GAME_DIR};
    std::unique_ptr<plat::MciLayer> mci =
        plat::MakeVirtualMci([this](const std::string& p) { return files.Resolve(p); }, clock);
    std::unique_ptr<plat::SoundPlayer> sound = plat::MakeRecordingSoundPlayer();
    Form1 f{Services{&files, mci.get(), sound.get(), &clock}};
};
