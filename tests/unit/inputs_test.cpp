// The play loop over the null window: mouse, gamepad and window keys as the game sees them
// at its ticks, the remembered preferences and where screenshots go.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <ctime>

#include <filesystem>
#include <fstream>

#include "game/form1.h"
#include "app/inputs.h"
#include "app/play_loop.h"
#include "app/preferences.h"
#include "platform/window/window.h"

namespace {

namespace fs = std::filesystem;
using E = plat::WindowEvent;

// Builds a window event at a fixed spot (700, 500) with the given key code and Alt flag; callers
// set any other field (pad button, notches, repeat) on the copy returned, so every test event
// starts from the same position.
E Ev(E::Kind kind, int vk = 0, bool alt = false) {
    E e;
    e.kind = kind;
    e.x = 700, e.y = 500;  // over no option: a click chooses the cursor's
    e.vk = vk;
    e.alt = alt;
    return e;
}

// Reuses Ev for the position, picking kPadDown or kPadUp from down, then names the button; a press
// and its release are two separate calls.
E PadEv(bool down, plat::PadButton b) {
    E e = Ev(down ? E::kPadDown : E::kPadUp);
    e.pad = b;
    return e;
}

// The main menu of a form without content: its cursor and its choice need no pictures.
// The frame timer ticks every 50 ms from 50.
struct Menu {
    // One virtual clock is shared by the form's services, the null window and the loop, so queued
    // event times and timer due times are on one scale.
    plat::VirtualClock clock;
    plat::Files files{"/nonexistent"};
    // The virtual MCI gets names back unchanged; nothing here resolves them against a folder.
    std::unique_ptr<plat::MciLayer> mci = plat::MakeVirtualMci([](const std::string& p) { return p; }, clock);
    std::unique_ptr<plat::SoundPlayer> sound = plat::MakeRecordingSoundPlayer();
    Form1 f{Services{&files, mci.get(), sound.get(), &clock}};
    // The null window's 731 by 544 size is what PresentsOnlyWhatChanged reads back from the last
    // presented frame.
    plat::NullWindow win{clock, 731, 544};
    Volume volume;
    // applied counts calls of the volume callback below; WindowKeysNeverReachTheGame expects one
    // call per volume step shown.
    int applied = 0;
    WindowActions actions{win, volume, [this](const Volume&) { ++applied; }};
    // The loop reads events from win, moves the clock, fires the form's timers and passes window
    // keys to actions.
    PlayLoop loop{f, win, clock, actions};
    Menu() {
        // The four mode windows are members of f, so these addresses stay valid for as long as the
        // Menu lives.
        f.ModeWindows = {&f.Mode_W1, &f.Mode_W2, &f.Mode_W3, &f.Mode_W4};
        f.メニュー画面出現();
        f.SelectKind = 3;
        // Mode 3 at speed class 0 gets the 50 ms interval, as the ModeSwitchSetsTheInterval cases
        // show.
        f.総合(3);
        // Starting both timers at 0 puts the first tick at 50, so events queued at 60 to 90 fall
        // between the first and second ticks.
        f.total.Start(0);
        f.midiw.Start(0);
    }
};

// An event and the virtual time at which the null window hands it to the loop.
struct Timed {
    int64_t at;
    E ev;
};

TEST(PlayLoop, ShortPressesAndHeldButtons) {
    const auto kRight = plat::PadButton::kRight;
    struct Case {
        const char* what;
        std::vector<Timed> events;
        int frame_mode, cursor;
        int64_t until = 1000;  // a choice starts a transition, which needs the content: stop before it
    } cases[] = {
        {"a key tap between two ticks counts at the next tick",
         {{60, Ev(E::kKeyDown, plat::kVkEnter)}, {90, Ev(E::kKeyUp, plat::kVkEnter)}}, 6, 0, 120},
        {"a key tap moves the cursor once", {{60, Ev(E::kKeyDown, plat::kVkRight)}, {61, Ev(E::kKeyUp, plat::kVkRight)}}, 3, 1},
        {"a key held over a tick lets go at once",
         {{60, Ev(E::kKeyDown, plat::kVkRight)}, {160, Ev(E::kKeyUp, plat::kVkRight)}}, 3, 1},
        {"a 30 ms click between two ticks is seen", {{60, Ev(E::kButtonDown)}, {90, Ev(E::kButtonUp)}}, 6, 0, 120},
        {"a click within one millisecond", {{60, Ev(E::kButtonDown)}, {60, Ev(E::kButtonUp)}}, 6, 0, 120},
        {"gamepad A", {{60, PadEv(true, plat::PadButton::kA)}, {70, PadEv(false, plat::PadButton::kA)}}, 6, 0, 120},
        {"gamepad Start opens the game menu over the screen",
         {{60, PadEv(true, plat::PadButton::kStart)}, {70, PadEv(false, plat::PadButton::kStart)}}, 3, 0, 120},
        {"a D-pad tap moves once", {{60, PadEv(true, kRight)}, {61, PadEv(false, kRight)}}, 3, 1},
        {"a D-pad press held over two ticks moves once", {{60, PadEv(true, kRight)}, {160, PadEv(false, kRight)}}, 3, 1},
        {"held past the repeat delay it repeats", {{60, PadEv(true, kRight)}, {700, PadEv(false, kRight)}}, 3, 3},
        {"the wheel's notches are keys of their own, one a tick", {{60, [] { E e = Ev(E::kWheel); e.notches = 3; return e; }()}}, 3, 0},
    };
    // Each case gets a fresh Menu, so clock, cursor and key state start from zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        for (const Timed& t : c.events) m.win.Queue(t.at, t.ev);
        // Run delivers the queued events as it advances the clock to until; cases that choose stop
        // at 120, after one tick, before the transition needs content.
        m.loop.Run(c.until);
        // Mode 6 means a choice started a transition (evttr2 sets 6 in frame_loop_test); 3 means
        // the menu is still up.
        EXPECT_EQ(m.f.FrameMode, c.frame_mode);
        // A D-pad held from 60 to 700 gives cursor 3: one move for the press and two repeats;
        // three wheel notches leave it at 0.
        EXPECT_EQ(m.f.MenuCursor, c.cursor);
        EXPECT_EQ(m.f.KeyState, 0) << "every press is released after its tick";
    }
}

