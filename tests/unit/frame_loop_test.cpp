#include <gtest/gtest.h>

#include "game/form1.h"
#include "game/timers.h"

namespace {

struct Fixture {
    plat::VirtualClock clock;
    plat::Files files{"/nonexistent"};
    std::unique_ptr<plat::MciLayer> mci = plat::MakeVirtualMci([](const std::string& p) { return p; }, clock);
    std::unique_ptr<plat::SoundPlayer> sound = plat::MakeRecordingSoundPlayer();
    Form1 f{Services{&files, mci.get(), sound.get(), &clock}};
    Fixture() {
        const int roll[3] = {15, 15, 30};
        for (int i = 0; i < 3; ++i) f.RollInterval[i] = roll[i];
    }
};

}  // namespace

TEST(FrameLoop, KeysAndKeyWaits) {
    struct Case {
        int vk, state, answer;
    } cases[] = {
        {plat::kVkEnter, 5, 1}, {plat::kVkShift, 6, 2}, {plat::kVkLeft, 7, -1}, {plat::kVkUp, 2, -1},
        {plat::kVkRight, 8, -1}, {plat::kVkDown, 4, -1}, {plat::kVkA, 20, -1},   {plat::kVkOther, 20, -1},
    };
    for (const auto& c : cases) {
        Fixture x;
        x.f.Step = 10;
        x.f.kwtt();
        EXPECT_EQ(x.f.Step, 10) << "no key: the wait stays";
        x.f.Form_KeyDown(c.vk, 0);
        EXPECT_EQ(x.f.KeyState, c.state) << c.vk;
        x.f.kwtt();
        EXPECT_EQ(x.f.KeyAnswer, c.answer) << c.vk;
        EXPECT_EQ(x.f.KeyState, 0);
        EXPECT_EQ(x.f.Step, 11);
    }
}

TEST(FrameLoop, AKeyReleasedBeforeTheTickIsLost) {
    Fixture x;
    x.f.Step = 4;
    x.f.Form_KeyDown(plat::kVkEnter, 0);
    x.f.Form_KeyDown(plat::kVkNone, 0);
    EXPECT_EQ(x.f.KeyState, 5) << "a zero code changes nothing";
    x.f.Form_KeyUp(plat::kVkDown, 0);  // any release clears, even of another key
    x.f.kwtt();
    EXPECT_EQ(x.f.Step, 4);
}

TEST(FrameLoop, ModeSwitchSetsTheInterval) {
    struct Case {
        int speed, mode, interval;
    } cases[] = {{0, 7, 15}, {1, 7, 15}, {2, 7, 30}, {2, 0, 50}, {0, 3, 50}, {1, 4, 50}, {2, 6, 50}, {0, 9, 50}};
    for (const auto& c : cases) {
        Fixture x;
        x.f.SpeedClass = c.speed;
        x.f.Step = 7;
        x.f.総合(c.mode);
        EXPECT_EQ(x.f.FrameMode, c.mode);
        EXPECT_EQ(x.f.total.interval, c.interval) << "speed " << c.speed << " mode " << c.mode;
        EXPECT_EQ(x.f.Step, 7) << "the mode switch leaves Step alone";
    }
}

TEST(FrameLoop, StartersRestartAtStepOne) {
    Fixture x;
    x.f.evttr(3);
    x.f.Step = 120;
    x.f.evttr(3);
    EXPECT_EQ(x.f.FrameMode, 4);
    EXPECT_EQ(x.f.SceneNo, 3);
    EXPECT_EQ(x.f.Step, 1);
    x.f.evttr2(5);
    EXPECT_EQ(x.f.FrameMode, 6);
    EXPECT_EQ(x.f.TransitionNo, 5);
    EXPECT_EQ(x.f.Step, 1);
    // Numbers outside 1..6 make the tick do nothing.
    x.f.evttr(9);
    x.f.total_Timer();
    EXPECT_EQ(x.f.Step, 1);
}

// One rule for the window and the headless driver: a watch due before the tick goes first; one
// due with the tick waits until after it, so the tick sees the music as it was.
TEST(FrameLoop, TheWatchGoesFirstUnlessItFallsDueWithTheTick) {
    Fixture x;
    x.f.total.Start(0);
    x.f.midiw.Start(0);
    struct Step {
        bool open;  // a piece is open
        int64_t at;
        int64_t watch_due;  // -1: as it stands
        int floor;
        bool watch, tick;
        int64_t watch_next;
    } steps[] = {
        {true, 1, -1, 1, true, false, 2},      // the watch alone
        {true, 100, -1, 1, true, true, 101},   // a late watch, then the tick
        {true, 200, 200, 1, false, true, 200}, // both due at once: the tick alone ...
        {true, 200, -1, 1, true, false, 201},  // ... and the watch on the next call
        {true, 220, -1, 10, true, false, 230}, // the window's watch rests 10 ms
        {false, 300, -1, 1, false, true, 230},  // no piece open: the watch is left due ...
        {true, 300, -1, 1, true, false, 301},   // ... and looks first thing after the tick that opens one
    };
    for (const Step& s : steps) {
        x.clock.Set(s.at);
        x.f.BgmOpen = s.open;
        if (s.watch_due >= 0) x.f.midiw.next_due = s.watch_due;
        const TimersFired fired = FireDueTimers(x.f, x.clock, s.floor);
        EXPECT_EQ(fired.watch, s.watch) << "at " << s.at;
        EXPECT_EQ(fired.tick, s.tick) << "at " << s.at;
        EXPECT_EQ(x.f.midiw.next_due, s.watch_next) << "at " << s.at;
    }
}
