// The real music device's output, rendered by the test itself as fast as it goes, in the
// blocks the synth renders.
#pragma once
#include <cstdint>

#include "platform/audio/audio_device.h"

class OfflineOutput : public plat::MusicOutput {
public:
    static constexpr int kRate = 44100, kBlock = 64;
    bool ok() const override { return true; }
    int rate() const override { return kRate; }
    void SetMusic(Render render, void* data) override { render_ = render, data_ = data; }
    // One block; whether the synth played it (it does not while a piece waits for its presets).
    bool Pump() {
        int16_t buf[kBlock * 2] = {};
        return render_ && render_(data_, buf, kBlock);
    }

private:
    Render render_ = nullptr;
    void* data_ = nullptr;
};
