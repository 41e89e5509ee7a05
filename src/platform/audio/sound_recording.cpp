#include "platform/audio/media.h"

namespace plat {

namespace {

// The headless sound player: remembers every call for the tests and plays nothing.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void sndPlaySoundA(const char* path, unsigned flags) override { calls_.push_back({path ? path : "", flags}); }
    void Silent(const char* path, unsigned flags) override { sndPlaySoundA(path, flags); }
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeRecordingSoundPlayer() { return std::make_unique<RecordingSoundPlayer>(); }

}  // namespace plat
