// The real music device: one FluidSynth synth with the soundfont loaded once; each open
// piece is a FluidSynth player on that synth. The synth renders inside the audio callback,
// and the players are timed by the samples it renders, so a piece runs exactly as fast as
// it is heard and its end is seen within one audio buffer.
//
// The soundfont is read on a thread of its own, so the window never waits for it: FluidSynth
// reads the presets' headers, and loads a preset's samples only when asked (its dynamic
// sample loading). Each piece's presets are loaded, and pinned, before the piece plays, so
// that nothing is read from the file while the synth renders; until then the piece waits,
// "playing", in silence.
#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/fluid_log.h"
#include "platform/audio/mci_device.h"
#include "platform/audio/midi_presets.h"
#include "platform/files/files.h"

namespace plat {

namespace {

constexpr double kGain = 0.75;
// The RIFF format allows no larger file.
constexpr size_t kMaxSoundfontBytes = size_t(UINT32_MAX) + 8;

std::string BankProgram(const PresetId& id) { return std::to_string(id.first) + ":" + std::to_string(id.second); }

// The soundfont opened as the game's content is: a pipe, a device or a folder at its name
// is refused at once instead of stalling the start. It stays open while the synth reads it.
std::FILE* OpenSoundfont(const std::string& path, std::string* why) {
    std::FILE* f = nullptr;
    try {
        f = OpenRegularFile(path, kMaxSoundfontBytes, path);
    } catch (const std::exception& e) {
        *why = e.what();
        return nullptr;
    }
    unsigned char head[12] = {};
    if (std::fread(head, 1, sizeof head, f) != sizeof head || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "sfbk", 4) != 0) {
        *why = path + ": not a SoundFont file";
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// FluidSynth's SoundFont reader reads through these. On the loader's thread a read fails once
// the device is going, so that a large soundfont's samples are not waited for at the end.
thread_local const std::atomic<bool>* t_quitting = nullptr;

void* SfOpen(const char* name) { return std::fopen(name, "rb"); }
int SfRead(void* buf, fluid_long_long_t count, void* f) {
    if (t_quitting && *t_quitting) return FLUID_FAILED;
    return count >= 0 && std::fread(buf, 1, size_t(count), static_cast<std::FILE*>(f)) == size_t(count) ? FLUID_OK
                                                                                                         : FLUID_FAILED;
}
int SfSeek(void* f, fluid_long_long_t offset, int origin) {
    return fseeko(static_cast<std::FILE*>(f), off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}
fluid_long_long_t SfTell(void* f) { return ftello(static_cast<std::FILE*>(f)); }
int SfClose(void* f) { return std::fclose(static_cast<std::FILE*>(f)) == 0 ? FLUID_OK : FLUID_FAILED; }

class FluidSynthMci : public MciDevice {
public:
    FluidSynthMci(PathResolver resolve, const std::string& soundfont, std::shared_ptr<MusicOutput> out)
        : MciDevice(std::move(resolve), false), out_(out ? std::move(out) : AudioDevice::Acquire()),
          soundfont_(soundfont) {
        if (!out_->ok()) return;  // the device already said why
        CaptureFluidLog();
        std::string why;
        file_ = OpenSoundfont(soundfont, &why);
        if (!file_) {
            std::fprintf(stderr, "vesari: no soundfont (%s); playing without music\n", why.c_str());
            return;
        }
        settings_ = new_fluid_settings();
        if (settings_) {
            fluid_settings_setnum(settings_, "synth.sample-rate", out_->rate());
            // Players advance with the rendered samples, not with a timer thread of their own.
            fluid_settings_setstr(settings_, "player.timing-source", "sample");
            // A new player would reset the synth as it starts and cut the notes still ringing
            // from the loop before; an open resets it itself.
            fluid_settings_setint(settings_, "player.reset-synth", 0);
            // FluidSynth's default gain leaves the General MIDI pieces some 13 dB under the
            // sound effects; this puts them near -21 LUFS (-24 dBFS RMS) with their peaks under -4 dBFS.
            fluid_settings_setnum(settings_, "synth.gain", kGain);
            fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
            synth_ = new_fluid_synth(settings_);
        }
        if (!synth_) {
            std::fprintf(stderr, "vesari: no music synthesizer (%s); playing without music\n", TakeFluidLog().c_str());
            return;
        }
        if (fluid_sfloader_t* reader = new_fluid_defsfloader(settings_)) {
            fluid_sfloader_set_callbacks(reader, SfOpen, SfRead, SfSeek, SfTell, SfClose);
            fluid_synth_add_sfloader(synth_, reader);  // tried first
        }
        loader_ = std::thread(&FluidSynthMci::Loader, this);
        out_->SetMusic(&FluidSynthMci::Render, this);
    }

    ~FluidSynthMci() override {
        quitting_ = true;
        if (synth_) out_->SetMusic(nullptr, nullptr);
        CloseAll();
        if (loader_.joinable()) {
            {
                std::lock_guard<std::mutex> lock(jobs_mutex_);
                quit_ = true;
            }
            jobs_changed_.notify_all();
            loader_.join();
        }
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
        if (file_) std::fclose(file_);
    }

    bool audible() const { return synth_ != nullptr; }

private:
    struct FluidPiece : Piece {
        FluidSynthMci* owner = nullptr;
        std::string name;
        std::vector<unsigned char> smf;
        std::optional<PiecePresets> presets;  // nothing: any preset may be selected
        // Waiting for its presets (guarded by jobs_mutex_); then whether play was asked for.
        bool waiting = false, play_asked = false;
        fluid_player_t* player = nullptr;
        // The player itself stays "playing" for seconds after the last event, while notes
        // fade and reverb rings out; the end of the piece is found from its ticks instead.
        std::atomic<bool> ended{false};
        int total_ticks = -1;     // audio thread only
        int64_t started_at = 0;   // frames_ when the player started; guarded by render_mutex_

        ~FluidPiece() override {
            if (!owner) return;
            std::lock_guard<std::mutex> jobs(owner->jobs_mutex_);
            if (waiting) {
                auto& w = owner->waiting_;
                w.erase(std::remove(w.begin(), w.end(), this), w.end());
                return;
            }
            std::lock_guard<std::mutex> lock(owner->render_mutex_);
            fluid_synth_all_sounds_off(owner->synth_, -1);
            if (player) delete_fluid_player(player);
            --owner->pieces_;
        }
    };

    static bool Render(void* data, int16_t* out, int frames) {
        auto* self = static_cast<FluidSynthMci*>(data);
        std::lock_guard<std::mutex> lock(self->render_mutex_);
        // With nothing open the buffer stays silent and the synth costs nothing; while the
        // loader reads samples the synth is left alone, not waited for.
        if (self->pieces_ == 0 || self->loading_) return false;
        fluid_synth_write_s16(self->synth_, frames, out, 0, 2, out, 1, 2);
        self->frames_ += frames;
        return true;
    }

    // On the audio thread, after the player has sent the events up to `tick`. A piece that
    // ends at once still counts as a second long, so that a loop never restarts faster.
    static int OnTick(void* data, int tick) {
        auto* p = static_cast<FluidPiece*>(data);
        if (p->total_ticks < 0) p->total_ticks = fluid_player_get_total_ticks(p->player);
        if (tick >= p->total_ticks &&
            p->owner->frames_ - p->started_at >= int64_t(p->owner->out_->rate()) * kShortestRunMs / 1000)
            p->ended.store(true);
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

    // With render_mutex_ held.
    unsigned StartPlayer(FluidPiece& p) {
        p.started_at = frames_;
        return fluid_player_play(p.player) == FLUID_OK ? 0 : MCIERR_HARDWARE;
    }

    // Whether the presets `p` selects are in the synth. With jobs_mutex_ held.
    bool Loaded(const FluidPiece& p) const {
        if (!loaded_ || busy_) return false;
        if (pinned_all_ || sfont_id_ == FLUID_FAILED) return true;
        return p.presets && std::includes(pinned_.begin(), pinned_.end(), p.presets->reachable.begin(),
                                          p.presets->reachable.end());
    }

    // The piece's presets are in the synth: it gets its player, and plays if asked to.
    // With jobs_mutex_ held.
    void Ready(FluidPiece& p) {
        Report(p);
        std::lock_guard<std::mutex> lock(render_mutex_);
        p.waiting = false;
        ++pieces_;
        if (Rewind(p, true) && p.play_asked) StartPlayer(p);
    }

    // One line for each piece that asks for presets the soundfont lacks. With jobs_mutex_ held.
    void Report(const FluidPiece& p) {
        if (sfont_id_ == FLUID_FAILED || !p.presets || !reported_.insert(p.name).second) return;
        fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth_, sfont_id_);
        auto has = [sfont](int bank, int prog) { return sfont && fluid_sfont_get_preset(sfont, bank, prog); };
        std::string missing;
        bool silent = false;
        for (const PresetId& id : p.presets->named) {
            if (has(id.first, id.second)) continue;
            missing += (missing.empty() ? "" : ", ") + BankProgram(id);
            // FluidSynth's stand-ins: the drum bank's first kit, or bank 0's program, then its first.
            silent |= id.first == 128 ? !has(128, 0) : !has(0, id.second) && !has(0, 0);
        }
        if (missing.empty()) return;
        std::fprintf(stderr, "vesari: %s: the soundfont %s has no preset %s (bank:program); %s\n", p.name.c_str(),
                     soundfont_.c_str(), missing.c_str(), silent ? "some parts are silent" : "stand-ins play them");
    }

    // The loader's thread: the soundfont, then the presets of each piece as it is opened.
    void Loader() {
        t_quitting = &quitting_;
        // The file as it was opened, whatever has happened to its name since.
        const std::string name = "/proc/self/fd/" + std::to_string(fileno(file_));
        SetLoading(true);
        const int id = fluid_synth_sfload(synth_, name.c_str(), 0);
        SetLoading(false);
        std::unique_lock<std::mutex> jobs(jobs_mutex_);
        loaded_ = true;
        sfont_id_ = id;
        if (id == FLUID_FAILED) {
            // The pieces still play, silently, and take their time.
            const std::string why = TakeFluidLog();
            std::fprintf(stderr, "vesari: no soundfont (%s%s%s); playing without music\n", soundfont_.c_str(),
                         why.empty() ? "" : ": ", why.c_str());
        }
        while (true) {
            // What the waiting pieces select, and is not loaded yet.
            PresetSet wanted;
            bool all = false;
            for (FluidPiece* p : waiting_) {
                if (!p->presets) all = true;
                else wanted.insert(p->presets->reachable.begin(), p->presets->reachable.end());
            }
            if (sfont_id_ == FLUID_FAILED || pinned_all_) wanted.clear(), all = false;
            for (const PresetId& id : pinned_) wanted.erase(id);
            if (all || !wanted.empty()) {
                busy_ = true;
                jobs.unlock();
                const bool pinned_all = Pin(all, wanted);
                jobs.lock();
                busy_ = false;
                pinned_.insert(wanted.begin(), wanted.end());
                pinned_all_ |= pinned_all;
            }
            for (FluidPiece* p : std::vector<FluidPiece*>(waiting_))
                if (Loaded(*p)) Ready(*p);
            waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [](FluidPiece* p) { return !p->waiting; }),
                           waiting_.end());
            if (quit_) return;
            jobs_changed_.wait(jobs, [this] { return quit_ || !waiting_.empty(); });
            if (quit_) return;
        }
    }

    // Loads and pins presets, every one of the soundfont's when `all`; a preset the soundfont
    // lacks is what a fallback stands in for. Without jobs_mutex_.
    bool Pin(bool all, const PresetSet& wanted) {
        SetLoading(true);
        if (all) {
            if (fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth_, sfont_id_)) {
                fluid_sfont_iteration_start(sfont);
                while (fluid_preset_t* preset = fluid_sfont_iteration_next(sfont)) {
                    if (quitting_) break;
                    fluid_synth_pin_preset(synth_, sfont_id_, fluid_preset_get_banknum(preset),
                                           fluid_preset_get_num(preset));
                }
            }
        }
        for (const PresetId& id : wanted)
            if (!quitting_) fluid_synth_pin_preset(synth_, sfont_id_, id.first, id.second);
        TakeFluidLog();  // the presets it lacks, which Report names
        SetLoading(false);
        return all;
    }

