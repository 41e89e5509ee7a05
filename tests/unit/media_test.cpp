// The music device (command strings, MIDI length, the virtual and the FluidSynth device)
// and the sound players.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/errors.h"
#include "platform/audio/fluid_log.h"
#include "platform/audio/media.h"
#include "platform/audio/midi_presets.h"
#include "offline_music.h"

namespace {

using Bytes = std::vector<unsigned char>;

// ---- building Standard MIDI Files ----

void PutVlq(Bytes& b, uint32_t v) {
    // Emits `v` as a MIDI variable-length quantity. Groups of 7 bits are collected lowest first in
    // `tmp`, and every group but the lowest gets the 0x80 continuation bit. They are then pushed
    // in reverse, so the most significant group comes first. For example, 128 gives tmp = {0x00,
    // 0x81} and is written as 0x81 0x00. A 32-bit value needs at most 5 groups, which is the size
    // of `tmp`.
    unsigned char tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = static_cast<unsigned char>((v & 0x7F) | 0x80);
    while (n) b.push_back(tmp[--n]);
}

// Appends the low `bytes` bytes of `v`, most significant first; higher bits are dropped. For
// example, PutBe(b, 6, 4) appends 00 00 00 06.
void PutBe(Bytes& b, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Builds a track body by chaining calls. Each event is its delta time as a VLQ followed by the
// given bytes, copied verbatim. Nothing is validated, which is what lets the tests write running
// status, torn events and malformed meta events.
struct Track {
    Bytes data;
    Track& Ev(uint32_t delta, Bytes bytes) {
        PutVlq(data, delta);
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Tempo meta event FF 51 03 carrying microseconds per quarter note as 24 bits, big-endian;
    // higher bits of `us` are lost. 500000 is 120 bpm and 250000 is 240 bpm.
    Track& Tempo(uint32_t delta, uint32_t us) {
        return Ev(delta, {0xFF, 0x51, 0x03, static_cast<unsigned char>(us >> 16),
                          static_cast<unsigned char>(us >> 8), static_cast<unsigned char>(us)});
    }
    // Note-on at `delta` with velocity 100, then note-off `length` ticks later. The call therefore
    // advances the track's time by delta + length.
    Track& Note(uint32_t delta, uint32_t length, unsigned char key = 60) {
        Ev(delta, {0x90, key, 100});
        return Ev(length, {0x80, key, 0});
    }
    // End of Track meta event; a nonzero `delta` lengthens the track before it ends.
    Track& End(uint32_t delta = 0) { return Ev(delta, {0xFF, 0x2F, 0x00}); }
};

// Assembles a Standard MIDI File. The 14-byte MThd header holds length 6, then format, track count
// and division. Each track follows as an MTrk chunk with a 4-byte big-endian length. The track
// count comes from the vector, so a test that wants a mismatch must patch byte 11 afterwards.
Bytes Smf(unsigned format, unsigned division, const std::vector<Track>& tracks) {
    Bytes b = {'M', 'T', 'h', 'd'};
    PutBe(b, 6, 4);
    PutBe(b, format, 2);
    PutBe(b, static_cast<uint32_t>(tracks.size()), 2);
    PutBe(b, division, 2);
    for (const Track& t : tracks) {
        b.insert(b.end(), {'M', 'T', 'r', 'k'});
        PutBe(b, static_cast<uint32_t>(t.data.size()), 4);
        b.insert(b.end(), t.data.begin(), t.data.end());
    }
    return b;
}

// One note held for `ms`: at 120 beats per minute and 500 ticks a beat a tick is 1 ms.
Bytes PieceOfMs(uint32_t ms) { return Smf(0, 500, {Track().Ev(0, {0xC0, 0}).Note(0, ms).End()}); }

// ---- MidiLengthMs ----

struct LengthCase {
    // Label printed when the case fails.
    const char* name;
    Bytes smf;
    // Expected length in milliseconds, checked to within 15 ms.
    double ms;
};

// The expected values come from ticks × tempo / division. With the default 500000 µs per beat at
// division 480, 960 ticks is 2 beats, or 1000 ms. In the halfway case, 480 ticks at 500000 µs
// gives 500 ms and 480 ticks at 250000 µs gives 250 ms, so 750 ms. In the conductor case at
// division 96, the first 96 ticks at 1 s per beat take 1000 ms and ticks 96 to 192 at 2 s per beat
// take 2000 ms.
TEST(MidiLength, FollowsTheTempoMapToTheLastEvent) {
    Bytes unknown_chunk_first = Smf(0, 480, {Track().Note(0, 960).End()});
    // Offset 14 is just past the MThd header, so the foreign chunk "Xyzw" (length 2, data AB CD)
    // sits before the only track.
    unknown_chunk_first.insert(unknown_chunk_first.begin() + 14, {'X', 'y', 'z', 'w', 0, 0, 0, 2, 0xAB, 0xCD});
    const LengthCase cases[] = {
        {"default tempo is 120 bpm", Smf(0, 480, {Track().Note(0, 960).End()}), 1000},
        {"tempo change halfway", Smf(0, 480, {Track().Note(0, 480).Tempo(0, 250000).Note(0, 480).End()}), 750},
        {"End of Track delay counts", Smf(0, 480, {Track().Note(0, 480).End(480)}), 1000},
        {"format 1: conductor track tempo, longest track wins",
         Smf(1, 96, {Track().Tempo(0, 1000000).Tempo(96, 2000000).End(),
                     Track().Note(0, 192).End(),
                     Track().Note(0, 48).End()}),
         1000 + 2000},
        {"format 1: a tempo event in a later track applies to all",
         Smf(1, 100, {Track().Note(0, 200).End(), Track().Tempo(100, 250000).End()}), 500 + 250},
        {"format 1: the conductor's own end lengthens the piece",
         Smf(1, 480, {Track().End(1920), Track().Note(0, 480).End()}), 2000},
        {"of two tempo events at one tick the last counts",
         Smf(0, 480, {Track().Tempo(0, 1000000).Tempo(0, 250000).Note(0, 480).End()}), 250},
        {"tempo after the end is ignored", Smf(0, 480, {Track().Note(0, 480).End().Tempo(0, 100)}), 500},
        {"running status, also for one-byte messages",
         Smf(0, 480, {Track().Ev(0, {0x90, 60, 100}).Ev(240, {62, 100}).Ev(240, {60, 0})
                          .Ev(0, {0xC1, 5}).Ev(240, {6}).Ev(0, {0xF0, 0x02, 0x7E, 0xF7}).Ev(240, {0x80, 62, 0}).End()}),
         1000},
        {"track without End of Track", Smf(0, 480, {Track().Note(0, 480)}), 500},
        {"chunk of another kind is skipped", unknown_chunk_first, 1000},
        {"a status byte as note data is played as the synthesiser plays it",
         Smf(0, 480, {Track().Ev(0, {0x90, 0x90, 100}).Note(0, 480).End()}), 500},
    };
    // The synthesiser's player keeps time in whole milliseconds and blocks of 64 samples.
    for (const auto& c : cases) EXPECT_NEAR(plat::MidiLengthMs(c.smf), c.ms, 15) << c.name;
}

// Each of these inputs must raise std::runtime_error. That includes the structurally valid empty
// piece and the silent second, which the test also expects to be refused.
TEST(MidiLength, DamagedDataThrowsWithAReason) {
    Bytes good = Smf(1, 480, {Track().Tempo(0, 400000).End(), Track().Note(0, 480).End()});
    Bytes long_header = Smf(0, 480, {Track().End()});
    // Header length is bytes 4 to 7, so byte 7 is its low byte.
    long_header[7] = 200;  // header length beyond the data
    Bytes missing_track = Smf(1, 480, {Track().End()});
    // Track count is bytes 10 and 11; raising the low byte to 2 claims a track that is not there.
    missing_track[11] = 2;
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E', 0, 0}},
        {"header longer than the data", long_header},
        {"fewer tracks than the header says", missing_track},
        {"zero division", Smf(0, 0, {Track().End()})},
        {"format 3", Smf(3, 480, {Track().End()})},
        {"format 0 with two tracks", Smf(0, 480, {Track().End(), Track().End()})},
        {"running status before any status", Smf(0, 480, {Track().Ev(0, {60, 100}).End()})},
        {"five-byte delta time", Smf(0, 480, {Track().Ev(0, {}).Ev(0x80, {0x80, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0})})},
        {"empty piece: ends at once in silence", Smf(0, 480, {Track().End()})},
        {"a second of silence with no note", Smf(0, 480, {Track().End(900)})},
        {"tempo event of two bytes", Smf(0, 480, {Track().Ev(0, {0xFF, 0x51, 0x02, 1, 2}).End()})},
        {"zero tempo", Smf(0, 480, {Track().Tempo(0, 0).Note(0, 1).End()})},
        {"meta event longer than the track", Smf(0, 480, {Track().Ev(0, {0xFF, 0x01, 0x7F, 'a'})})},
        {"system common byte in a track", Smf(0, 480, {Track().Ev(0, {0xF2, 0, 0}).End()})},
        {"SMPTE time (the player cannot time it)", Smf(0, 0xE728, {Track().Note(0, 500).End()})},
    };
    for (const auto& [name, smf] : cases) {
        EXPECT_THROW(plat::MidiLengthMs(smf), std::runtime_error) << name;
    }
    // Every strict prefix of a valid two-track file, from 0 bytes up to one byte short, must throw
    // rather than return a length.
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_THROW(plat::MidiLengthMs(cut), std::runtime_error) << "cut to " << n << " bytes";
    }
}

// Fuzzes the parser from a fixed seed, so every run sees the same 3000 inputs. An input passes
// either by throwing runtime_error or by returning a non-negative length; any other exception, or
// a crash, fails the test.
TEST(MidiLength, RandomDamageNeverCrashes) {
    const Bytes good = Smf(1, 480, {Track().Tempo(0, 400000).End(),
                                    Track().Ev(0, {0xC0, 1}).Note(0, 480).Ev(0, {0xF0, 1, 0xF7}).Note(10, 300).End()});
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i) {
        Bytes b = good;
        // Between 1 and 4 random bytes are overwritten; the positions can repeat.
        int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f) b[rng() % b.size()] = static_cast<unsigned char>(rng());
        // Every third input is also cut to a random length shorter than before, possibly zero.
        if (i % 3 == 0) b.resize(rng() % b.size());
        if (i % 5 == 0) {  // a valid header over random garbage
            // Keeps the first 14 bytes and fills bytes 14 onwards with random values, giving a
            // total length of 14 to 73 bytes.
            b.resize(14 + rng() % 60);
            for (size_t k = 14; k < b.size(); ++k) b[k] = static_cast<unsigned char>(rng());
        }
        try {
            double ms = plat::MidiLengthMs(b);
            EXPECT_GE(ms, 0.0);
        } catch (const std::runtime_error&) {
        }
    }
}

