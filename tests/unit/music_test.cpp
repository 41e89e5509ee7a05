// The game's music procedures over the virtual device: the temporary copy, repeat and
// play-once, and the commands in their order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/form1.h"

namespace fs = std::filesystem;

namespace {

// A format-0 file of one note lasting `ms` (120 beats a minute, 500 ticks a beat: 1 tick = 1 ms).
std::string PieceOfMs(unsigned ms) {
    std::string track;
    auto vlq = [&](unsigned v) {
        std::string t(1, char(v & 0x7F));
        while (v >>= 7) t.insert(t.begin(), char((v & 0x7F) | 0x80));
        track += t;
    };
    vlq(0), track += std::string("\x90\x3C\x64", 3);
    vlq(ms), track += std::string("\x80\x3C\x00", 3);
    vlq(0), track += std::string("\xFF\x2F\x00", 3);
    std::string b = std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xF4", 14) + "MTrk";
    for (int i = 3; i >= 0; --i) b += char((track.size() >> (8 * i)) & 255);
    return b + track;
}

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vesari-music-XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::create_directories(dir / "midi");
        std::ofstream(dir / "midi/once.qvm", std::ios::binary) << PieceOfMs(1000);
        std::ofstream(dir / "midi/loop.qvm", std::ios::binary) << PieceOfMs(300);
        files = std::make_unique<plat::Files>(dir.string());
        mci = plat::MakeVirtualMci([this](const std::string& p) { return files->Resolve(p); }, clock);
        sound = plat::MakeRecordingSoundPlayer();
        f = std::make_unique<Form1>(Services{files.get(), mci.get(), sound.get(), &clock});
    }
    void TearDown() override { fs::remove_all(dir); }

    // The watch timer every millisecond of virtual time.
    void Run(int ms) {
        for (int i = 0; i < ms; ++i) {
            clock.Advance(1);
            f->midiw_Timer();
        }
    }
    bool CopyExists() { return fs::exists(dir / "midi/temporal.mid"); }

    fs::path dir;
    plat::VirtualClock clock;
    std::unique_ptr<plat::Files> files;
    std::unique_ptr<plat::MciLayer> mci;
    std::unique_ptr<plat::SoundPlayer> sound;
    std::unique_ptr<Form1> f;
};

}  // namespace

TEST_F(MusicTest, APiecePlayedOnceClosesItselfAtItsEnd) {
    f->Midiplay("midi\\once.qvm", 0);
    EXPECT_TRUE(f->BgmOpen);
    EXPECT_EQ(f->BgmRepeat, 0);
    EXPECT_TRUE(CopyExists());
    Run(990);
    EXPECT_TRUE(f->BgmOpen);
    Run(20);
    EXPECT_FALSE(f->BgmOpen);
    EXPECT_FALSE(CopyExists());
    const std::vector<std::string> want = {"open midi\\temporal.mid alias bgm", "play bgm notify", "status bgm mode",
                                           "stop bgm", "close bgm"};
    EXPECT_EQ(mci->log(), want);
}

TEST_F(MusicTest, ARepeatingPieceStartsAgainFromTheBeginning) {
    f->Midiplay("midi\\loop.qvm", 1);
    Run(310);
    EXPECT_TRUE(f->BgmOpen);
    const std::vector<std::string> want = {"open midi\\temporal.mid alias bgm", "play bgm notify", "status bgm mode",
                                           "seek bgm to start", "play bgm notify", "status bgm mode"};
    EXPECT_EQ(mci->log(), want);
    Run(280);
    EXPECT_EQ(f->BgmMode, "playing") << "the piece runs from its start again";
}

TEST_F(MusicTest, MidiplayWhileOpenLeavesThePieceAndItsRepeat) {
    f->Midiplay("midi\\loop.qvm", 1);
    f->Midiplay("midi\\once.qvm", 0);
    EXPECT_EQ(f->BgmRepeat, 1);
    EXPECT_EQ(f->Music, "midi\\loop.qvm");
    EXPECT_EQ(mci->log().size(), 2u);
    f->midistop();
    f->Midiplay("midi\\once.qvm", 0);
    EXPECT_EQ(f->Music, "midi\\once.qvm");
}

TEST_F(MusicTest, StaleCopies) {
    std::ofstream(dir / "midi/temporal.mid") << "stale";
    f->midistop();
    EXPECT_TRUE(CopyExists()) << "midistop with nothing open does nothing";
    EXPECT_TRUE(mci->log().empty());
    f->Midiplay("midi\\once.qvm", 0);
    std::ifstream in(dir / "midi/temporal.mid", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), PieceOfMs(1000)) << "the stale copy was replaced";
}

TEST_F(MusicTest, AMissingMusicFileIsFatalAndNamesIt) {
    try {
        f->Midiplay("midi\\none.qvm", 1);
        ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("none.qvm"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(f->BgmOpen);
}

TEST_F(MusicTest, ARejectedOpenLeavesTheGameSilentAndTheCopyForLater) {
    std::ofstream(dir / "midi/broken.qvm") << "not a midi file";
    f->Midiplay("midi\\broken.qvm", 1);
    EXPECT_FALSE(f->BgmOpen);
    EXPECT_TRUE(CopyExists());
    f->Midiplay("midi\\once.qvm", 0);
    EXPECT_TRUE(f->BgmOpen);
}
