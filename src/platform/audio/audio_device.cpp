#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/window/quiet_stderr.h"

namespace plat {

namespace {

constexpr int kRate = 44100;
// About 23 ms a buffer: short enough that the end of a piece is seen promptly.
constexpr int kFramesPerBuffer = 1024;

std::mutex g_mutex;
std::weak_ptr<AudioDevice> g_device;

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::Acquire() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::shared_ptr<AudioDevice> device = g_device.lock();
    if (!device) {
        device.reset(new AudioDevice());
        g_device = device;
    }
    return device;
}

AudioDevice::AudioDevice() {
    std::string error;
    {
        // Without a sound card the sound libraries SDL tries print a screenful; ours is one line.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kFramesPerBuffer, nullptr, 0) != 0) {
            // No format changes allowed: SDL converts, so the music hook can rely on 16-bit stereo.
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!error.empty()) {
        std::fprintf(stderr, "vesari: no audio device (%s); playing without sound\n", error.c_str());
        return;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    rate_ = freq;
    ok_ = true;
}

AudioDevice::~AudioDevice() {
    if (!ok_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Hook(void* self, uint8_t* stream, int len) {
    auto* d = static_cast<AudioDevice*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    if (!d->render_(d->render_data_, out, len / 4)) return;
    const int gain = d->music_gain_.load(std::memory_order_relaxed);
    if (gain != kUnity)
        for (int i = 0; i < len / 2; ++i) out[i] = int16_t(out[i] * gain / kUnity);
}

void AudioDevice::SetVolume(double music, double sound) {
    music_gain_ = int(std::lround(std::clamp(music, 0.0, 1.0) * kUnity));
    if (ok_) Mix_MasterVolume(int(std::lround(std::clamp(sound, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void AudioDevice::SetMusic(Render render, void* data) {
    if (!ok_) return;
    // Mix_HookMusic takes the audio lock, so the callback never sees half a change.
    Mix_HookMusic(nullptr, nullptr);
    render_ = render;
    render_data_ = data;
    if (render) Mix_HookMusic(&AudioDevice::Hook, this);
}

}  // namespace plat