// ---- the command parser, through the virtual device ----

class TempDir {
public:
    // mkdtemp replaces the XXXXXX in `pattern` in place. On failure `path_` stays empty.
    TempDir() {
        std::string pattern = testing::TempDir() + "vesari-media-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    // Removes the folder and everything in it through the shell, with the path in single quotes.
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    // Creates or overwrites the file and returns its full path. The temporary stream is closed at
    // the end of the statement, so the data is on disk before the caller reads it. The cache test
    // depends on this when it rewrites files.
    std::string Write(const std::string& name, const Bytes& data) const {
        std::string p = path_ + "/" + name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                 static_cast<std::streamsize>(data.size()));
        return p;
    }
    // Game paths "midi\x.mid" name files in this folder; a missing one fails like the file layer.
    plat::PathResolver Resolver() const {
        // Captures a copy of the folder path. Only the part after the last backslash is kept:
        // "midi\temporal.mid" becomes "temporal.mid". Without a backslash, npos + 1 wraps to 0 and
        // the whole string is kept.
        return [dir = path_](const std::string& game_path) {
            std::string name = game_path.substr(game_path.find_last_of('\\') + 1);
            std::string p = dir + "/" + name;
            // This PlatformError is what the devices report as MCIERR_FILE_NOT_FOUND, as the
            // missing-file cases check.
            if (!std::ifstream(p)) throw plat::PlatformError(plat::kFileNotFound, p + ": not found");
            return p;
        };
    }

private:
    std::string path_;
};

