// The real music device: one FluidSynth synth with the soundfont loaded once; each open
// piece is a FluidSynth player on that synth. The synth renders inside the audio callback,
// and the players are timed by the samples it renders, so a piece runs exactly as fast as
// it is heard and its end is seen within one audio buffer. Of the soundfont only the presets
// the game's pieces use are loaded; a piece that uses others brings them as it opens.
#include <fluidsynth.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/fluid_log.h"
#include "platform/audio/mci_device.h"
#include "platform/audio/soundfont_presets.h"

namespace plat {

namespace {

constexpr double kGain = 0.75;

class FluidSynthMci : public MciDevice {
public:
    FluidSynthMci(PathResolver resolve, const std::string& soundfont, const std::vector<std::string>& pieces)
        : MciDevice(std::move(resolve), false), audio_(AudioDevice::Acquire()) {
        if (!audio_->ok()) return;  // the device already said why
        CaptureFluidLog();

        settings_ = new_fluid_settings();
        if (settings_) {
            fluid_settings_setnum(settings_, "synth.sample-rate", audio_->rate());
            // Players advance with the rendered samples, not with a timer thread of their own.
            fluid_settings_setstr(settings_, "player.timing-source", "sample");
            // A new player would reset the synth as it starts and cut the notes still ringing
            // from the loop before; an open resets it itself.
            fluid_settings_setint(settings_, "player.reset-synth", 0);
            // FluidSynth's default gain leaves the General MIDI pieces some 13 dB under the
            // sound effects; this puts them near -21 LUFS (-24 dBFS RMS) with their peaks under -4 dBFS.
            fluid_settings_setnum(settings_, "synth.gain", kGain);
            synth_ = new_fluid_synth(settings_);
        }
        if (!synth_) {
            std::fprintf(stderr, "vesari: no music synthesizer (%s); playing without music\n", TakeFluidLog().c_str());
            return;
        }
        presets_.emplace(synth_, soundfont);
        if (!presets_->Load(PresetsOfPieces(pieces), true)) {
            std::string why = TakeFluidLog();
            std::fprintf(stderr, "vesari: no soundfont (%s%s%s); playing without music\n", soundfont.c_str(),
                         why.empty() ? "" : ": ", why.c_str());
            presets_.reset();
            delete_fluid_synth(synth_);
            synth_ = nullptr;
            return;
        }
        audio_->SetMusic(&FluidSynthMci::Render, this);
    }

    ~FluidSynthMci() override {
        if (synth_) audio_->SetMusic(nullptr, nullptr);
        CloseAll();
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }

    bool audible() const { return synth_ != nullptr; }

private:
    // What the pieces select; nothing when one of them may select anything.
    std::optional<PresetSet> PresetsOfPieces(const std::vector<std::string>& pieces) const {
        PresetSet all{{0, 0}, {128, 0}};
        for (const std::string& path : pieces) {
            const auto smf = PlayablePiece(path);
            if (!smf) continue;  // it will not open either
            const auto used = PresetsOfPiece(*smf);
            if (!used) return std::nullopt;
            all.insert(used->begin(), used->end());
        }
        return all;
    }

    struct FluidPiece : Piece {
        FluidSynthMci* owner = nullptr;
        std::vector<unsigned char> smf;
        fluid_player_t* player = nullptr;
        // The player itself stays "playing" for seconds after the last event, while notes
        // fade and reverb rings out; the end of the piece is found from its ticks instead.
        std::atomic<bool> ended{false};
        int total_ticks = -1;  // audio thread only

        ~FluidPiece() override {
            if (!owner) return;
            std::lock_guard<std::mutex> lock(owner->render_mutex_);
            fluid_synth_all_sounds_off(owner->synth_, -1);
            if (player) delete_fluid_player(player);
            --owner->pieces_;
        }
    };

    static void Render(void* data, int16_t* out, int frames) {
        auto* self = static_cast<FluidSynthMci*>(data);
        std::lock_guard<std::mutex> lock(self->render_mutex_);
        // With nothing open the buffer stays silent and the synth costs nothing.
        if (self->pieces_ > 0) fluid_synth_write_s16(self->synth_, frames, out, 0, 2, out, 1, 2);
    }