TEST(PlayLoop, WindowKeysNeverReachTheGame) {
    // Window keys are counted from kVkF1: F8 mutes, F9 lowers, F10 raises and F11 toggles
    // fullscreen, going by the expected results.
    const int f8 = plat::kVkF1 + 7, f9 = f8 + 1, f10 = f8 + 2, f11 = f8 + 3;
    struct Case {
        const char* what;
        std::vector<Timed> events;
        bool fullscreen;
        int volume_shown, master;
        bool muted;
    } cases[] = {
        {"F11", {{60, Ev(E::kKeyDown, f11)}, {90, Ev(E::kKeyUp, f11)}}, true, -1, 100, false},
        {"F11 twice", {{60, Ev(E::kKeyDown, f11)}, {70, Ev(E::kKeyUp, f11)}, {80, Ev(E::kKeyDown, f11)}, {90, Ev(E::kKeyUp, f11)}},
         false, -1, 100, false},
        {"Alt+Enter",
         {{40, Ev(E::kKeyDown, plat::kVkAlt, true)}, {60, Ev(E::kKeyDown, plat::kVkEnter, true)},
          {70, Ev(E::kKeyUp, plat::kVkEnter, true)}, {80, Ev(E::kKeyUp, plat::kVkAlt)}},
         true, -1, 100, false},
        {"Enter let go after Alt", {{40, Ev(E::kKeyDown, plat::kVkAlt, true)}, {60, Ev(E::kKeyDown, plat::kVkEnter, true)},
          {70, Ev(E::kKeyUp, plat::kVkAlt)}, {80, Ev(E::kKeyUp, plat::kVkEnter)}},
         true, -1, 100, false},
        {"F9 held repeats", {{60, Ev(E::kKeyDown, f9)}, {70, [&] { E e = Ev(E::kKeyDown, f9); e.repeat = true; return e; }()}, {90, Ev(E::kKeyUp, f9)}},
         false, 80, 80, false},
        {"F10 at the top", {{60, Ev(E::kKeyDown, f10)}, {90, Ev(E::kKeyUp, f10)}}, false, 100, 100, false},
        {"F8", {{60, Ev(E::kKeyDown, f8)}, {90, Ev(E::kKeyUp, f8)}}, false, 100, 100, true},
        {"a window key's release alone", {{60, Ev(E::kKeyUp, f11)}}, false, -1, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On the menu Enter would choose; with no frame handler a held Enter stays set.
        for (int mode : {3, 0}) {
            Menu m;
            // In mode 0 Enter is pressed before the run and never released by a tick, so before is
            // Enter's state 5 and must survive every window key.
            if (mode == 0) {
                m.f.総合(0);
                m.f.Form_KeyDown(plat::kVkEnter, 0);
            }
            const int before = m.f.KeyState;
            for (const Timed& t : c.events) m.win.Queue(t.at, t.ev);
            m.loop.Run(1000);
            EXPECT_EQ(m.f.FrameMode, mode);
            EXPECT_EQ(m.f.MenuCursor, 0);
            // An unchanged key state shows that neither the window key nor the Alt of Alt+Enter
            // reached the form.
            EXPECT_EQ(m.f.KeyState, before);
            EXPECT_EQ(m.win.Placement().fullscreen, c.fullscreen);
            // volume_shown stays -1 unless a volume key displayed the level.
            EXPECT_EQ(m.win.volume_shown, c.volume_shown);
            EXPECT_EQ(m.volume.master, c.master);
            EXPECT_EQ(m.volume.muted, c.muted);
            // F9's press and its repeat take master from 100 to 80 in two steps, each applied,
            // giving 2; F10 at 100 and F8 each apply once.
            EXPECT_EQ(m.applied, c.volume_shown >= 0 ? 1 + (c.master == 80) : 0);
        }
    }
}

TEST(Inputs, AltAloneIsAnotherKeyWhenLetGo) {
    Menu m;
    // The router is driven without the loop, so AfterTick stands in for the tick that would
    // release the key.
    InputRouter r(m.f, m.clock);
    r.Key(true, plat::kVkAlt, true, false);
    EXPECT_EQ(m.f.KeyState, 0) << "it may yet be Alt+Enter";
    // Alt pressed, repeated and let go with no other key between becomes state 20, the code kVkA
    // and other keys get in frame_loop_test.
    r.Key(true, plat::kVkAlt, true, true);
    r.Key(false, plat::kVkAlt, false, false);
    EXPECT_EQ(m.f.KeyState, 20);
    r.AfterTick();
    EXPECT_EQ(m.f.KeyState, 0);
    // With another key in between it was a shortcut's Alt.
    r.Key(true, plat::kVkAlt, true, false);
    // kVkF1 + 3 is F4; once another key comes after Alt, the Alt is no longer a key of its own.
    r.Key(true, plat::kVkF1 + 3, true, false);
    EXPECT_EQ(m.f.KeyState, 20) << "Alt+F4 and the like still reach the game as keys";
    r.Key(false, plat::kVkF1 + 3, true, false);
    r.AfterTick();  // the tap of F4 counted there
    EXPECT_EQ(m.f.KeyState, 0);
    r.Key(false, plat::kVkAlt, false, false);
    EXPECT_EQ(m.f.KeyState, 0) << "and the Alt went with it";
}

// Up is a key on the selection screens; in a scene it opens the backlog, and the first notch
// down past its newest page closes it again.
TEST(Inputs, WheelUpOnSelectionScreensAndTheBacklog) {
    // Mode 3 is the menu; 4 is the scene mode evttr sets; 6 and 7 are other modes from the frame
    // tests.
    for (int mode : {3, 4, 6, 7}) {
        Menu m;
        m.f.総合(mode);
        InputRouter r(m.f, m.clock);
        // Wheel(-1) is one notch up: on the menu it is the Up code 2; in a scene it opens the
        // backlog and sets no key.
        r.Wheel(-1);
        EXPECT_EQ(m.f.KeyState, mode == 3 ? 2 : 0) << mode;
        EXPECT_EQ(m.f.Overlay, mode == 4 ? Overlays::kBacklog : Overlays::kNone) << mode;
        r.AfterTick();
        // Two notches down: the first closes the overlay and, outside the backlog, sets the Down
        // code 4; the second is held back for the next AfterTick.
        r.Wheel(2);
        EXPECT_EQ(m.f.Overlay, Overlays::kNone) << mode;
        if (mode == 4) {
            EXPECT_EQ(m.f.KeyState, 0) << "the notch that closes the backlog is not the game's";
        } else {
            EXPECT_EQ(m.f.KeyState, 4) << mode;
        }
        r.AfterTick();
        EXPECT_EQ(m.f.KeyState, 4) << "the second notch, at the next tick";
        r.AfterTick();
        EXPECT_EQ(m.f.KeyState, 0);
    }
}

// The loop sleeps until something is due: with nothing but the frame timer it wakes once a tick.
TEST(PlayLoop, PresentsOnlyWhatChanged) {
    Menu m;
    m.loop.Run(1000);
    // With nothing changing over 1000 ms only the first frame is presented, though the timer
    // ticked twenty times.
    EXPECT_EQ(m.win.presents, 1) << "a still menu is presented once";
    // A D-pad tap after the first run moves the cursor, so exactly one more frame is presented.
    m.win.Queue(1010, PadEv(true, plat::PadButton::kRight));
    m.win.Queue(1020, PadEv(false, plat::PadButton::kRight));
    m.loop.Run(2000);
    EXPECT_EQ(m.win.presents, 2);
    EXPECT_EQ(m.win.last.w, 731);
}

// ---- preferences and screenshots -------------------------------------------------------

struct TempHome {
    // Named after the process and the running test, so parallel runs never share a home.
    fs::path dir = fs::temp_directory_path() /
                   ("vesari_prefs_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The current HOME is kept so the destructor can put it back.
    std::string old_home = getenv("HOME") ? getenv("HOME") : "";
    TempHome() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("HOME", dir.c_str(), 1);
        // With XDG_CONFIG_HOME unset, PreferencesPath falls back to HOME/.config, as
        // SurviveARestart expects.
        unsetenv("XDG_CONFIG_HOME");
    }
    ~TempHome() {
        setenv("HOME", old_home.c_str(), 1);
        fs::remove_all(dir);
    }
    void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST(Preferences, SurviveARestart) {
    TempHome home;
    const std::string path = PreferencesPath();
    EXPECT_EQ(path, (home.dir / ".config/vesari/preferences.ini").string());
    std::string warning;
    Preferences p = LoadPreferences(path, &warning);
    EXPECT_EQ(warning, "") << "no file yet is not worth a word";
    EXPECT_FALSE(p.has_window);
    EXPECT_EQ(p.volume.master, 100);
    p.has_window = true;
    p.x = -20, p.y = 40, p.w = 1000, p.h = 700;
    p.fullscreen = true;
    p.volume = Volume{70, 40, 0, true};
    // A value holding a space and an '=' must come back unchanged after the save and load.
    p.soundfont = "/home/me/sound fonts/Grand=Piano.sf3";
    std::string error;
    ASSERT_TRUE(SavePreferences(path, p, &error)) << error;
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1) << "no temporary file left";
    const Preferences q = LoadPreferences(path, &warning);
    EXPECT_EQ(warning, "");
    // Comparing the written text of both covers every field that PreferencesText writes.
    EXPECT_EQ(PreferencesText(q), PreferencesText(p));
    EXPECT_EQ(q.soundfont, p.soundfont);
    // Volume{70, 40, 0, true} is muted, so the music gain is 0 whatever its level.
    EXPECT_EQ(q.volume.MusicGain(), 0) << "muted";
    // Once set, XDG_CONFIG_HOME takes the place of HOME/.config.
    setenv("XDG_CONFIG_HOME", (home.dir / "elsewhere").c_str(), 1);
    EXPECT_EQ(PreferencesPath(), (home.dir / "elsewhere/vesari/preferences.ini").string());
}

TEST(Preferences, ADamagedFileIsIgnoredWithOneLine) {
    TempHome home;
    const std::string path = PreferencesPath();
    const std::string good = "[window]\nfullscreen=1\n[volume]\nmaster=50\n";
    struct Case {
        std::string text, reason;
    } cases[] = {
        {good + "music=101\n", "line 5: bad value of music"},
        {good + "sound=\n", "line 5: bad value of sound"},
        {good + "sound=12abc\n", "line 5: bad value of sound"},
        {good + "volume=3\n", "line 5: unknown setting volume"},
        {"\x89PNG\r\n\x1a\n\x00\x00", "line 1: not a setting"},
        {std::string(300, 'x'), "line 1: not a preferences file"},
        {"[volume]\nmaster=99999999999999999999\n", "line 2: bad value of master"},
    };
    // Each damaged file must give one warning naming the path and line, and leave every default in
    // place, including fullscreen off despite good's fullscreen=1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        home.Write(path, c.text);
        std::string warning;
        const Preferences p = LoadPreferences(path, &warning);
        EXPECT_EQ(warning, path + ": " + c.reason + "; using the defaults");
        EXPECT_FALSE(p.fullscreen);
        EXPECT_EQ(p.volume.master, 100);
    }
    // A CR before the newline and a line starting with '#' are accepted, so master=50 from good is
    // kept.
    home.Write(path, good + "\r\n# a comment\n");
    std::string warning;
    EXPECT_EQ(LoadPreferences(path, &warning).volume.master, 50);
    EXPECT_EQ(warning, "");
}

