// The real sound player: SDL_mixer's channel 0 of the shared audio output, so a new sound
// cuts the old one off. Loaded sounds are kept by path up to a byte budget, the least
// recently played dropped first; the game has a dozen small files.
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <set>

#include "platform/audio/audio_device.h"
#include "platform/files/errors.h"
#include "platform/files/files.h"
#include "platform/audio/media.h"

namespace plat {

namespace {

constexpr int kChannel = 0;
constexpr size_t kMaxSoundBytes = 32 << 20;
// Sounds kept loaded, as played (16-bit stereo): the short effects that come back often fit,
// a long one is loaded again when it comes back.
constexpr size_t kKeptSoundBytes = 1 << 20;

class MixerSoundPlayer : public SoundPlayer {
public:
    explicit MixerSoundPlayer(PathResolver resolve) : resolve_(std::move(resolve)), audio_(AudioDevice::Acquire()) {
        if (!audio_->ok()) return;
        if (Mix_AllocateChannels(-1) <= kChannel) Mix_AllocateChannels(kChannel + 1);
        MakeBeep();
    }

    ~MixerSoundPlayer() override {
        if (!audio_->ok()) return;
        Mix_HaltChannel(kChannel);
        for (auto& [path, kept] : chunks_) Mix_FreeChunk(kept.chunk);
        if (beep_) Mix_FreeChunk(beep_);
    }

    void sndPlaySoundA(const char* path, unsigned flags) override {
        if (!audio_->ok()) return;
        looping_ = flags & SND_LOOP;
        if (!path) {
            Mix_HaltChannel(kChannel);
            return;
        }
        Mix_Chunk* chunk = Load(path);
        if (!chunk) chunk = beep_;  // as the old system played its default sound
        if (!chunk) return;
        Mix_PlayChannel(kChannel, chunk, (flags & SND_LOOP) ? -1 : 0);
        // Only now, with the channel playing the new sound, may the others be freed.
        DropOldSounds(chunk);
    }

    bool Playing() const override { return audio_->ok() && !looping_ && Mix_Playing(kChannel); }

private:
    Mix_Chunk* Load(const std::string& game_path) {
        auto it = chunks_.find(game_path);
        if (it != chunks_.end()) {
            it->second.last_use = ++uses_;
            return it->second.chunk;
        }
        std::string real;
        try {
            real = resolve_(game_path);
        } catch (const std::exception&) {
            return nullptr;
        }
        // Sound effects are short files: a giant (by the file system's size, whatever its
        // header claims) or something other than a file (a pipe would stall the open) is
        // not one of them. SDL_mixer judges the rest; what it refuses gets the beep.
        std::vector<unsigned char> wav;
        try {
            wav = ReadRegularFile(real, kMaxSoundBytes, real);
        } catch (const PlatformError& e) {
            if (e.number() != kFileNotFound && e.number() != kPathNotFound) Report(game_path, e.what());
            return nullptr;
        }
        if (wav.empty()) {
            Report(game_path, real + ": empty file");
            return nullptr;
        }
        ClampChunkSizes(wav);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!chunk) Report(game_path, real + ": " + Mix_GetError());
        // Only found files are kept: a missing one may still be put in place later.
        if (chunk) chunks_[game_path] = {chunk, ++uses_};
        return chunk;
    }

    void DropOldSounds(const Mix_Chunk* playing) {
        size_t bytes = 0;
        for (const auto& [path, kept] : chunks_) bytes += kept.chunk->alen;
        while (bytes > kKeptSoundBytes) {
            auto oldest = chunks_.end();
            for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
                if (it->second.chunk != playing && (oldest == chunks_.end() || it->second.last_use < oldest->second.last_use))
                    oldest = it;
            if (oldest == chunks_.end()) return;
            bytes -= oldest->second.chunk->alen;
            Mix_FreeChunk(oldest->second.chunk);
            chunks_.erase(oldest);
        }
    }

    // SDL allocates what a chunk header claims before it reads, so a 200-byte file that
    // claims 2 GiB (a placeholder size, a cut recording) would reserve 2 GiB. The file system
    // has the last word: no RIFF or chunk size may run past the bytes the file holds.
    static void ClampChunkSizes(std::vector<unsigned char>& wav) {
        auto get = [&wav](size_t at) {
            return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
                   uint32_t(wav[at + 3]) << 24;
        };
        auto put = [&wav](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) wav[at + i] = static_cast<unsigned char>(v >> (8 * i));
        };
        if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0) return;
        if (get(4) > wav.size() - 8) put(4, uint32_t(wav.size() - 8));
        for (size_t at = 12; at + 8 <= wav.size();) {
            const size_t room = wav.size() - at - 8;
            if (get(at + 4) > room) put(at + 4, uint32_t(room));
            at += 8 + size_t(get(at + 4)) + (get(at + 4) & 1);
        }
    }

    // Once per sound: the file and why it was refused.
    void Report(const std::string& game_path, const std::string& why) {
        if (!reported_.insert(game_path).second) return;
        std::fprintf(stderr, "vesari: %s; playing the default sound instead\n", why.c_str());
    }

    // A short two-tone chime, made for the output format (16-bit stereo at the device rate).
    void MakeBeep() {
        const int rate = audio_->rate();
        const int frames = rate * 180 / 1000;
        beep_samples_.resize(static_cast<size_t>(frames) * 2);
        for (int i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / rate;
            double freq = i < frames / 2 ? 988.0 : 784.0;
            double envelope = std::min(1.0, i / (0.004 * rate)) * std::min(1.0, (frames - i) / (0.02 * rate));
            auto v = static_cast<int16_t>(std::sin(2 * M_PI * freq * t) * envelope * 6000);
            beep_samples_[2 * i] = beep_samples_[2 * i + 1] = v;
        }
        beep_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(beep_samples_.data()),
                                  static_cast<Uint32>(beep_samples_.size() * sizeof(int16_t)));
    }

    PathResolver resolve_;
    std::shared_ptr<AudioDevice> audio_;
    struct Kept {
        Mix_Chunk* chunk;
        uint64_t last_use;
    };
    std::map<std::string, Kept> chunks_;
    uint64_t uses_ = 0;
    std::set<std::string> reported_;
    std::vector<int16_t> beep_samples_;
    Mix_Chunk* beep_ = nullptr;
    bool looping_ = false;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeMixerSoundPlayer(PathResolver resolve) {
    return std::make_unique<MixerSoundPlayer>(std::move(resolve));
}

}  // namespace plat
