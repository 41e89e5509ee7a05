// The one audio output of the program. SDL_mixer opens it once; music is rendered into
// each buffer through the mixer's music hook and the sounds are mixed on top, so both
// share one SDL audio stream.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class AudioDevice {
public:
    // The shared output: opened by the first caller, closed when the last holder lets go.
    // When it cannot be opened, one line goes to stderr and ok() is false.
    static std::shared_ptr<AudioDevice> Acquire();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool ok() const { return ok_; }
    // Frames per second of the output; samples are 16-bit signed, stereo interleaved.
    int rate() const { return rate_; }

    // `render` fills `frames` stereo frames on the audio thread, before the sounds are
    // mixed in. Null removes the source. Returns only when the old source is no longer running.
    using Render = void (*)(void* data, int16_t* out, int frames);
    void SetMusic(Render render, void* data);
    // Loudness of the music and of the sounds, each 0 (silent) to 1 (as recorded).
    void SetVolume(double music, double sound);

private:
    AudioDevice();
    static void Hook(void* self, uint8_t* stream, int len);

    bool ok_ = false;
    int rate_ = 0;
    Render render_ = nullptr;
    void* render_data_ = nullptr;
    std::atomic<int> music_gain_{kUnity};  // in 1/kUnity
    static constexpr int kUnity = 1024;
};

}  // namespace plat