    // While loading, the audio thread leaves the synth alone: it would wait for it otherwise.
    void SetLoading(bool on) {
        std::lock_guard<std::mutex> lock(render_mutex_);
        loading_ = on;
    }

    // Its players find the end themselves, as they play.
    bool NeedsLength() const override { return false; }

    unsigned Open(const std::string& name, std::vector<unsigned char> smf, double,
                  std::unique_ptr<Piece>* piece) override {
        if (!synth_) return MCIERR_CANNOT_LOAD_DRIVER;
        auto p = std::make_unique<FluidPiece>();
        p->name = name;
        p->presets = ReadPiecePresets(smf);
        p->smf = std::move(smf);
        std::unique_lock<std::mutex> jobs(jobs_mutex_);
        p->owner = this;
        if (Loaded(*p)) {
            Ready(*p);
            if (!p->player) return MCIERR_HARDWARE;
        } else {
            p->waiting = true;
            waiting_.push_back(p.get());
            jobs.unlock();
            jobs_changed_.notify_all();
        }
        *piece = std::move(p);
        return 0;
    }

    unsigned Play(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        std::lock_guard<std::mutex> jobs(jobs_mutex_);
        if (p.waiting) {
            p.play_asked = true;
            return 0;
        }
        if (!p.player) return MCIERR_HARDWARE;
        // A piece that ran to its end stays there until a seek, as on the old device.
        if (p.ended.load() || fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING) return 0;
        std::lock_guard<std::mutex> lock(render_mutex_);
        // After a stop the player goes on from where it was.
        return StartPlayer(p);
    }