    // On the audio thread, after the player has sent the events up to `tick`.
    static int OnTick(void* data, int tick) {
        auto* p = static_cast<FluidPiece*>(data);
        if (p->total_ticks < 0) p->total_ticks = fluid_player_get_total_ticks(p->player);
        if (tick >= p->total_ticks) p->ended.store(true);
        return FLUID_OK;
    }

    // A fresh player at the start of the piece, replacing the old one. A new piece starts on a
    // synth reset to its start-up state; a loop restart only releases the notes still held,
    // so that they die away under the new start as a player would let them. With
    // render_mutex_ held.
    bool Rewind(FluidPiece& p, bool reset) {
        if (reset)
            fluid_synth_system_reset(synth_);
        else
            fluid_synth_all_notes_off(synth_, -1);
        if (p.player) delete_fluid_player(p.player);
        p.ended.store(false);
        p.total_ticks = -1;
        p.player = new_fluid_player(synth_);
        if (!p.player) return false;
        if (fluid_player_add_mem(p.player, p.smf.data(), p.smf.size()) != FLUID_OK) {
            delete_fluid_player(p.player);
            p.player = nullptr;
            return false;
        }
        fluid_player_set_tick_callback(p.player, &FluidSynthMci::OnTick, &p);
        return true;
    }

    // Its players find the end themselves, as they play.
    bool NeedsLength() const override { return false; }

    unsigned Open(std::vector<unsigned char> smf, double, std::unique_ptr<Piece>* piece) override {
        if (!synth_) return MCIERR_CANNOT_LOAD_DRIVER;
        auto p = std::make_unique<FluidPiece>();
        p->smf = std::move(smf);
        std::lock_guard<std::mutex> lock(render_mutex_);
        // A piece the game did not name at the start. Should its presets not load, it plays
        // with FluidSynth's stand-ins, as with a soundfont that lacks them.
        presets_->Load(PresetsOfPiece(p->smf), false);
        p->owner = this;
        ++pieces_;
        if (!Rewind(*p, true)) return MCIERR_HARDWARE;  // (the lock is released before `p` goes)
        *piece = std::move(p);
        return 0;
    }

    unsigned Play(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        if (!p.player) return MCIERR_HARDWARE;
        // A piece that ran to its end stays there until a seek, as on the old device.
        if (p.ended.load() || fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING) return 0;
        std::lock_guard<std::mutex> lock(render_mutex_);
        // After a stop the player goes on from where it was.
        return fluid_player_play(p.player) == FLUID_OK ? 0 : MCIERR_HARDWARE;
    }

    bool IsPlaying(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        return p.player && !p.ended.load() && fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING;
    }

    unsigned SeekToStart(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        std::lock_guard<std::mutex> lock(render_mutex_);
        return Rewind(p, false) ? 0 : MCIERR_HARDWARE;
    }

    unsigned Stop(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        if (!p.player) return MCIERR_HARDWARE;
        std::lock_guard<std::mutex> lock(render_mutex_);
        if (fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING) fluid_player_stop(p.player);
        fluid_synth_all_sounds_off(synth_, -1);
        return 0;
    }

    std::shared_ptr<AudioDevice> audio_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::optional<SoundfontPresets> presets_;
    std::mutex render_mutex_;  // held by the audio thread while the synth renders
    int pieces_ = 0;           // open pieces with a player; guarded by render_mutex_
};

}  // namespace

std::unique_ptr<MciLayer> MakeFluidSynthMci(PathResolver resolve, const std::string& soundfont,
                                            const std::vector<std::string>& pieces) {
    return std::make_unique<FluidSynthMci>(std::move(resolve), soundfont, pieces);
}

std::unique_ptr<MciLayer> MakeMusicDevice(PathResolver resolve, const Clock& clock, const std::string& soundfont,
                                          const std::vector<std::string>& pieces) {
    auto real = std::make_unique<FluidSynthMci>(resolve, soundfont, pieces);
    if (real->audible()) return real;
    real.reset();
    return MakeTimedMci(std::move(resolve), clock);
}

}  // namespace plat
