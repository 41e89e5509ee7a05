// The file layer, the real sound player and the real music device (SDL's dummy driver)
// given damaged files: a read is refused at once, a sound still plays the beep, a piece is
// refused, nothing stalls or takes a lot of memory, and the devices work on afterwards.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/audio/media.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low n bytes of v, least significant first; v = 0x1234 with n = 2 gives 0x34, 0x12.
void Le(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A mono 16-bit PCM WAV at 22050 Hz; 40 ms gives 882 frames, 1764 data bytes and a RIFF length of
// 36 + 1764.
Bytes Wav(int ms) {
    const uint32_t rate = 22050, frames = rate * uint32_t(ms) / 1000, bytes = frames * 2;
    Bytes b = {'R', 'I', 'F', 'F'};
    Le(b, 36 + bytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk: size 16, PCM format 1, one channel, the rate, a byte rate of rate * 2, block
    // align 2, 16 bits per sample.
    Le(b, 16, 4), Le(b, 1, 2), Le(b, 1, 2), Le(b, rate, 4), Le(b, rate * 2, 4), Le(b, 2, 2), Le(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Le(b, bytes, 4);
    // A square wave flipping between +3000 and -3000 every 25 frames; uint16_t(-3000) is the
    // two's-complement pattern of the negative sample.
    for (uint32_t i = 0; i < frames; ++i) Le(b, (i / 25) % 2 ? 3000 : uint16_t(-3000), 2);
    return b;
}

// One note of half a second at 120 beats per minute.
Bytes Midi() {
    // Program change, note 60 on at velocity 100, note off after the variable-length delta 0x83
    // 0x60 (3 * 128 + 96 = 480 ticks), then the end-of-track meta event.
    Bytes track = {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    // Format 0, one track, 480 ticks per quarter, so the note lasts one beat at MIDI's default
    // tempo. The first three bytes of the track length are written here as zero and the last one
    // is pushed next, which holds only while the track is under 256 bytes.
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0};
    b.push_back(static_cast<unsigned char>(track.size()));
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

// kFolder, kPipe and kDevice put something other than a regular file at the name.
enum class Damage { kTruncated, kHeaderOnly, kEmpty, kRandom, kHuge, kHugeTail, kClaimsGigabytes, kFolder, kPipe, kDevice };

const struct {
    Damage kind;
    const char* name;
} kDamages[] = {
    {Damage::kTruncated, "truncated"},     {Damage::kHeaderOnly, "header only"},
    {Damage::kEmpty, "empty"},             {Damage::kRandom, "random bytes"},
    {Damage::kHuge, "200 MiB of zeros"},   {Damage::kHugeTail, "grown to 200 MiB"},
    {Damage::kClaimsGigabytes, "claims 2 GiB"}, {Damage::kFolder, "a folder"},
    {Damage::kPipe, "a pipe"},             {Damage::kDevice, "/dev/zero"},
};

void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()),
                                                                std::streamsize(b.size()));
}

// Writes `good` damaged at `p`.
void MakeDamaged(const fs::path& p, Bytes good, Damage kind) {
    // 200 << 20 bytes is 200 MiB.
    const off_t huge = 200 << 20;
    switch (kind) {
        case Damage::kTruncated: good.resize(good.size() / 2); break;
        case Damage::kHeaderOnly: good.resize(16); break;
        case Damage::kEmpty: good.clear(); break;
        case Damage::kRandom: {
            // A fixed seed gives the same bytes on every run, so a failure repeats.
            std::mt19937 rng(7);
            for (auto& c : good) c = static_cast<unsigned char>(rng());
            break;
        }
        // Written empty, then the truncate below extends it to 200 MiB of zeros; kHugeTail keeps
        // the good bytes and extends after them.
        case Damage::kHuge: good.clear(); break;
        case Damage::kHugeTail: break;
        case Damage::kClaimsGigabytes:
            // The header's length and the sound's or track's length say 2 GiB; a few bytes follow.
            for (const char* tag : {"RIFF", "data", "MThd", "MTrk"}) {
                // Only the first occurrence of each tag is changed, and only tags the file holds:
                // a WAV has RIFF and data, a MIDI has MThd and MTrk. The four bytes after the tag
                // are its length field.
                const auto at = std::search(good.begin(), good.end(), tag, tag + 4);
                if (at == good.end()) continue;
                const size_t i = size_t(at - good.begin()) + 4;
                const unsigned char most[4] = {0x7F, 0xFF, 0xFF, 0xFF};  // 2^31 - 1, big-endian
                // MIDI lengths are big-endian and RIFF lengths little-endian, so the tag's first
                // letter picks the byte order.
                for (int k = 0; k < 4; ++k) good[i + k] = tag[0] == 'M' ? most[k] : most[3 - k];
            }
            // At most 64 bytes remain, far fewer than the lengths claim.
            good.resize(std::min<size_t>(good.size(), 64));
            break;
        // These three cases return without writing; in the pipe case, a failed ASSERT_EQ also
        // returns early.
        case Damage::kFolder: fs::create_directory(p); return;
        case Damage::kPipe: ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); return;
        case Damage::kDevice: fs::create_symlink("/dev/zero", p); return;
    }
    WriteFile(p, good);
    if (kind == Damage::kHuge || kind == Damage::kHugeTail) {
        ASSERT_EQ(::truncate(p.c_str(), huge), 0);
    }
}

// ru_maxrss is the peak resident size in KiB on Linux and never falls, so a difference shows only
// growth above the earlier peak.
long PeakResidentKb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