// What may sit at a per-user file's name instead of a file the game wrote.
enum class Planted { kFifo, kLinkToZero, kHugeLine, kFolder, kDanglingLink };
const Planted kPlanted[] = {Planted::kFifo, Planted::kLinkToZero, Planted::kHugeLine, Planted::kFolder,
                            Planted::kDanglingLink};

// at is the per-user file's name; outside is where a dangling link points, which must never come
// into being.
void Plant(Planted what, const fs::path& at, const fs::path& outside) {
    fs::create_directories(at.parent_path());
    switch (what) {
        // A reader that opened this FIFO would wait for a writer.
        case Planted::kFifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
        // A link to /dev/zero gives bytes without end if read.
        case Planted::kLinkToZero: fs::create_symlink("/dev/zero", at); break;
        case Planted::kHugeLine: {
            // 300 MB of one line, sparse: no disk spent
            std::ofstream(at) << "[window]\nx=";
            // 300u << 20 is 314572800 bytes; resize_file pads with zeros, so the value after x=
            // runs on with no line end.
            fs::resize_file(at, 300u << 20);
            break;
        }
        case Planted::kFolder: fs::create_directory(at); break;
        case Planted::kDanglingLink: fs::create_symlink(outside, at); break;
    }
}

TEST(Preferences, AnythingButASmallFileIsNotReadAndNotReplaced) {
    for (const Planted what : kPlanted) {
        TempHome home;
        SCOPED_TRACE(int(what));
        const std::string path = PreferencesPath();
        const fs::path outside = home.dir / "outside";
        Plant(what, path, outside);
        const auto before = fs::symlink_status(path).type();
        std::string warning;
        const Preferences p = LoadPreferences(path, &warning);
        // rfind at position 0 matches only a prefix, so the warning must begin with the path.
        EXPECT_EQ(warning.rfind(path + ": ", 0), 0u) << warning;
        EXPECT_NE(warning.find("; using the defaults"), std::string::npos) << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
        // keep_file marks that the file found there is not to be replaced.
        EXPECT_TRUE(p.keep_file);
        EXPECT_EQ(p.volume.master, 100);
        EXPECT_EQ(fs::symlink_status(path).type(), before) << "left as it is";
        EXPECT_FALSE(fs::exists(outside));
    }
}

