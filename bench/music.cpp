// Changing the piece and finding its end: our music device (one synth, soundfont loaded
// once, a player per piece) against SDL_mixer's own MIDI music (Mix_LoadMUS per piece),
// both on the same soundfont and the same file, both on SDL's dummy driver unless
// SDL_AUDIODRIVER says otherwise.
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/media.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

void Vlq(Bytes& b, uint32_t v) {
    unsigned char tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = static_cast<unsigned char>((v & 0x7F) | 0x80);
    while (n) b.push_back(tmp[--n]);
}

void Be(Bytes& b, uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A format 1 file: a conductor track and `voices` tracks of `notes` eighth notes each
// at 120 beats per minute (480 ticks a beat), so about notes / 4 seconds long.
Bytes Piece(int voices, int notes) {
    Bytes b = {'M', 'T', 'h', 'd'};
    Be(b, 6, 4), Be(b, 1, 2), Be(b, static_cast<uint32_t>(voices + 1), 2), Be(b, 480, 2);
    auto track = [&b](const Bytes& t) {
        b.insert(b.end(), {'M', 'T', 'r', 'k'});
        Be(b, static_cast<uint32_t>(t.size()), 4);
        b.insert(b.end(), t.begin(), t.end());
    };
    track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00});
    for (int v = 0; v < voices; ++v) {
        Bytes t = {0x00, static_cast<unsigned char>(0xC0 | v), static_cast<unsigned char>(v * 8)};
        for (int i = 0; i < notes; ++i) {
            auto key = static_cast<unsigned char>(48 + v * 5 + (i * 7) % 12);
            Vlq(t, 0), t.insert(t.end(), {static_cast<unsigned char>(0x90 | v), key, 90});
            Vlq(t, 240), t.insert(t.end(), {static_cast<unsigned char>(0x80 | v), key, 0});
        }
        t.insert(t.end(), {0x00, 0xFF, 0x2F, 0x00});
        track(t);
    }
    return b;
}

struct Files {
    std::string dir, song, short_piece;
    double short_ms = 0;
    Files() {
        std::string pattern = "/tmp/vesari-bench-music-XXXXXX";
        dir = mkdtemp(pattern.data()) ? pattern : "/tmp";
        song = Write("song.mid", Piece(6, 240));  // a minute, 1440 notes
        Bytes s = Piece(1, 6);                     // six eighth notes: 1.5 s, over the shortest run
        short_ms = plat::MidiLengthMs(s);
        short_piece = Write("short.mid", s);
    }
    ~Files() { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string Write(const std::string& name, const Bytes& b) const {
        std::string p = dir + "/" + name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return p;
    }
    plat::PathResolver Resolver() const {
        return [this](const std::string& game_path) { return game_path == "midi\\short.mid" ? short_piece : song; };
    }
};

const Files& TheFiles() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static Files files;
    return files;
}

// SDL_mixer's own MIDI music of one file; `music` stays null, with the benchmark skipped,
// when there is no audio device or the file does not load.
struct MixerMusic {
    MixerMusic(benchmark::State& state, const std::string& path) {
        if (!audio->ok() || !Mix_SetSoundFonts(plat::kDefaultSoundfont))
            state.SkipWithError("no audio device");
        else if (!(music = Mix_LoadMUS(path.c_str())))
            state.SkipWithError(Mix_GetError());
    }
    ~MixerMusic() {
        if (!music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    std::shared_ptr<plat::AudioDevice> audio = plat::AudioDevice::Acquire();
    Mix_Music* music = nullptr;
};

void BM_ChangePiece_OurDevice(benchmark::State& state) {
    const Files& f = TheFiles();
    auto mci = plat::MakeFluidSynthMci(f.Resolver());
    if (mci->mciSendStringA("open midi\\song.mid alias bgm", nullptr) != 0) {
        state.SkipWithError("no music device");
        return;
    }
    mci->mciSendStringA("play bgm notify", nullptr);
    for (auto _ : state) {
        mci->mciSendStringA("stop bgm", nullptr);
        mci->mciSendStringA("close bgm", nullptr);
        mci->mciSendStringA("open midi\\song.mid alias bgm", nullptr);
        mci->mciSendStringA("play bgm notify", nullptr);
    }
}

void BM_ChangePiece_SdlMixer(benchmark::State& state) {
    const Files& f = TheFiles();
    MixerMusic m(state, f.song);
    if (!m.music) return;
    Mix_PlayMusic(m.music, 0);
    for (auto _ : state) {
        Mix_HaltMusic();
        Mix_FreeMusic(m.music);
        m.music = Mix_LoadMUS(f.song.c_str());
        Mix_PlayMusic(m.music, 0);
    }
}

// Manual time: how long after the piece's length the device first answers "stopped".
template <typename Start, typename Playing>
void MeasureEndDelay(benchmark::State& state, double length_ms, Start start, Playing playing) {
    for (auto _ : state) {
        start();
        auto t0 = Clock::now();
        while (playing() && Clock::now() - t0 < std::chrono::seconds(15)) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.SetIterationTime((ms - length_ms) / 1000.0);
    }
}

void BM_EndDelay_OurDevice(benchmark::State& state) {
    const Files& f = TheFiles();
    auto mci = plat::MakeFluidSynthMci(f.Resolver());
    if (mci->mciSendStringA("open midi\\short.mid alias bgm", nullptr) != 0) {
        state.SkipWithError("no music device");
        return;
    }
    MeasureEndDelay(
        state, f.short_ms,
        [&] {
            mci->mciSendStringA("seek bgm to start", nullptr);
            mci->mciSendStringA("play bgm notify", nullptr);
        },
        [&] {
            std::string answer;
            mci->mciSendStringA("status bgm mode", &answer);
            return answer == "playing";
        });
}

void BM_EndDelay_SdlMixer(benchmark::State& state) {
    const Files& f = TheFiles();
    MixerMusic m(state, f.short_piece);
    if (!m.music) return;
    MeasureEndDelay(
        state, f.short_ms, [&] { Mix_PlayMusic(m.music, 0); }, [] { return Mix_PlayingMusic() != 0; });
}

BENCHMARK(BM_ChangePiece_OurDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangePiece_SdlMixer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndDelay_OurDevice)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndDelay_SdlMixer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
