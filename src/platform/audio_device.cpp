#include "platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <mutex>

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "vesari: no audio device (%s); playing without sound\n", SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts, so the music hook can rely on 16-bit stereo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kFramesPerBuffer, nullptr, 0) != 0) {
        std::fprintf(stderr, "vesari: no audio device (%s); playing without sound\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    d->render_(d->render_data_, reinterpret_cast<int16_t*>(stream), len / 4);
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