TEST(Preferences, TheirFoldersAreMadeForThePlayerAlone) {
    TempHome home;
    std::string error;
    ASSERT_TRUE(SavePreferences(PreferencesPath(), Preferences{}, &error)) << error;
    for (const char* dir : {".config", ".config/vesari"})
        EXPECT_EQ(fs::status(home.dir / dir).permissions() & fs::perms::all, fs::perms::owner_all) << dir;
    // A file where the folder belongs: the reason, not a missing file.
    fs::remove_all(home.dir / ".config");
    // A plain file named .config stands where the folder should be made.
    home.Write(home.dir / ".config", "");
    EXPECT_FALSE(SavePreferences(PreferencesPath(), Preferences{}, &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST(Screenshots, WhatIsAtTheNextNameIsPassedOverNeverFollowed) {
    plat::Image img;
    img.w = 2, img.h = 1, img.px = {0xFF0000, 0x00FF00};
    for (const Planted what : kPlanted) {
        TempHome home;
        SCOPED_TRACE(int(what));
        const fs::path folder = home.dir / "shots", outside = home.dir / "outside.png";
        SetScreenshotFolder(folder.string());
        // The same second's first names taken; a second that turns over meanwhile finds its names free.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::time_t t = std::time(nullptr);
            std::tm tm{};
            localtime_r(&t, &tm);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &tm);
            const fs::path first = folder / ("vesari_" + std::string(stamp) + ".png");
            // Something is planted only where the second's first name is still free; within one
            // second later attempts find it already taken.
            if (!fs::exists(fs::symlink_status(first))) Plant(what, first, outside);
            std::string error;
            const std::string saved = SaveScreenshot(img, &error);
            ASSERT_EQ(error, "");
            EXPECT_EQ(fs::path(saved).parent_path(), folder);
            // The saved name must be a regular file itself, not a link or anything planted.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saved))) << saved;
            EXPECT_GT(fs::file_size(saved), 8u);
        }
        EXPECT_FALSE(fs::exists(outside)) << "nothing written through a link";
        // An empty folder setting returns the next test to the default folder.
        SetScreenshotFolder("");
    }
}

TEST(Screenshots, F12ShowsASignOfWhatBecameOfThePicture) {
    TempHome home;
    const int f12 = plat::kVkF1 + 11;
    for (const bool can_write : {true, false}) {
        SCOPED_TRACE(can_write);
        const fs::path folder = home.dir / (can_write ? "shots" : "file");
        // Making the folder fails because a file holds its name.
        if (!can_write) home.Write(folder, "");  // a file where the folder should be
        SetScreenshotFolder(folder.string());
        Menu m;
        m.win.Queue(60, Ev(E::kKeyDown, f12));
        m.win.Queue(90, Ev(E::kKeyUp, f12));
        testing::internal::CaptureStderr();
        m.loop.Run(1000);
        const std::string err = testing::internal::GetCapturedStderr();
        // One note per F12 press, true when the picture was saved.
        EXPECT_EQ(m.win.screenshot_notes, std::vector<bool>{can_write});
        // A failed save writes exactly one line to stderr; a successful one writes none.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), can_write ? 0 : 1) << err;
        EXPECT_EQ(m.win.volume_shown, -1);
    }
    SetScreenshotFolder("");
}

TEST(Screenshots, AFailedWriteLeavesNoFile) {
    TempHome home;
    SetScreenshotFolder((home.dir / "shots").string());
    plat::Image img;
    img.w = 64, img.h = 64;
    // Pixel values vary with i, so the encoded picture is well over the 100-byte limit set below.
    for (int i = 0; i < 64 * 64; ++i) img.px.push_back(uint32_t(i) * 2654435761u);
    // A disk that fills after 100 bytes.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG, read as "File too large",
    // instead of ending the process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const std::string saved = SaveScreenshot(img, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    SetScreenshotFolder("");
    EXPECT_EQ(saved, "");
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    // The folder is made but must be empty: the partly written picture is removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.dir / "shots"), {}), 0) << "the cut picture is removed";
}

TEST(Screenshots, GoToThePicturesFolder) {
    TempHome home;
    const std::string h = home.dir.string();
    struct Case {
        const char* user_dirs;  // nullptr: no file
        std::string folder;
    } cases[] = {
        {nullptr, h + "/Pictures/vesari"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", h + "/Bilder/vesari"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n",
         "/srv/pics/vesari"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", h + "/Pictures/vesari"},
    };
    for (const Case& c : cases) {
        // The user-dirs file is removed before each case, so a case without one sees none.
        fs::remove(home.dir / ".config/user-dirs.dirs");
        if (c.user_dirs) home.Write(home.dir / ".config/user-dirs.dirs", c.user_dirs);
        // XDG_PICTURES_DIR is used with $HOME expanded; a value that is HOME alone falls back to
        // HOME/Pictures; the folder always ends in vesari.
        EXPECT_EQ(ScreenshotFolder(), c.folder) << (c.user_dirs ? c.user_dirs : "no user-dirs.dirs");
    }

    fs::remove(home.dir / ".config/user-dirs.dirs");
    plat::Image img;
    img.w = 2, img.h = 1, img.px = {0xFF0000, 0x00FF00};
    std::string error;
    // Two saves within one second must get different names.
    const std::string first = SaveScreenshot(img, &error), second = SaveScreenshot(img, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(fs::path(first).parent_path(), home.dir / "Pictures/vesari");
    EXPECT_NE(first, second) << "two in one second do not overwrite each other";
    EXPECT_TRUE(fs::exists(first) && fs::exists(second));

    // A file where the folder should be: one line, no crash.
    fs::remove_all(home.dir / "Pictures");
    home.Write(home.dir / "Pictures", "");
    EXPECT_EQ(SaveScreenshot(img, &error), "");
    // The error names the folder it could not make, with no crash and no saved name.
    EXPECT_NE(error.find("Pictures/vesari: cannot make the screenshot folder"), std::string::npos) << error;
}

}  // namespace
