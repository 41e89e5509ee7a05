// The real sound player: SDL_mixer's channel 0 of the shared audio output, so a new sound
// cuts the old one off. Loaded sounds are kept by path; the game has a dozen small files.
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <map>

#include "platform/audio_device.h"
#include "platform/files.h"
#include "platform/media.h"

namespace plat {

namespace {

constexpr int kChannel = 0;
constexpr size_t kMaxSoundBytes = 32 << 20;

// A RIFF WAVE file whose chunks all lie inside it. SDL reserves a chunk's stated length
// before it reads the chunk, so a damaged length field in a tiny file would ask for gigabytes.
bool IsWholeWav(const std::vector<unsigned char>& d) {
    auto le32 = [&d](size_t at) { return uint32_t(d[at]) | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24; };
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return false;
    size_t at = 12;
    while (at + 8 <= d.size()) {
        const uint32_t len = le32(at + 4);
        if (len > d.size() - at - 8) return false;
        at += 8 + size_t(len) + (len & 1);
    }
    return true;
}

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
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        if (beep_) Mix_FreeChunk(beep_);
    }

    void sndPlaySoundA(const char* path, unsigned flags) override {
        if (!audio_->ok()) return;
        if (!path) {
            Mix_HaltChannel(kChannel);
            return;
        }
        Mix_Chunk* chunk = Load(path);
        if (!chunk) chunk = beep_;  // as the old system played its default sound
        if (!chunk) return;
        Mix_PlayChannel(kChannel, chunk, (flags & SND_LOOP) ? -1 : 0);
    }

private:
    Mix_Chunk* Load(const std::string& game_path) {
        auto it = chunks_.find(game_path);
        if (it != chunks_.end()) return it->second;
        std::string real;
        try {
            real = resolve_(game_path);
        } catch (const std::exception&) {
            return nullptr;
        }
        // Sound effects are short WAV files: a giant, something other than a file (a pipe
        // would stall the open) or a damaged WAV is not one of them and gets the beep.
        std::vector<unsigned char> wav;
        try {
            wav = ReadRegularFile(real, kMaxSoundBytes, real);
        } catch (const std::exception&) {
            return nullptr;
        }
        if (!IsWholeWav(wav)) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        // Only found files are kept: a missing one may still be put in place later.
        if (chunk) chunks_[game_path] = chunk;
        return chunk;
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
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int16_t> beep_samples_;
    Mix_Chunk* beep_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeMixerSoundPlayer(PathResolver resolve) {
    return std::make_unique<MixerSoundPlayer>(std::move(resolve));
}

}  // namespace plat
