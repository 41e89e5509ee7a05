// The pieces of the corpus (made by make-corpus) against the music devices: the length the
// synthesiser's player gives a piece matches where the synthesiser's own rendering falls
// silent, the headless device and the real one end a piece at the same time, and a refused
// piece is refused by both.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/clock.h"
#include "platform/audio/media.h"
#include "offline_music.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDir = VESARI_FORMATS_DIR;

struct Row {
    std::string file, kind;
    double rendered_ms = 0;
};

std::vector<Row> ReadTable() {
    std::ifstream in(kDir / "music.table");
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find('|');
        Row r;
        std::istringstream(line.substr(0, bar)) >> r.file;
        std::istringstream(line.substr(bar + 1)) >> r.kind >> r.rendered_ms;
        rows.push_back(r);
    }
    return rows;
}

std::vector<unsigned char> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each piece ends on a note whose sound dies away within this after the last tick.
constexpr double kLongestRelease = 1500;

TEST(RealWorldMusic, LengthsAreTheSynthesisersAndRefusalsHaveAReason) {
    const std::vector<Row> rows = ReadTable();
    ASSERT_GT(rows.size(), 10u);
    int tried = 0, correct = 0, refused = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        ++tried;
        const auto smf = Read(kDir / "corpus" / r.file);
        try {
            const double ms = plat::MidiLengthMs(smf);
            ASSERT_EQ(r.kind, "length") << "accepted, " << ms << " ms";
            EXPECT_GE(ms, r.rendered_ms - kLongestRelease);
            EXPECT_LE(ms, r.rendered_ms + 30);
            if (ms >= r.rendered_ms - kLongestRelease && ms <= r.rendered_ms + 30) ++correct;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(r.kind, "refuse") << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("MIDI file: ", 0), 0u) << e.what();
            EXPECT_THROW(plat::PlayableMidi(smf), std::runtime_error);
            if (r.kind == "refuse") ++refused;
        }
    }
    std::printf("midi  tried %3d, played for the right length %3d, refused cleanly %3d\n", tried, correct, refused);
}

// The real device and the headless one on the same pieces: each says "stopped" when the
// other does, and refuses what the other refuses.
TEST(RealWorldMusic, TheRealAndTheHeadlessDeviceAgreeOnEveryPiece) {
    std::string path;
    const plat::PathResolver resolve = [&path](const std::string&) { return path; };
    auto out = std::make_shared<OfflineOutput>();
    testing::internal::CaptureStderr();
    auto real = plat::MakeFluidSynthMci(resolve, plat::kDefaultSoundfont, out);
    plat::VirtualClock clock;
    auto headless = plat::MakeVirtualMci(resolve, clock);
    for (const Row& r : ReadTable()) {
        SCOPED_TRACE(r.file);
        path = (kDir / "corpus" / r.file).string();
        const unsigned real_open = real->mciSendStringA("open midi\\piece.mid alias bgm", nullptr);
        const unsigned headless_open = headless->mciSendStringA("open midi\\piece.mid alias bgm", nullptr);
        EXPECT_EQ(real_open, headless_open);
        EXPECT_EQ(real_open == 0, r.kind == "length");
        if (real_open != 0) {
            EXPECT_EQ(real->last_refusal(), headless->last_refusal());
            EXPECT_FALSE(real->last_refusal().empty());
        }
        if (real_open != 0 || headless_open != 0) continue;
        const double length = std::max(plat::MidiLengthMs(Read(path)), double(plat::kShortestRunMs));
        // The headless device: playing until the length has passed on its clock.
        headless->mciSendStringA("play bgm", nullptr);
        std::string mode;
        clock.Advance(int64_t(length) - 1);
        headless->mciSendStringA("status bgm mode", &mode);
        EXPECT_EQ(mode, "playing");
        clock.Advance(2);
        headless->mciSendStringA("status bgm mode", &mode);
        EXPECT_EQ(mode, "stopped");
        headless->mciSendStringA("close bgm", nullptr);
        // The real device: playing for as long in rendered samples, once its presets are in.
        real->mciSendStringA("play bgm", nullptr);
        long heard = 0, waited = 0;
        do {
            if (out->Pump())
                heard += OfflineOutput::kBlock;
            else if (++waited < 20000)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            real->mciSendStringA("status bgm mode", &mode);
        } while (mode == "playing" && heard < 60L * OfflineOutput::kRate && waited < 20000);
        const double heard_ms = heard * 1000.0 / OfflineOutput::kRate;
        // The judge finds the end to its block of 2.9 ms, the device to its own of 1.5 ms.
        EXPECT_NEAR(heard_ms, length, 5) << "the real device ended after " << heard_ms << " ms of sound";
        real->mciSendStringA("close bgm", nullptr);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "") << "the corpus needs only General MIDI presets";
}

}  // namespace
