// The headless music device: a piece takes as long as its tempo map says, measured on
// the clock the driver advances.
#include <algorithm>

#include "platform/audio/mci_device.h"

namespace plat {

namespace {

class VirtualMci : public MciDevice {
public:
    VirtualMci(PathResolver resolve, const Clock& clock, bool keep_log)
        : MciDevice(std::move(resolve), keep_log), clock_(clock) {}
    ~VirtualMci() override { CloseAll(); }

private:
    struct VirtualPiece : Piece {
        double length_ms = 0;
        double position_ms = 0;  // where play resumes
        bool playing = false;
        int64_t started_at = 0;  // clock time of the position above
    };

    bool NeedsLength() const override { return true; }

    unsigned Open(const std::string&, std::vector<unsigned char>, double length_ms, std::unique_ptr<Piece>* piece) override {
        auto p = std::make_unique<VirtualPiece>();
        p->length_ms = length_ms;
        *piece = std::move(p);
        return 0;
    }

    double Position(const VirtualPiece& p) const {
        if (!p.playing) return p.position_ms;
        return std::min(p.length_ms, p.position_ms + static_cast<double>(clock_.NowMs() - p.started_at));
    }

    unsigned Play(Piece& piece) override {
        auto& p = static_cast<VirtualPiece&>(piece);
        if (p.playing && Position(p) < p.length_ms) return 0;  // already playing: goes on
        p.position_ms = Position(p);
        p.playing = true;
        p.started_at = clock_.NowMs();
        return 0;
    }

    bool IsPlaying(Piece& piece) override {
        auto& p = static_cast<VirtualPiece&>(piece);
        return p.playing && Position(p) < p.length_ms;
    }

    unsigned SeekToStart(Piece& piece) override {
        auto& p = static_cast<VirtualPiece&>(piece);
        p.playing = false;  // a seek leaves the device stopped at the new place
        p.position_ms = 0;
        return 0;
    }

    unsigned Stop(Piece& piece) override {
        auto& p = static_cast<VirtualPiece&>(piece);
        p.position_ms = Position(p);
        p.playing = false;
        return 0;
    }

    const Clock& clock_;
};

}  // namespace

std::unique_ptr<MciLayer> MakeVirtualMci(PathResolver resolve, const Clock& clock) {
    return std::make_unique<VirtualMci>(std::move(resolve), clock, true);
}

std::unique_ptr<MciLayer> MakeTimedMci(PathResolver resolve, const Clock& clock) {
    return std::make_unique<VirtualMci>(std::move(resolve), clock, false);
}

}  // namespace plat
