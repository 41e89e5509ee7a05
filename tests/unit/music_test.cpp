// The game's music procedures over the virtual device: the temporary copy, repeat and
// play-once, and the commands in their order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game/form1.h"
#include "game_folder.h"

namespace fs = std::filesystem;
using game_folder::ReadFile;
using game_folder::WriteFile;

namespace {

// A format-0 file of one note lasting `ms` (120 beats a minute, 500 ticks a beat: 1 tick = 1 ms).
std::string PieceOfMs(unsigned ms) {
    // Builds the track body first, so its length is known before the chunk header is written.
    std::string track;
    // Appends v as a variable-length number: seven bits per byte, most significant group first,
    // with the top bit set on every byte but the last. For 1000, the low group 0x68 is written
    // first, then 1000 >> 7 = 7 goes in front as 0x87, giving 0x87 0x68.
    auto vlq = [&](unsigned v) {
        std::string t(1, char(v & 0x7F));
        while (v >>= 7) t.insert(t.begin(), char((v & 0x7F) | 0x80));
        track += t;
    };
    vlq(0), track += std::string("\x90\x3C\x64", 3);
    vlq(ms), track += std::string("\x80\x3C\x00", 3);
    vlq(0), track += std::string("\xFF\x2F\x00", 3);
    std::string b = std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xF4", 14) + "MTrk";
    // Writes the track length as four bytes, highest first; for 1000 ms the body is 1 + 3 + 2 + 3
    // + 1 + 3 = 13 bytes, so 0, 0, 0, 13.
    for (int i = 3; i >= 0; --i) b += char((track.size() >> (8 * i)) & 255);
    return b + track;
}

class MusicTest : public game_folder::FormTest {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vesari-music-XXXXXX";
        // mkdtemp replaces the Xs in tmpl in place and returns it, so dir_ names the folder it
        // made.
        dir_ = ::mkdtemp(tmpl);
        WriteFile(dir_ / "midi/once.qvm", PieceOfMs(1000));
        WriteFile(dir_ / "midi/loop.qvm", PieceOfMs(300));
        Start(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The watch timer every millisecond of virtual time.
    void Run(int ms) {
        // Each virtual millisecond is one clock step followed by one timer call, so the timer sees
        // every millisecond.
        for (int i = 0; i < ms; ++i) {
            clock_.Advance(1);
            f_->midiw_Timer();
        }
    }
    bool CopyExists() { return fs::exists(dir_ / "midi/temporal.mid"); }

    fs::path dir_;
};

}  // namespace

TEST_F(MusicTest, APiecePlayedOnceClosesItselfAtItsEnd) {
    f_->Midiplay("midi\\once.qvm", 0);
    EXPECT_TRUE(f_->BgmOpen);
    EXPECT_EQ(f_->BgmRepeat, 0);
    EXPECT_TRUE(CopyExists());
    // At 990 ms the 1000 ms piece is still open; 20 more ms take it past its end, and by then the
    // device must be closed and the temporary copy deleted.
    Run(990);
    EXPECT_TRUE(f_->BgmOpen);
    Run(20);
    EXPECT_FALSE(f_->BgmOpen);
    EXPECT_FALSE(CopyExists());
    // Expected log: opening the copy under the alias, playing with notify, one status query from
    // the timer, then stop and close.
    const std::vector<std::string> want = {"open midi\\temporal.mid alias bgm", "play bgm notify", "status bgm mode",
                                           "stop bgm", "close bgm"};
    EXPECT_EQ(mci_->log(), want);
}

// The loop piece lasts 300 ms; any piece counts as a second long, so that a loop never
// restarts more often.
TEST_F(MusicTest, ARepeatingPieceStartsAgainFromTheBeginning) {
    f_->Midiplay("midi\\loop.qvm", 1);
    Run(990);
    // Three commands so far (open, play and the first status query): the 300 ms piece has ended by
    // now, yet it is not restarted.
    EXPECT_EQ(mci_->log().size(), 3u) << "no restart within the first second";
    Run(20);
    EXPECT_TRUE(f_->BgmOpen);
    // The restart is a seek to the start and a new play, followed by another status query.
    const std::vector<std::string> want = {"open midi\\temporal.mid alias bgm", "play bgm notify", "status bgm mode",
                                           "seek bgm to start", "play bgm notify", "status bgm mode"};
    EXPECT_EQ(mci_->log(), want);
    // 980 ms after the restart, the mode read back must still be playing.
    Run(980);
    EXPECT_EQ(f_->BgmMode, "playing") << "the piece runs from its start again";
}

TEST_F(MusicTest, MidiplayWhileOpenLeavesThePieceAndItsRepeat) {
    f_->Midiplay("midi\\loop.qvm", 1);
    f_->Midiplay("midi\\once.qvm", 0);
    EXPECT_EQ(f_->BgmRepeat, 1);
    EXPECT_EQ(f_->Music, "midi\\loop.qvm");
    // Only open and play are logged: the second call sends nothing, and no timer has run to query
    // the status.
    EXPECT_EQ(mci_->log().size(), 2u);
    f_->midistop();
    // Once midistop has closed the piece, the next Midiplay takes the new name.
    f_->Midiplay("midi\\once.qvm", 0);
    EXPECT_EQ(f_->Music, "midi\\once.qvm");
}

TEST_F(MusicTest, StaleCopies) {
    // A copy left over from an earlier run, with no piece open.
    std::ofstream(dir_ / "midi/temporal.mid") << "stale";
    f_->midistop();
    EXPECT_TRUE(CopyExists()) << "midistop with nothing open does nothing";
    EXPECT_TRUE(mci_->log().empty());
    f_->Midiplay("midi\\once.qvm", 0);
    // The copy is overwritten with the new piece's exact bytes.
    EXPECT_EQ(ReadFile(dir_ / "midi/temporal.mid"), PieceOfMs(1000)) << "the stale copy was replaced";
}

TEST_F(MusicTest, AMissingMusicFileIsFatalAndNamesIt) {
    try {
        f_->Midiplay("midi\\none.qvm", 1);
        ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("none.qvm"), std::string::npos) << e.what();
    }
    // The failed call leaves no piece open.
    EXPECT_FALSE(f_->BgmOpen);
}

TEST_F(MusicTest, ARejectedOpenLeavesTheGameSilentAndTheCopyForLater) {
    // The file exists under the game folder, so the copy can be made, but its content is rejected
    // on open.
    std::ofstream(dir_ / "midi/broken.qvm") << "not a midi file";
    f_->Midiplay("midi\\broken.qvm", 1);
    EXPECT_FALSE(f_->BgmOpen);
    // The copy stays after the rejected open, and the next call shows it does not stop a later
    // piece from opening.
    EXPECT_TRUE(CopyExists());
    f_->Midiplay("midi\\once.qvm", 0);
    EXPECT_TRUE(f_->BgmOpen);
}