// Members are initialised in declaration order. `mci_` is created from `dir_`'s resolver and
// `clock_`, so both must be declared before it.
class VirtualMciTest : public testing::Test {
protected:
    void SetUp() override {
        // A piece of about 1000 ms; garbage.mid is eight bytes that are not a MIDI file.
        dir_.Write("temporal.mid", PieceOfMs(1000));
        dir_.Write("garbage.mid", {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'});
    }
    // `answer` starts as "junk" so that a call which returns without writing it shows up in the
    // comparison.
    std::string Mode() {
        std::string answer = "junk";
        EXPECT_EQ(mci_->mciSendStringA("status bgm mode", &answer), 0u);
        return answer;
    }
    TempDir dir_;
    plat::VirtualClock clock_;
    std::unique_ptr<plat::MciLayer> mci_ = plat::MakeVirtualMci(dir_.Resolver(), clock_);
};

// The virtual device is driven only by `clock_`, so each step below is exact to the millisecond.
TEST_F(VirtualMciTest, APieceLastsAsLongAsTheSynthesiserTakesToPlayIt) {
    // The synthesiser's length of the one-second piece, to the millisecond above.
    const int64_t length = int64_t(std::ceil(plat::MidiLengthMs(PieceOfMs(1000))));
    // ceil turns a length such as 1000.3 ms into 1001, the first whole millisecond at which the
    // piece is over.
    ASSERT_NEAR(length, 1000, 5);
    // Starting at 5000 shows that playing time is counted from the play command, not from clock
    // zero.
    clock_.Set(5000);
    ASSERT_EQ(mci_->mciSendStringA("open midi\\temporal.mid alias bgm", nullptr), 0u);
    EXPECT_EQ(Mode(), "stopped");
    ASSERT_EQ(mci_->mciSendStringA("play bgm notify", nullptr), 0u);
    EXPECT_EQ(Mode(), "playing");
    // One millisecond before the end the piece is still playing; at exactly `length` it has
    // stopped.
    clock_.Advance(length - 1);
    EXPECT_EQ(Mode(), "playing");
    clock_.Advance(1);
    EXPECT_EQ(Mode(), "stopped");
    // The position is now at the end, so play leaves the device stopped.
    mci_->mciExecute("play bgm notify");  // at the end: stays there until a seek
    EXPECT_EQ(Mode(), "stopped");

    clock_.Advance(300);
    // Seek rewinds the position without starting playback.
    mci_->mciExecute("seek bgm to start");
    EXPECT_EQ(Mode(), "stopped");
    mci_->mciExecute("play bgm notify");
    clock_.Advance(400);
    // Stop after 400 ms keeps the position at 400. The 5000 ms that pass while stopped are not
    // counted.
    mci_->mciExecute("stop bgm");
    EXPECT_EQ(Mode(), "stopped");
    clock_.Advance(5000);
    mci_->mciExecute("play bgm notify");  // resumes at 400 ms
    // From 400 ms, the piece needs length − 400 more milliseconds to finish.
    clock_.Advance(length - 400 - 1);
    EXPECT_EQ(Mode(), "playing");
    clock_.Advance(1);
    EXPECT_EQ(Mode(), "stopped");
    mci_->mciExecute("close bgm");

    // The queries at 226, 230 and 232 are consecutive and collapse into one entry, as do those at
    // 246 and 248. Commands sent through mciExecute are logged the same way as those sent through
    // mciSendStringA.
    const std::vector<std::string> expected = {
        "open midi\\temporal.mid alias bgm", "status bgm mode", "play bgm notify", "status bgm mode",
        "play bgm notify", "status bgm mode", "seek bgm to start",
        "status bgm mode", "play bgm notify", "stop bgm", "status bgm mode", "play bgm notify",
        "status bgm mode", "close bgm"};  // a run of status queries is one line
    EXPECT_EQ(mci_->log(), expected);
}

// Each command's return code is checked. The open that succeeds midway changes which errors the
// later commands get.
TEST_F(VirtualMciTest, RejectedCommandsReturnTheirErrorCodes) {
    const std::pair<const char*, unsigned> before_open[] = {
        {"status bgm mode", plat::MCIERR_INVALID_DEVICE_NAME},
        {"play bgm notify", plat::MCIERR_INVALID_DEVICE_NAME},
        {"open midi\\missing.mid alias bgm", plat::MCIERR_FILE_NOT_FOUND},
        {"open midi\\garbage.mid alias bgm", plat::MCIERR_INVALID_FILE},
        {"open midi\\temporal.mid alias", plat::MCIERR_MISSING_PARAMETER},
        {"", plat::MCIERR_MISSING_COMMAND_STRING},
        {"open \"midi\\temporal.mid alias bgm", plat::MCIERR_NO_CLOSING_QUOTE},
    };
    for (const auto& [command, code] : before_open) {
        EXPECT_EQ(mci_->mciSendStringA(command, nullptr), code) << command;
    }
    // Keywords, the TYPE option and the alias are accepted in any case. From here on "bgm" names
    // the open piece.
    ASSERT_EQ(mci_->mciSendStringA("OPEN midi\\temporal.mid TYPE sequencer ALIAS Bgm", nullptr), 0u);
    // Commands and keywords outside the accepted set fail even though the alias exists. After
    // close, the alias is unknown again and can be reused.
    const std::pair<const char*, unsigned> while_open[] = {
        {"pause bgm", plat::MCIERR_UNRECOGNIZED_COMMAND},
        {"status bgm length", plat::MCIERR_UNRECOGNIZED_KEYWORD},
        {"status bgm", plat::MCIERR_MISSING_PARAMETER},
        {"seek bgm to end", plat::MCIERR_UNRECOGNIZED_KEYWORD},
        {"play bgm wait", plat::MCIERR_UNRECOGNIZED_KEYWORD},
        {"status music mode", plat::MCIERR_INVALID_DEVICE_NAME},
        {"open midi\\temporal.mid alias bgm", plat::MCIERR_DUPLICATE_ALIAS},
        {"Play BGM Notify", 0},  // names and keywords ignore case
        {"close bgm", 0},
        {"status bgm mode", plat::MCIERR_INVALID_DEVICE_NAME},
        {"stop bgm", plat::MCIERR_INVALID_DEVICE_NAME},
        {"close bgm", plat::MCIERR_INVALID_DEVICE_NAME},
        {"open midi\\temporal.mid alias bgm", 0},  // the alias is free again
    };
    for (const auto& [command, code] : while_open) {
        EXPECT_EQ(mci_->mciSendStringA(command, nullptr), code) << command;
    }
}

// The failed close writes one stderr line that quotes the command. The successful open adds
// nothing, so the output is exactly one line.
TEST_F(VirtualMciTest, ExecuteReportsFailuresOnStderr) {
    testing::internal::CaptureStderr();
    mci_->mciExecute("close bgm");
    mci_->mciExecute("open midi\\temporal.mid alias bgm");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"close bgm\""), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// ---- the real devices, on SDL's dummy driver (it consumes audio in real time) ----

Bytes Wav(int ms) {
    // Mono 16-bit PCM at 22050 Hz, so each frame is 2 bytes. For example, 40 ms gives 882 frames
    // and 1764 data bytes. 4000 ms gives 88200 frames, exactly four times the 22050 frames of 1000
    // ms.
    const uint32_t rate = 22050, frames = rate * static_cast<uint32_t>(ms) / 1000, bytes = frames * 2;
    Bytes b = {'R', 'I', 'F', 'F'};
    auto le = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // The RIFF size counts everything after this field: "WAVE", the 24-byte fmt chunk and the
    // 8-byte data chunk header, which is 36 bytes, plus the samples.
    le(36 + bytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // fmt chunk fields: size 16, format 1 (PCM), 1 channel, sample rate, byte rate rate × 2, block
    // align 2, 16 bits per sample.
    le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    le(bytes, 4);
    // A square wave that flips between +3000 and −3000 every 25 frames. Its period is 50 frames,
    // 441 Hz at 22050 Hz. The negative value is written as its two's-complement 16-bit pattern.
    for (uint32_t i = 0; i < frames; ++i) le((i / 25) % 2 ? 3000 : static_cast<uint16_t>(-3000), 2);
    return b;
}

// The dummy driver is selected before each test builds its devices and is unset afterwards, so the
// choice does not carry into later tests.
class RealAudioTest : public testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    // Returns "error" when the status query fails, for example after close or when the device
    // could not load.
    static std::string Mode(plat::MciLayer& mci) {
        std::string answer;
        return mci.mciSendStringA("status bgm mode", &answer) == 0 ? answer : "error";
    }
    TempDir dir_;
};

TEST_F(RealAudioTest, FluidSynthPlaysAPieceAndReportsItsEnd) {
    using Clock = std::chrono::steady_clock;
    // Two pieces of about 400 ms and 200 ms, so the second play below is audibly different.
    dir_.Write("temporal.mid", PieceOfMs(400));
    dir_.Write("other.mid", PieceOfMs(200));
    // Creating the FluidSynth device with the default soundfont must print nothing to stderr.
    testing::internal::CaptureStderr();
    auto mci = plat::MakeFluidSynthMci(dir_.Resolver());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    for (int round = 0; round < 2; ++round) {
        // The first round opens and plays; the second starts again the way the game repeats a piece.
        if (round == 0) {
            ASSERT_EQ(mci->mciSendStringA("open midi\\temporal.mid alias bgm", nullptr), 0u);
            ASSERT_EQ(mci->mciSendStringA("play bgm notify", nullptr), 0u);
        } else {
            mci->mciExecute("seek bgm to start");
            mci->mciExecute("play bgm notify");
        }
        auto start = Clock::now();
        EXPECT_EQ(Mode(*mci), "playing");
        // Polls every 2 ms until the piece stops. The 10-second cap keeps a device that never
        // reports its end from hanging the test.
        while (Mode(*mci) == "playing" && Clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_EQ(Mode(*mci), "stopped");
        // Not early (the piece was really played), and not held on while its last note and
        // the reverb fade out (the synth's own player does that for seconds); the margin is
        // wide on purpose: this is no claim on speed.
        EXPECT_GE(took, 300) << "round " << round;
        EXPECT_LT(took, 400 + 1500) << "round " << round;
    }

    // A stop silences a playing piece; another piece opens on the same synth.
    mci->mciExecute("seek bgm to start");
    mci->mciExecute("play bgm notify");
    // Stop is checked while the piece is still playing, well before its 400 ms are up.
    EXPECT_EQ(mci->mciSendStringA("stop bgm", nullptr), 0u);
    EXPECT_EQ(Mode(*mci), "stopped");
    EXPECT_EQ(mci->mciSendStringA("close bgm", nullptr), 0u);
    // After close the alias no longer exists, so the status query fails.
    EXPECT_EQ(Mode(*mci), "error");
    ASSERT_EQ(mci->mciSendStringA("open midi\\other.mid alias bgm", nullptr), 0u);
    // Play without notify is also accepted, and the same synth plays a second file.
    ASSERT_EQ(mci->mciSendStringA("play bgm", nullptr), 0u);
    EXPECT_EQ(Mode(*mci), "playing");
    // A missing file is reported under a new alias while "bgm" is still open and playing.
    EXPECT_EQ(mci->mciSendStringA("open midi\\missing.mid alias x", nullptr), plat::MCIERR_FILE_NOT_FOUND);
}

// Each assertion reads SDL_mixer's channel state directly, right after the call.
TEST_F(RealAudioTest, MixerPlaysOneSoundOnChannelZero) {
    dir_.Write("short.wav", Wav(40));
    auto player = plat::MakeMixerSoundPlayer(dir_.Resolver());
    player->sndPlaySoundA("se\\short.wav", plat::SND_ASYNC | plat::SND_LOOP);
    // 300 ms is far past the 40 ms sound, so it can only still be playing because of SND_LOOP.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Mix_Playing(0), 1) << "a looping sound goes on past its end";
    // A null name stops the current sound at once.
    player->sndPlaySoundA(nullptr, plat::SND_ASYNC);
    EXPECT_EQ(Mix_Playing(0), 0);
    player->sndPlaySoundA("se\\missing.wav", plat::SND_ASYNC);
    EXPECT_EQ(Mix_Playing(0), 1) << "a missing file plays the built-in beep";
    // A name that ends in the folder separator also leaves a sound playing on channel 0.
    player->sndPlaySoundA("se\\", plat::SND_ASYNC);
    EXPECT_EQ(Mix_Playing(0), 1);
    player->sndPlaySoundA("se\\short.wav", plat::SND_ASYNC);
    // Mix_Playing(-1) counts every channel. 1 means the new sound replaced the old one instead of
    // taking another channel.
    EXPECT_EQ(Mix_Playing(-1), 1) << "one sound at a time";
}

// Loaded sounds are kept up to about a megabyte: the least recently played long one is loaded
// again from its file when it comes back, a short one played since stays as it was loaded.
TEST_F(RealAudioTest, MixerKeepsTheRecentSoundsAndLoadsAnOldLongOneAgain) {
    dir_.Write("long1.wav", Wav(4000));
    dir_.Write("long2.wav", Wav(4000));
    dir_.Write("short.wav", Wav(40));
    auto player = plat::MakeMixerSoundPlayer(dir_.Resolver());
    // Plays a sound and returns the length in bytes of the chunk now on channel 0, or 0 if there
    // is none.
    auto played = [&](const char* path) {
        player->sndPlaySoundA(path, plat::SND_ASYNC);
        return Mix_GetChunk(0) ? Mix_GetChunk(0)->alen : 0u;
    };
    const Uint32 long1 = played("se\\long1.wav");
    played("se\\long2.wav");
    const Uint32 short_len = played("se\\short.wav");
    // The files change on disk after being loaded. A later play therefore returns the old length
    // if the sound came from memory, and the new length if it was read again.
    dir_.Write("long1.wav", Wav(1000));
    dir_.Write("short.wav", Wav(80));
    EXPECT_EQ(played("se\\short.wav"), short_len) << "kept";
    // long1 was played least recently, so it is read again. Rewritten at 1000 ms instead of 4000
    // ms, its chunk is a quarter of the first length.
    EXPECT_EQ(played("se\\long1.wav"), long1 / 4) << "loaded again";
    EXPECT_EQ(Mix_Playing(0), 1);
}

TEST_F(RealAudioTest, WithoutDeviceOrSoundfontEverythingFailsQuietly) {
    // Driver to select, soundfont path, and the start of the expected warning.
    struct Case {
        const char* driver;
        const char* soundfont;
        const char* warning;
    };
    const Case cases[] = {
        {"nonexistent", plat::kDefaultSoundfont, "no audio device"},
        {"dummy", "/nonexistent/none.sf2", "no soundfont"},
    };
    dir_.Write("temporal.mid", PieceOfMs(100));
    std::string not_a_soundfont = dir_.Write("bad.sf2", Wav(10));
    for (const Case& c : cases) {
        // Overrides the dummy driver that SetUp set; TearDown clears it afterwards.
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        testing::internal::CaptureStderr();
        {
            auto mci = plat::MakeFluidSynthMci(dir_.Resolver(), c.soundfont);
            auto player = plat::MakeMixerSoundPlayer(dir_.Resolver());
            // Opening fails with MCIERR_CANNOT_LOAD_DRIVER in both cases.
            EXPECT_EQ(mci->mciSendStringA("open midi\\temporal.mid alias bgm", nullptr), plat::MCIERR_CANNOT_LOAD_DRIVER);
            EXPECT_EQ(Mode(*mci), "error");
            mci->mciExecute("close bgm");
            // The sound player's calls are expected to add no line of their own, since the total
            // below is two.
            player->sndPlaySoundA("se\\missing.wav", plat::SND_ASYNC | plat::SND_LOOP);
            player->sndPlaySoundA(nullptr, plat::SND_ASYNC);
        }
        std::string err = testing::internal::GetCapturedStderr();
        // rfind(x, 0) == 0 tests that `err` begins with "vesari: " and the warning.
        EXPECT_EQ(err.rfind(std::string("vesari: ") + c.warning, 0), 0u) << c.driver << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << "the warning, then the failed close: " << err;
    }
    testing::internal::CaptureStderr();
    // Runs with the driver left by the last case. A WAV file named .sf2 is also reported as "no
    // soundfont", and open then fails with some nonzero code.
    auto mci = plat::MakeFluidSynthMci(dir_.Resolver(), not_a_soundfont);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no soundfont"), std::string::npos) << err;
    EXPECT_NE(mci->mciSendStringA("open midi\\temporal.mid alias bgm", nullptr), 0u);
}

// The window's music device without a device or a soundfont: silent, but a piece still takes
// its length, so the lecture's closing page waits for the closing piece as it does with sound.
TEST_F(RealAudioTest, WithoutDeviceOrSoundfontAPieceStillTakesItsLength) {
    // Same pair of failures as above: no audio device, then no soundfont.
    const std::pair<const char*, const char*> cases[] = {
        {"nonexistent", plat::kDefaultSoundfont}, {"dummy", "/nonexistent/none.sf2"}};
    dir_.Write("temporal.mid", PieceOfMs(1000));
    const int64_t length = int64_t(std::ceil(plat::MidiLengthMs(PieceOfMs(1000))));
    for (const auto& [driver, soundfont] : cases) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        plat::VirtualClock clock;
        testing::internal::CaptureStderr();
        // MakeMusicDevice is given the virtual clock, so timing is tested without waiting in real
        // time.
        auto mci = plat::MakeMusicDevice(dir_.Resolver(), clock, soundfont);
        const std::string err = testing::internal::GetCapturedStderr();
        // Exactly one warning line is printed when the device is created.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << driver << ": one warning line: " << err;
        ASSERT_EQ(mci->mciSendStringA("open midi\\temporal.mid alias bgm", nullptr), 0u) << driver;
        ASSERT_EQ(mci->mciSendStringA("play bgm notify", nullptr), 0u);
        // Without sound, the piece is still over at exactly `length` ms on the virtual clock, as
        // with the virtual device.
        clock.Advance(length - 1);
        EXPECT_EQ(Mode(*mci), "playing") << driver;
        clock.Advance(1);
        EXPECT_EQ(Mode(*mci), "stopped") << driver;
        EXPECT_TRUE(mci->log().empty()) << "a device that plays for hours keeps no log";
    }
}

// Whatever is at the soundfont's name that is no soundfont: one line at once, no wait on a
// pipe or a device, and no music.
TEST_F(RealAudioTest, AnUnusableSoundfontIsOneLineAtOnce) {
    // Write is used only to get a path in the folder; the file is removed and a FIFO is made in
    // its place. Opening a FIFO for reading blocks until a writer appears, so the device must
    // refuse it without opening it.
    const std::string fifo = dir_.Write("fifo.sf2", {});
    ASSERT_EQ(std::remove(fifo.c_str()), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Write creates file "x", and "x.sf2" next to it becomes a directory.
    const std::string folder = dir_.Write("x", {}) + ".sf2";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    dir_.Write("temporal.mid", PieceOfMs(100));
    // Each path is paired with text that the one warning line must contain.
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "not a regular file"},         {folder, "Is a directory"},
        {"/dev/zero", "not a regular file"},  {dir_.Write("wav.sf2", Wav(10)), "not a SoundFont file"},
        {"/nonexistent/none.sf2", "No such file or directory"},
    };
    for (const auto& [path, why] : cases) {
        testing::internal::CaptureStderr();
        auto mci = plat::MakeFluidSynthMci(dir_.Resolver(), path);
        EXPECT_EQ(mci->mciSendStringA("open midi\\temporal.mid alias bgm", nullptr), plat::MCIERR_CANNOT_LOAD_DRIVER);
        const std::string err = testing::internal::GetCapturedStderr();
        // The warning starts with the rejected path.
        EXPECT_EQ(err.rfind("vesari: no soundfont (" + path, 0), 0u) << err;
        EXPECT_NE(err.find(why), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// The real device rendered by the test: pieces wait, silent, for their presets, then play
// for their length in rendered samples.
class OfflineMusicTest : public testing::Test {
protected:
    // The device renders into `out_`, which the fixture keeps so that PlayToTheEnd can pump it
    // block by block.
    std::unique_ptr<plat::MciLayer> Make(const std::string& soundfont) {
        return plat::MakeFluidSynthMci(dir_.Resolver(), soundfont, out_);
    }
    // Plays the open "bgm" to its end: the blocks waited for its presets, and the sound heard in ms.
    std::pair<int, double> PlayToTheEnd(plat::MciLayer& mci) {
        mci.mciSendStringA("play bgm", nullptr);
        int waited = 0;
        long heard = 0;
        std::string mode;
        do {
            if (out_->Pump())
                heard += OfflineOutput::kBlock;
            else if (++waited < 50000)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            mci.mciSendStringA("status bgm mode", &mode);
        } while (mode == "playing" && heard < 60L * OfflineOutput::kRate && waited < 50000);
        return {waited, heard * 1000.0 / OfflineOutput::kRate};
    }
    // Shared so that the device created in Make and the fixture both hold the same output.
    std::shared_ptr<OfflineOutput> out_ = std::make_shared<OfflineOutput>();
    TempDir dir_;
};

// A piece of 300 ms lasts a second, so that a loop never restarts faster; a second piece
// with the same presets plays at once, from what the first one loaded.
TEST_F(OfflineMusicTest, APieceLastsAtLeastASecondAndLoadedPresetsStay) {
    dir_.Write("short.mid", PieceOfMs(300));
    dir_.Write("long.mid", PieceOfMs(1500));
    testing::internal::CaptureStderr();
    auto mci = Make(plat::kDefaultSoundfont);
    ASSERT_EQ(mci->mciSendStringA("open midi\\short.mid alias bgm", nullptr), 0u);
    // The 300 ms piece yields 1000 ms of rendered sound, and a restart after seek does the same.
    EXPECT_NEAR(PlayToTheEnd(*mci).second, 1000, 5);
    mci->mciSendStringA("seek bgm to start", nullptr);
    EXPECT_NEAR(PlayToTheEnd(*mci).second, 1000, 5) << "a loop restart";
    mci->mciSendStringA("close bgm", nullptr);
    ASSERT_EQ(mci->mciSendStringA("open midi\\long.mid alias bgm", nullptr), 0u);
    const auto [waited, heard] = PlayToTheEnd(*mci);
    // The second piece uses the same presets, so rendering never had to wait for them.
    EXPECT_EQ(waited, 0) << "its presets were in already";
    EXPECT_NEAR(heard, 1500, 5);
    // Nothing was printed, neither for loading the default soundfont nor for the three plays.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A soundfont damaged past its header is found as it is read: one line, and the pieces
// still take their time, silently.
TEST_F(OfflineMusicTest, ADamagedSoundfontIsOneLineAndThePiecesStillTakeTheirTime) {
    std::ifstream in(plat::kDefaultSoundfont, std::ios::binary);
    Bytes sf2((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file must be large enough that cutting it in half damages it past its header.
    ASSERT_GT(sf2.size(), 1000u);
    sf2.resize(sf2.size() / 2);
    const std::string damaged = dir_.Write("damaged.sf2", sf2);
    dir_.Write("piece.mid", PieceOfMs(1200));
    testing::internal::CaptureStderr();
    {
        auto mci = Make(damaged);
        ASSERT_EQ(mci->mciSendStringA("open midi\\piece.mid alias bgm", nullptr), 0u);
        // The piece still takes its 1200 ms of rendered time, silently.
        EXPECT_NEAR(PlayToTheEnd(*mci).second, 1200, 5);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("vesari: no soundfont (" + damaged + ": ", 0), 0u) << err;
    // Only one stderr line is printed in total.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "nothing from the other readers FluidSynth tries: " << err;
}

// Presets the soundfont lacks are named once for each piece, with what becomes of them.
TEST_F(OfflineMusicTest, APieceAskingForPresetsTheSoundfontLacksSaysSoOnce) {
    Track t;
    // Controller 0 (bank select) with value 5, then program 3 on channel 0, asks for preset 5:3.
    t.Ev(0, {0xB0, 0, 5}).Ev(0, {0xC0, 3}).Note(0, 10).End();
    dir_.Write("odd.mid", Smf(0, 500, {t}));
    testing::internal::CaptureStderr();
    auto mci = Make(plat::kDefaultSoundfont);
    // The same piece is opened, played and closed twice, but the lacking preset is reported only
    // once.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(mci->mciSendStringA("open midi\\odd.mid alias bgm", nullptr), 0u);
        PlayToTheEnd(*mci);
        mci->mciSendStringA("close bgm", nullptr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("vesari: midi\\odd.mid: the soundfont ") + plat::kDefaultSoundfont +
                  " has no preset 5:3 (bank:program); stand-ins play them\n");
}

// ---- the presets a piece selects ----

TEST(PresetsOfPiece, EverySelectionAFallbackAndAResetCanReach) {
    using Id = plat::PresetId;
    // Event bytes placed after a delta of 0. `in` lists the (bank, program) ids that must be in
    // the result, `out` those that must not be.
    struct Case {
        const char* what;
        Bytes events;
        std::vector<Id> in, out;
    };
    // A zero inside `events` is read as the delta time of the next event. For example, {0xC3, 48,
    // 0, 49} is program 48, then, with delta 0, program 49 under running status.
    const Case cases[] = {
        {"a program", {0xC3, 48}, {{0, 48}, {0, 0}, {128, 0}}, {{128, 48}}},
        {"running status", {0xC3, 48, 0, 49}, {{0, 48}, {0, 49}}, {}},
        {"bank select, and the fallback to bank 0", {0xB1, 0, 8, 0, 0xC1, 4}, {{8, 4}, {0, 4}}, {{128, 4}}},
        {"a drum kit", {0xC9, 25}, {{128, 25}}, {{8, 25}}},
        {"a channel a message may make a drum channel",
         {0xF0, 3, 0x41, 0x10, 0xF7, 0, 0xC2, 5},
         {{128, 5}, {0, 5}},
         {}},
    };
    for (const Case& c : cases) {
        Track t;
        t.Ev(0, c.events).Note(0, 10).End();
        const auto got = plat::PresetsOfPiece(Smf(0, 96, {t}));
        ASSERT_TRUE(got) << c.what;
        // `got` is tested for presence, then queried by (bank, program) id.
        for (Id id : c.in) EXPECT_TRUE(got->count(id)) << c.what << ": " << id.first << ":" << id.second;
        for (Id id : c.out) EXPECT_FALSE(got->count(id)) << c.what << ": " << id.first << ":" << id.second;
    }
    // Each track holds only a torn event: a program change without data, a note-on with 0x80 as
    // data, and a meta event claiming 127 bytes that are not there. None has an End of Track.
    for (Bytes torn : {Bytes{0xC3}, Bytes{0x93, 0x80, 1}, Bytes{0xFF, 0x01, 0x7F}}) {
        Track t;
        t.Ev(0, torn);
        EXPECT_FALSE(plat::PresetsOfPiece(Smf(0, 96, {t}))) << "an event that cannot be read leaves every preset possible";
    }
}

}  // namespace

