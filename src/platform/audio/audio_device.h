// The one audio output of the program. SDL_mixer opens it once; music is rendered into
// each buffer through the mixer's music hook and the sounds are mixed on top, so both
// share one SDL audio stream.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// Where the music synthesiser's samples go: the audio device in play, a test's own pump offline.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;
    virtual bool ok() const = 0;
    // Frames per second of the output; samples are 16-bit signed, stereo interleaved.
    virtual int rate() const = 0;
    // `render` fills `frames` stereo frames on the output's thread and says whether it wrote
    // them (false: it left the buffer as it was, silent). Null removes the source. Returns
    // only when the old source is no longer running.
    using Render = bool (*)(void* data, int16_t* out, int frames);
    virtual void SetMusic(Render render, void* data) = 0;
};

class AudioDevice : public MusicOutput {
public:
    // The shared output: opened by the first caller, closed when the last holder lets go.
    // When it cannot be opened, one line goes to stderr and ok() is false.
    static std::shared_ptr<AudioDevice> Acquire();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool ok() const override { return ok_; }
    int rate() const override { return rate_; }
    // The music is rendered before the sounds are mixed in.
    void SetMusic(Render render, void* data) override;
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