    bool IsPlaying(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        std::lock_guard<std::mutex> jobs(jobs_mutex_);
        if (p.waiting) return p.play_asked;
        return p.player && !p.ended.load() && fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING;
    }

    unsigned SeekToStart(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        std::lock_guard<std::mutex> jobs(jobs_mutex_);
        if (p.waiting) {
            p.play_asked = false;
            return 0;
        }
        std::lock_guard<std::mutex> lock(render_mutex_);
        return Rewind(p, false) ? 0 : MCIERR_HARDWARE;
    }

    unsigned Stop(Piece& piece) override {
        auto& p = static_cast<FluidPiece&>(piece);
        std::lock_guard<std::mutex> jobs(jobs_mutex_);
        if (p.waiting) {
            p.play_asked = false;
            return 0;
        }
        if (!p.player) return MCIERR_HARDWARE;
        std::lock_guard<std::mutex> lock(render_mutex_);
        if (fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING) fluid_player_stop(p.player);
        fluid_synth_all_sounds_off(synth_, -1);
        return 0;
    }

    std::shared_ptr<MusicOutput> out_;
    std::string soundfont_;
    std::FILE* file_ = nullptr;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;

    // Taken before render_mutex_ when both are held.
    std::mutex jobs_mutex_;
    std::condition_variable jobs_changed_;
    std::thread loader_;
    std::vector<FluidPiece*> waiting_;  // for their presets
    bool loaded_ = false;               // the soundfont has been read, or refused
    bool busy_ = false;                 // the loader is loading presets
    bool quit_ = false;
    std::atomic<bool> quitting_{false};  // quit_, for the loader while it loads
    int sfont_id_ = FLUID_FAILED;
    PresetSet pinned_;
    bool pinned_all_ = false;
    std::set<std::string> reported_;    // pieces whose missing presets were named

    std::mutex render_mutex_;  // held by the audio thread while the synth renders
    bool loading_ = false;     // the loader has the synth; guarded by render_mutex_
    int pieces_ = 0;           // open pieces with a player; guarded by render_mutex_
    int64_t frames_ = 0;       // rendered; guarded by render_mutex_
};

}  // namespace

std::string DefaultSoundfont() {
    // Debian's General MIDI alternatives, as the system administrator set them.
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"}) {
        struct stat st{};
        if (::stat(path, &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return kDefaultSoundfont;
}

std::unique_ptr<MciLayer> MakeFluidSynthMci(PathResolver resolve, const std::string& soundfont,
                                            std::shared_ptr<MusicOutput> out) {
    return std::make_unique<FluidSynthMci>(std::move(resolve), soundfont, std::move(out));
}

std::unique_ptr<MciLayer> MakeMusicDevice(PathResolver resolve, const Clock& clock, const std::string& soundfont) {
    auto real = std::make_unique<FluidSynthMci>(resolve, soundfont, nullptr);
    if (real->audible()) return real;
    real.reset();
    return MakeTimedMci(std::move(resolve), clock);
}

}  // namespace plat