class DamagedDevices : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before either device is made, so SDL opens the dummy driver and needs no sound
        // hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = testing::TempDir() + "vesari-damaged-XXXXXX";
        dir_ = ::mkdtemp(pattern.data());
        fs::create_directories(dir_ / "se");
        fs::create_directories(dir_ / "midi");
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    // Captures this, not the path, so each call resolves against the dir_ that SetUp made.
    plat::PathResolver resolve_ = [this](const std::string& p) { return plat::Files(dir_.string()).Resolve(p); };
};

using Clock = std::chrono::steady_clock;

TEST_F(DamagedDevices, FileLayerReadsOnlyRegularFilesOfBoundedSize) {
    const plat::Files files(dir_.string());
    WriteFile(dir_ / "small", Bytes(100, 'x'));
    // The limit is inclusive: a file of exactly the limit's size is read whole.
    EXPECT_EQ(files.ReadBytes("small", 100).size(), 100u) << "a file of the limit's size is read";
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.name);
        // A name per damage kind, so the cases do not meet at one path.
        const std::string name = "damaged" + std::to_string(int(d.kind));
        MakeDamaged(dir_ / name, Bytes(4096, 'x'), d.kind);
        const auto start = Clock::now();
        try {
            const Bytes got = files.ReadBytes(name, 1 << 20);
            EXPECT_LE(got.size(), 4096u);
        } catch (const plat::PlatformError& e) {
            // rfind at position 0 tests that the message starts with the file's name and ": ".
            EXPECT_EQ(std::string(e.what()).rfind(name + ": ", 0), 0u) << e.what();
        }
        // Covers the pipe with no writer and the endless /dev/zero as well as the huge files.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "the read does not return at once";
    }
    // A copy streams: a file of any size is copied whole, and a pipe does not stall it.
    MakeDamaged(dir_ / "giant", Bytes(10, 'g'), Damage::kHugeTail);
    const long before = PeakResidentKb();
    files.Copy("giant", "giant.copy");
    EXPECT_EQ(fs::file_size(dir_ / "giant.copy"), fs::file_size(dir_ / "giant"));
    // 64 * 1024 KiB is 64 MiB, well under the 200 MiB file, so holding the file in memory would
    // show.
    EXPECT_LT(PeakResidentKb() - before, 64 * 1024) << "the copy held the file in memory";
    MakeDamaged(dir_ / "pipe", {}, Damage::kPipe);
    EXPECT_THROW(files.Copy("pipe", "pipe.copy"), plat::PlatformError);
}

TEST_F(DamagedDevices, SoundPlayerPlaysTheBeepForADamagedSound) {
    auto player = plat::MakeMixerSoundPlayer(resolve_);
    WriteFile(dir_ / "se" / "good.wav", Wav(40));
    const long before = PeakResidentKb();
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.name);
        const std::string name = std::string("damaged") + std::to_string(int(d.kind)) + ".wav";
        MakeDamaged(dir_ / "se" / name, Wav(200), d.kind);
        // A null name stops whatever sound is playing, so the check below sees only this file's
        // play.
        player->sndPlaySoundA(nullptr, plat::SND_ASYNC);
        const auto start = Clock::now();
        player->sndPlaySoundA(("se\\" + name).c_str(), plat::SND_ASYNC);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "the call does not return at once";
        // Only channel 0 is checked.
        EXPECT_EQ(Mix_Playing(0), 1) << "the beep, or what could be read of the sound, plays";
    }
    EXPECT_LT(PeakResidentKb() - before, 64 * 1024) << "peak resident memory grew by more than 64 MiB";
    // Looped so that the short 40 ms sound is still playing when the check runs.
    player->sndPlaySoundA("se\\good.wav", plat::SND_ASYNC | plat::SND_LOOP);
    EXPECT_EQ(Mix_Playing(0), 1) << "a good sound plays after the damaged ones";
}

TEST_F(DamagedDevices, MusicDeviceRefusesADamagedPiece) {
    // Any warning printed while the device is made is taken to mean there is no music device, and
    // the test is skipped.
    testing::internal::CaptureStderr();
    auto mci = plat::MakeFluidSynthMci(resolve_);
    const std::string warning = testing::internal::GetCapturedStderr();
    if (!warning.empty()) GTEST_SKIP() << "no music device here: " << warning;
    WriteFile(dir_ / "midi" / "good.mid", Midi());
    const long before = PeakResidentKb();
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.name);
        const std::string name = std::string("damaged") + std::to_string(int(d.kind)) + ".mid";
        MakeDamaged(dir_ / "midi" / name, Midi(), d.kind);
        const auto start = Clock::now();
        const unsigned err = mci->mciSendStringA("open midi\\" + name + " alias bgm", nullptr);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "the open does not return at once";
        EXPECT_TRUE(err == plat::MCIERR_INVALID_FILE || err == plat::MCIERR_FILE_NOT_FOUND) << err;
        // Any open that did succeed is closed, so the alias bgm is free for the next case.
        if (err == 0) mci->mciExecute("close bgm");
    }
    EXPECT_LT(PeakResidentKb() - before, 64 * 1024) << "peak resident memory grew by more than 64 MiB";
    // After all the damaged pieces, a good one must still open, play and report the mode
    // "playing".
    ASSERT_EQ(mci->mciSendStringA("open midi\\good.mid alias bgm", nullptr), 0u);
    EXPECT_EQ(mci->mciSendStringA("play bgm notify", nullptr), 0u);
    std::string mode;
    EXPECT_EQ(mci->mciSendStringA("status bgm mode", &mode), 0u);
    EXPECT_EQ(mode, "playing");
    mci->mciExecute("close bgm");
}

}  // namespace
