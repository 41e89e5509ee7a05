// The judge of a piece of music is the synthesiser's own MIDI player: a piece is played,
// silently and as fast as it goes, by a FluidSynth player on a synth without sounds, timed
// by the samples it renders as the real device's players are. What it refuses, the devices
// refuse; the sample at which it reaches the last tick is the piece's length.
#include <fluidsynth.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/fluid_log.h"
#include "platform/audio/media.h"
#include "platform/audio/smf.h"

namespace plat {

namespace {

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("MIDI file: " + why); }

// The player reads a header chunk of exactly six bytes followed by the tracks. Files with a
// longer header or chunks of other kinds before or between the tracks are common and valid:
// such a file is handed to it with the header cut to six bytes and only the track chunks.
std::vector<unsigned char> Tidy(const std::vector<unsigned char>& smf) {
    const size_t n = smf.size();
    if (n < 14 || std::memcmp(smf.data(), "MThd", 4) != 0) return smf;
    const uint32_t header = Be32(&smf[4]);
    if (header < 6 || header > n - 8) return smf;
    std::vector<unsigned char> out(smf.begin(), smf.begin() + 14);
    out[4] = out[5] = out[6] = 0, out[7] = 6;
    bool changed = header != 6;
    for (size_t at = 8 + header; at < n;) {
        if (n - at < 8) return smf;  // a torn chunk: the player's own verdict
        const uint32_t len = Be32(&smf[at + 4]);
        if (len > n - at - 8) return smf;
        if (std::memcmp(&smf[at], "MTrk", 4) == 0)
            out.insert(out.end(), smf.begin() + long(at), smf.begin() + long(at + 8 + len));
        else
            changed = true;
        at += 8 + len;
    }
    return changed ? out : smf;
}

// A piece the judge played; `length_ms` < 0: it stopped at the limit it was given.
struct Run {
    double length_ms = -1;
    int notes = 0;
    int total_ticks = 0;
};

class Judge {
public:
    static Judge& Get() {
        static Judge j;
        return j;
    }

    // Plays `smf` for at most `limit_ms`; throws with the player's reason when it refuses.
    Run Play(const std::vector<unsigned char>& smf, double limit_ms) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A synth of its own for each judgement: it costs a tenth of a millisecond to make,
        // and kept it would hold most of a megabyte for the whole game.
        const std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> owned(
            settings_ ? new_fluid_synth(settings_) : nullptr, delete_fluid_synth);
        fluid_synth_t* const synth = owned.get();
        if (!synth) Fail("no synthesiser to read it");
        TakeFluidLog();
        State s;
        s.player = new_fluid_player(synth);
        if (!s.player) Fail("no player");
        fluid_player_set_playback_callback(s.player, &Judge::OnEvent, &s);
        fluid_player_set_tick_callback(s.player, &Judge::OnTick, &s);
        if (fluid_player_add_mem(s.player, smf.data(), smf.size()) != FLUID_OK || fluid_player_play(s.player) != FLUID_OK) {
            delete_fluid_player(s.player);
            Fail("not loaded");
        }
        const long limit = long(limit_ms / 1000.0 * kRate) + kBlock;
        float left[kBlock], right[kBlock];
        long frames = 0;  // the player's clock: what was rendered before the block
        while (!s.ended && fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING && frames < limit) {
            s.frames = frames;
            fluid_synth_write_float(synth, kBlock, left, 0, 1, right, 0, 1);
            frames += kBlock;
        }
        Run r;
        r.notes = s.notes;
        r.total_ticks = s.total_ticks;
        if (s.ended) r.length_ms = double(s.end_frame) * 1000.0 / kRate;
        // The player gives up on a file it cannot read before its first tick.
        // A player that stops before the last tick refused the file (or it holds nothing).
        const bool refused = !s.ended && fluid_player_get_status(s.player) != FLUID_PLAYER_PLAYING;
        fluid_player_stop(s.player);
        delete_fluid_player(s.player);
        if (refused) {
            const std::string why = TakeFluidLog();
            Fail(why.empty() ? "the piece holds nothing to play" : why);
        }
        return r;
    }

private:
    // One 64-frame block per call: the player's clock moves by blocks, and the tick of the
    // end is found to the block.
    static constexpr int kBlock = 64;
    static constexpr double kRate = 22050;

    struct State {
        fluid_player_t* player = nullptr;
        long frames = 0;  // rendered before the current block
        long end_frame = 0;
        int total_ticks = -1;
        int notes = 0;
        bool ended = false;
    };

    static int OnEvent(void* data, fluid_midi_event_t* e) {
        if (fluid_midi_event_get_type(e) == 0x90 && fluid_midi_event_get_velocity(e) > 0) ++static_cast<State*>(data)->notes;
        return FLUID_OK;
    }

    // The same rule as the real device's: the piece ends when the player reaches its last tick.
    static int OnTick(void* data, int tick) {
        auto* s = static_cast<State*>(data);
        if (s->total_ticks < 0) s->total_ticks = fluid_player_get_total_ticks(s->player);
        if (!s->ended && tick >= s->total_ticks) {
            s->ended = true;
            s->end_frame = s->frames;  // the player's clock stood here for this block
        }
        return FLUID_OK;
    }

    Judge() {
        CaptureFluidLog();
        settings_ = new_fluid_settings();
        if (!settings_) return;
        fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_settings_setint(settings_, "synth.reverb.active", 0);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        fluid_settings_setint(settings_, "synth.polyphony", 1);
    }
    ~Judge() {
        if (settings_) delete_fluid_settings(settings_);
    }

    std::mutex mutex_;
    fluid_settings_t* settings_ = nullptr;
};

// A piece that ends within this without a note would be restarted over and over in silence.
constexpr double kSilentEndMs = 1000;
// Longer than this the judge does not play a piece to its end.
constexpr double kLongestMs = 60 * 60 * 1000;

// Verdicts by content: the game opens the same few pieces again and again.
struct Verdict {
    std::vector<unsigned char> tidy;
    std::string refusal;
    double length_ms = -1;  // < 0: not measured yet
};
std::mutex g_cache_mutex;
std::map<std::string, Verdict> g_cache;  // by the file's bytes

Verdict Judged(const std::vector<unsigned char>& smf, bool measure) {
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    if (g_cache.size() > 64) g_cache.clear();
    auto [it, fresh] = g_cache.try_emplace(std::string(smf.begin(), smf.end()));
    Verdict& v = it->second;
    if (!v.refusal.empty() || (!fresh && (!measure || v.length_ms >= 0))) return v;
    try {
        if (fresh) v.tidy = Tidy(smf);
        const Run r = Judge::Get().Play(v.tidy, measure ? kLongestMs : kSilentEndMs);
        if (r.length_ms >= 0 && r.length_ms < kSilentEndMs && r.notes == 0)
            Fail("the piece plays no note and ends at once");
        if (measure && r.length_ms < 0) Fail("the piece is longer than an hour");
        if (measure) v.length_ms = r.length_ms;
    } catch (const std::runtime_error& e) {
        v.refusal = e.what();
    }
    return v;
}

}  // namespace

std::vector<unsigned char> PlayableMidi(const std::vector<unsigned char>& smf) {
    const Verdict v = Judged(smf, false);
    if (!v.refusal.empty()) throw std::runtime_error(v.refusal);
    return v.tidy;
}

double MidiLengthMs(const std::vector<unsigned char>& smf) {
    const Verdict v = Judged(smf, true);
    if (!v.refusal.empty()) throw std::runtime_error(v.refusal);
    return v.length_ms;
}

}  // namespace plat
