// The bonus file copy against real folders: where the files go, which line each kind of
// failure shows, and the copy stage of the lecture with its retry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/form1.h"
#include "game_folder.h"
#include "texts/texts.h"

namespace fs = std::filesystem;
using game_folder::ReadFile;
using game_folder::WriteBmp;
using game_folder::WriteFile;

namespace {

bool Shell(const std::string& cmd) { return std::system((cmd + " 2>/dev/null").c_str()) == 0; }

// Makes a file (with its folder) or a folder refuse changes: immutable as root, where modes
// stop nothing; read-only modes otherwise.
bool Protect(const fs::path& p) {
    if (::geteuid() == 0) return Shell("chattr +i '" + p.string() + "'");
    if (!fs::is_directory(p) && ::chmod(p.c_str(), 0444) != 0) return false;
    return ::chmod((fs::is_directory(p) ? p : p.parent_path()).c_str(), 0555) == 0;
}

// Any key on the error line, then Enter on the insert-and-retry question, a tick each.
void AnswerTheErrorThenEnter(Form1& f) {
    for (int vk : {plat::kVkA, plat::kVkNone, plat::kVkEnter, plat::kVkNone}) {
        if (vk) f.Form_KeyDown(vk, 0);
        f.total_Timer();
        if (vk) f.Form_KeyUp(vk, 0);
    }
}

void Unprotect(const fs::path& p) {
    if (fs::is_symlink(p)) return;  // never touch what a link points to
    if (::geteuid() == 0) Shell("chattr -i '" + p.string() + "'");
    ::chmod(p.c_str(), fs::is_directory(p) ? 0755 : 0644);
}

// The 33 bonus files as the lecture copies them: source in graphic\extra\, destination name.
std::vector<std::pair<std::string, std::string>> BonusFiles() {
    std::vector<std::pair<std::string, std::string>> l;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        l.emplace_back("Extra_" + std::to_string(n) + ".qvj", "Extra_" + std::to_string(n) + ".jpg");
    for (int n = 1; n <= 16; ++n)
        l.emplace_back("picture" + std::to_string(n) + ".qvz", "picture" + std::to_string(n) + ".png");
    for (int n = 1; n <= 4; ++n)
        l.emplace_back("picture" + std::to_string(n) + "_spbl.qvz", "picture" + std::to_string(n) + "_spbl.png");
    return l;
}

// A game folder with what start-up and a message need, and 33 bonus files of distinct bytes.
class BonusCopy : public game_folder::FormTest {
protected:
    void SetUp() override {
        root_ = TestDir("vesari_bonus");
        Cleanup();
        // The player's home, media folder and mount table are this test's own.
        home_ = root_ / "home";
        game_ = home_ / "game";
        usb_ = home_ / "usb";
        media_ = root_ / "media/player";
        fs::create_directories(usb_);
        WriteFile(root_ / "mounts", "");
        for (const auto& [name, value] :
             std::vector<std::pair<std::string, std::string>>{{"HOME", home_.string()},
                                                              {"XDG_CONFIG_HOME", (home_ / ".config").string()},
                                                              {"VESARI_MOUNT_TABLE", (root_ / "mounts").string()},
                                                              {"VESARI_MEDIA_DIRS", media_.string()},
                                                              {"VESARI_DRIVE_A", ""}}) {
            const char* old = std::getenv(name.c_str());
            saved_env_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value.empty()) ::unsetenv(name.c_str());
            else ::setenv(name.c_str(), value.c_str(), 1);
        }
        WriteBmp(game_ / "font/font", 32, 32);
        WriteFile(game_ / "font/word_t", "1\r\n1\r\nA\r\n");
        for (const char* p : {"charact/mode.qvg", "charact/menu.qvg", "charact/rilka_face.qvg", "charact/Vessaly2.qvg",
                              "charact/Vessaly1m.qvg"})
            WriteBmp(game_ / p, 96, 96);
        WriteBmp(game_ / "charact/button.qvg", 32, 32);
        WriteFile(game_ / "Speed", "  \r\n  \r\n  \r\n");
        WriteFile(game_ / "fontcfg.txt", "a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n");
        int i = 0;
        for (const auto& [source, destination] : BonusFiles()) {
            ++i;
            WriteFile(game_ / "graphic/extra" / source, source + std::string(i * 7, 'x'));
        }
        Start(game_).Form_Load();
    }

    void TearDown() override {
        f_.reset();
        Cleanup();
        for (auto e = saved_env_.rbegin(); e != saved_env_.rend(); ++e) {
            if (e->second) ::setenv(e->first.c_str(), e->second->c_str(), 1);
            else ::unsetenv(e->first.c_str());
        }
        saved_env_.clear();
    }

    void Cleanup() {
        for (auto m = mounts_.rbegin(); m != mounts_.rend(); ++m) Shell("umount '" + m->string() + "'");
        mounts_.clear();
        if (!fs::exists(root_)) return;
        if (fs::exists(usb_)) {
            Unprotect(usb_);
            for (const auto& e : fs::recursive_directory_iterator(usb_)) Unprotect(e.path());
        }
        fs::remove_all(root_);
    }

    // Runs one copy with the message window showing `before`; returns the line shown, 0 if none.
    int CopyOne(const std::string& drive, const std::string& source, const std::string& destination) {
        Form1& f = *f_;
        f.BonusDrive = drive;
        f.MessageText = "before";
        f.KeyState = 5;
        f.おまけファイルコピー(source, destination);
        if (f.Step == 501) {
            EXPECT_EQ(f.MessageText, "before") << "a success leaves the window as it was";
            EXPECT_EQ(f.KeyState, 5) << "a success leaves the key alone";
            return 0;
        }
        EXPECT_EQ(f.Step, 505);
        EXPECT_EQ(f.KeyState, 0);
        for (int line = 0; line <= 300; ++line)
            if (f.MessageTable[line][0] == f.MessageText) return line;
        ADD_FAILURE() << "the window shows no line of the table: " << f.MessageText;
        return -1;
    }

    // The copy stage of the lecture with `drive` in the settings and no medium: the error, then
    // `insert` brings the medium, Enter copies all 33 files into `medium`.
    void CopyStageWithLateMedium(const std::string& drive, const std::function<void()>& insert, const fs::path& medium) {
        Form1& f = *f_;
        f.BonusDrive = drive;
        f.ReviewMode = 0;
        f.evttr(3);
        f.Step = 294;
        f.KeyState = 5;
        f.total_Timer();
        EXPECT_EQ(f.Step, 500);
        EXPECT_EQ(f.MessageText, f.MessageTable[217][0]);
        f.total_Timer();
        EXPECT_EQ(f.Step, 505);
        EXPECT_EQ(f.MessageText, f.MessageTable[213][0]);

        // The player inserts the medium and answers Enter.
        insert();
        AnswerTheErrorThenEnter(f);
        EXPECT_EQ(f.Step, 500);
        f.total_Timer();
        EXPECT_EQ(f.Step, 501);
        int copied = 0;
        for (const auto& [source, destination] : BonusFiles()) {
            EXPECT_EQ(ReadFile(medium / destination), ReadFile(game_ / "graphic/extra" / source)) << destination;
            ++copied;
        }
        EXPECT_EQ(copied, 33);
        EXPECT_EQ(std::distance(fs::directory_iterator(medium), fs::directory_iterator{}), 33);
    }

    // A memory file system of `kib` KiB at `p` (false where the machine refuses mounts).
    bool Mount(const fs::path& p, int kib) {
        fs::create_directories(p);
        if (!Shell("mount -t tmpfs -o size=" + std::to_string(kib) + "k vesari-test '" + p.string() + "'")) return false;
        mounts_.push_back(p);
        return true;
    }
    bool MakeReadOnly(const fs::path& p) { return Shell("mount -o remount,ro '" + p.string() + "'"); }

    // Names in `dir` that the copy left behind as temporary files.
    static std::vector<std::string> Leftovers(const fs::path& dir) {
        std::vector<std::string> l;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] == '.') l.push_back(e.path().filename());
        return l;
    }

    // Runs the copy stage of the lecture once (Enter at the question has been taken); on
    // success also the completion line. The line shown is returned.
    int RunCopyStage() {
        Form1& f = *f_;
        f.ReviewMode = 0;
        f.evttr(3);
        f.Step = 500;
        f.total_Timer();
        if (f.Step == 501) {
            f.total_Timer();
            f.total_Timer();
            EXPECT_EQ(f.Step, 296);
            return 146;
        }
        EXPECT_EQ(f.Step, 505);
        EXPECT_EQ(f.KeyState, 0);
        for (int line = 0; line <= 300; ++line)
            if (f.MessageTable[line][0] == f.MessageText) return line;
        ADD_FAILURE() << "the window shows no line of the table: " << f.MessageText;
        return -1;
    }

    // How many of the 33 bonus files `dir` holds with their game file's bytes.
    int Arrived(const fs::path& dir) {
        int n = 0;
        for (const auto& [source, destination] : BonusFiles())
            n += fs::is_regular_file(dir / destination) && ReadFile(dir / destination) == ReadFile(game_ / "graphic/extra" / source);
        return n;
    }

    // Puts the 33 bonus files into `dir` as a copy before this one left them.
    void OldSet(const fs::path& dir) {
        for (const auto& [source, destination] : BonusFiles())
            WriteFile(dir / destination, ReadFile(game_ / "graphic/extra" / source));
    }

    // A medium the desktop mounted below the player's media folder, by the mount table.
    void Mounted(const std::vector<std::string>& names) {
        std::string table = "/dev/sda1 / ext4 rw 0 0\n";
        for (const std::string& n : names) {
            fs::create_directories(media_ / n);
            table += "/dev/sd" + std::to_string(table.size()) + " " + (media_ / n).string() + " vfat rw,nosuid 0 0\n";
        }
        WriteFile(root_ / "mounts", table);
    }

    fs::path root_, home_, game_, usb_, media_;
    std::vector<fs::path> mounts_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
};

}  // namespace

TEST_F(BonusCopy, FilesArriveWhereTheDriveSettingPoints) {
    const std::string want = ReadFile(game_ / "graphic/extra/Extra_3.qvj");
    ASSERT_FALSE(want.empty());

    // An absolute folder, with and without a final slash.
    EXPECT_EQ(CopyOne(usb_.string(), "Extra_3.qvj", "Extra_3.jpg"), 0);
    EXPECT_EQ(ReadFile(usb_ / "Extra_3.jpg"), want);
    EXPECT_EQ(f_->CopyTarget, usb_.string() + "/Extra_3.jpg");
    EXPECT_EQ(CopyOne(usb_.string() + "/", "Extra_4.qvj", "Extra_4.jpg"), 0);
    EXPECT_EQ(ReadFile(usb_ / "Extra_4.jpg"), ReadFile(game_ / "graphic/extra/Extra_4.qvj"));

    // A drive letter, through its mapping.
    const fs::path drive = root_ / "drive_r";
    fs::create_directories(drive);
    ::setenv("VESARI_DRIVE_R", drive.c_str(), 1);
    EXPECT_EQ(CopyOne("R", "Extra_3.qvj", "Extra_3.jpg"), 0);
    ::unsetenv("VESARI_DRIVE_R");
    EXPECT_EQ(f_->CopyTarget, "R:\\Extra_3.jpg");
    EXPECT_EQ(ReadFile(drive / "Extra_3.jpg"), want);

    // No drive: the game folder.
    EXPECT_EQ(CopyOne("", "Extra_3.qvj", "Extra_3.jpg"), 0);
    EXPECT_EQ(f_->CopyTarget, "Extra_3.jpg");
    EXPECT_EQ(ReadFile(game_ / "Extra_3.jpg"), want);

    // An older file of the same name is replaced, not appended to.
    WriteFile(usb_ / "picture2.png", std::string(5000, 'o'));
    EXPECT_EQ(CopyOne(usb_.string(), "picture2.qvz", "picture2.png"), 0);
    EXPECT_EQ(ReadFile(usb_ / "picture2.png"), ReadFile(game_ / "graphic/extra/picture2.qvz"));
}

TEST_F(BonusCopy, EachKindOfFailureShowsItsLine) {
    struct Case {
        const char* name;
        std::function<bool()> setup;  // false: this machine cannot make the failure
        std::string drive;
        int line;
    } cases[] = {
        {"a drive letter mapped to a folder that is not there",
         [this] { return ::setenv("VESARI_DRIVE_Q", (root_ / "gone").c_str(), 1) == 0; }, "Q", 213},
        {"folder that does not exist", [] { return true; }, (root_ / "gone").string(), 213},
        {"a folder of the same name", [this] { fs::create_directories(usb_ / "Extra_1.jpg/x"); return true; },
         usb_.string(), 212},
        {"a read-only file of the same name",
         [this] {
             WriteFile(usb_ / "Extra_1.jpg", "old");
             return Protect(usb_ / "Extra_1.jpg");
         },
         usb_.string(), 212},
        {"a write-protected medium", [this] { return Protect(usb_); }, usb_.string(), 166},
        {"a full medium",
         [this] {
             if (!Mount(usb_, 64)) return false;
             WriteFile(usb_ / "filler", std::string(80 * 1024, 'f'));  // cut short where the medium ends
             return true;
         },
         usb_.string(), 167},
        {"a write-protected medium that holds an earlier copy",
         [this] {
             if (!Mount(usb_, 1024)) return false;
             WriteFile(usb_ / "Extra_1.jpg", "earlier");
             return MakeReadOnly(usb_);
         },
         usb_.string(), 166},
        {"a name the file system cannot take", [] { return true; }, "/tmp/" + std::string(300, 'n'), 211},
        {"a missing game file",
         [this] {
             fs::remove(game_ / "graphic/extra/Extra_1.qvj");
             return true;
         },
         usb_.string(), 214},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.setup()) {
            std::printf("skipped: %s (needs root with chattr, or a user without root)\n", c.name);
            continue;
        }
        EXPECT_EQ(CopyOne(c.drive, "Extra_1.qvj", "Extra_1.jpg"), c.line);
        ::unsetenv("VESARI_DRIVE_Q");
        if (fs::is_directory(usb_)) {
            EXPECT_EQ(Leftovers(usb_), std::vector<std::string>{});
        }
    }
}

// What sits at a bonus file's name is replaced by a whole new file, never written through or
// opened: a link leads nowhere, a pipe does not stall the game. A write-protected medium
// refuses before anything is touched.
TEST_F(BonusCopy, NothingAtTheNameIsFollowedOrOpened) {
    const fs::path outside = root_ / "outside";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> place;
        bool read_only;
        int line;
    } cases[] = {
        {"a link to a file elsewhere", [&](const fs::path& p) { fs::create_symlink(outside, p); }, false, 0},
        {"a link on a write-protected medium", [&](const fs::path& p) { fs::create_symlink(outside, p); }, true, 166},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false, 0},
        {"a named pipe on a write-protected medium", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         true, 166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        WriteFile(outside, "keep");
        if (c.read_only && !Mount(usb_, 1024)) {
            std::printf("skipped: %s (needs a tmpfs mount)\n", c.name);
            continue;
        }
        c.place(usb_ / "Extra_1.jpg");
        if (c.read_only && !MakeReadOnly(usb_)) {
            std::printf("skipped: %s (needs a read-only remount)\n", c.name);
            continue;
        }
        ::alarm(20);  // a copy that blocks on the pipe ends the test run instead of hanging it
        EXPECT_EQ(CopyOne(usb_.string(), "Extra_1.qvj", "Extra_1.jpg"), c.line);
        ::alarm(0);
        EXPECT_EQ(ReadFile(outside), "keep");
        if (c.line == 0) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(usb_ / "Extra_1.jpg")));
            EXPECT_EQ(ReadFile(usb_ / "Extra_1.jpg"), ReadFile(game_ / "graphic/extra/Extra_1.qvj"));
        }
        EXPECT_EQ(Leftovers(usb_), std::vector<std::string>{});
    }
}

TEST_F(BonusCopy, TheStageReportsItsFirstFailureAndEnterRetriesEveryFile) {
    Form1& f = *f_;
    const fs::path medium = root_ / "late";  // the medium is not there at first
    CopyStageWithLateMedium(medium.string(), [&] { fs::create_directories(medium); }, medium);

    // The first failure is the one reported, with its line, however the later copies go;
    // every other file arrived and the retry redoes them all.
    struct Case {
        const char* name;
        std::function<bool()> setup;
        int line;
        const char* failed;
    } cases[] = {
        {"a folder at an early name", [&] { fs::create_directories(medium / "Extra_2.jpg/x"); return true; }, 212,
         "Extra_2.jpg"},
        {"a read-only old file",
         [&] {
             WriteFile(medium / "Extra_5.jpg", "old");
             return ::geteuid() == 0 && Shell("chattr +i '" + (medium / "Extra_5.jpg").string() + "'");
         },
         212, "Extra_5.jpg"},
        {"a missing game file", [&] { return fs::remove(game_ / "graphic/extra/picture3.qvz"); }, 214,
         "picture3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(medium);
        fs::create_directories(medium);
        const std::string game_file = ReadFile(game_ / "graphic/extra/picture3.qvz");
        if (!c.setup()) {
            std::printf("skipped: %s (needs root with chattr)\n", c.name);
            continue;
        }
        f.Step = 500;
        f.total_Timer();
        EXPECT_EQ(f.Step, 505);
        EXPECT_EQ(f.MessageText, f.MessageTable[c.line][0]);
        // Every other file arrived, before the failed one and after it.
        for (const auto& [source, destination] : BonusFiles()) {
            if (destination == c.failed) continue;
            EXPECT_EQ(ReadFile(medium / destination), ReadFile(game_ / "graphic/extra" / source)) << destination;
        }
        // Mended, Enter on the question: every file again.
        Shell("chattr -i '" + (medium / "Extra_5.jpg").string() + "'");
        fs::remove_all(medium / "Extra_2.jpg");
        if (!fs::exists(game_ / "graphic/extra/picture3.qvz")) WriteFile(game_ / "graphic/extra/picture3.qvz", game_file);
        AnswerTheErrorThenEnter(f);
        EXPECT_EQ(f.Step, 500);
        f.total_Timer();
        EXPECT_EQ(f.Step, 501);
        for (const auto& [source, destination] : BonusFiles())
            EXPECT_EQ(ReadFile(medium / destination), ReadFile(game_ / "graphic/extra" / source)) << destination;
    }
}

// The copy stage over the places and faults a player meets: which files arrive where, and
// the line the player reads afterwards (146 names the place).
TEST_F(BonusCopy, TheCopyStageOverPlacesAndFaults) {
    const fs::path pictures = home_ / "Pictures/vesari", comma = home_ / "usb,2";
    const std::string pid_of_the_past = "99999999";  // above any pid_max: a process that is gone
    struct Row {
        const char* name;
        std::function<bool()> setup;  // false: this machine cannot make the row
        std::string drive;            // line 9 of fontcfg.txt
        fs::path where;
        int arrive;  // of the 33, with the game file's bytes, in `where`
        int line;
        Form1::BonusPlace place = {};  // named by line 146
        std::function<void()> check = [] {};
    } rows[] = {
        {"no medium: the pictures folder", [] { return true; }, "A", pictures, 33, 146, {"フォルダー", "~/Pictures/vesari"}},
        {"two media: the newer one", [&] { Mounted({"OLD", "NEW"}); return true; }, "A", media_ / "NEW", 33, 146,
         {"メディア", "NEW"}, [&] { EXPECT_TRUE(fs::is_empty(media_ / "OLD")); }},
        {"a missing source first", [&] { return fs::remove(game_ / "graphic/extra/Extra_1.qvj"); }, usb_.string(), usb_,
         32, 214},
        {"a missing source in the middle", [&] { return fs::remove(game_ / "graphic/extra/picture8.qvz"); },
         usb_.string(), usb_, 32, 214, {}, [&] { EXPECT_FALSE(fs::exists(usb_ / "picture8.png")); }},
        {"a nearly full stick holding the old set",
         [&] {
             if (!Mount(usb_, 256)) return false;
             OldSet(usb_);
             WriteFile(usb_ / "filler", std::string(1 << 20, 'f'));  // cut short where the medium ends
             return true;
         },
         usb_.string(), usb_, 33, 146, {"フォルダー", "~/usb"}},
        {"a read-only stick", [&] { return Mount(usb_, 1024) && MakeReadOnly(usb_); }, usb_.string(), usb_, 0, 166},
        {"a read-only stick holding the old set",
         [&] {
             if (!Mount(usb_, 1024)) return false;
             OldSet(usb_);
             return MakeReadOnly(usb_);
         },
         usb_.string(), usb_, 33, 146, {"フォルダー", "~/usb"}},
        {"a folder at a temporary name, files that killed copies left",
         [&] {
             fs::create_directories(usb_ / ".Extra_1.jpg.vesari-tmp");
             WriteFile(usb_ / ".Extra_2.jpg.vesari-tmp", "an earlier version's");
             WriteFile(usb_ / (".Extra_3.jpg.vesari-tmp-" + pid_of_the_past + "-7"), "killed");
             WriteFile(usb_ / ".Extra_4.jpg.vesari-tmp-1-1", "a copy at work (pid 1 is alive)");
             WriteFile(usb_ / ".Extra_5.jpg.vesari-tmp-notes", "not ours");
             return true;
         },
         usb_.string(), usb_, 33, 146, {"フォルダー", "~/usb"},
         [&] {
             EXPECT_TRUE(fs::is_directory(usb_ / ".Extra_1.jpg.vesari-tmp"));
             EXPECT_FALSE(fs::exists(usb_ / ".Extra_2.jpg.vesari-tmp"));
             EXPECT_FALSE(fs::exists(usb_ / (".Extra_3.jpg.vesari-tmp-" + pid_of_the_past + "-7")));
             EXPECT_TRUE(fs::exists(usb_ / ".Extra_4.jpg.vesari-tmp-1-1"));
             EXPECT_TRUE(fs::exists(usb_ / ".Extra_5.jpg.vesari-tmp-notes"));
         }},
        {"an unquoted comma on line 9", [&] { return fs::create_directories(comma); }, usb_.string() + ",2", comma, 33,
         146, {"フォルダー", "~/usb,2"}, [&] { EXPECT_TRUE(fs::is_empty(usb_)); }},
        {"a relative VESARI_DRIVE_A",
         [&] {
             fs::create_directories(game_ / "stick");
             return ::setenv("VESARI_DRIVE_A", "stick", 1) == 0;
         },
         "A", game_ / "stick", 33, 146, {"フォルダー", "~/game/stick"},
         [&] { EXPECT_FALSE(fs::exists(fs::current_path() / "stick")) << "taken from the working folder"; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        if (!r.setup()) {
            std::printf("skipped: %s (needs a tmpfs mount)\n", r.name);
            continue;
        }
        // Line 9 goes through the settings file, as the player wrote it.
        WriteFile(game_ / "fontcfg.txt", "a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n" + r.drive + "\r\n\r\n\r\nf\r\n");
        Start(game_).Form_Load();
        EXPECT_EQ(f_->BonusDrive, r.drive);
        EXPECT_EQ(RunCopyStage(), r.line);
        EXPECT_EQ(Arrived(r.where), r.arrive);
        if (r.line == 146) {
            EXPECT_EQ(f_->MessageText, Form1::NamingPlace(f_->MessageTable[146][0], r.place));
        }
        r.check();
        ::unsetenv("VESARI_DRIVE_A");
    }
}

// The copy question names where the pictures will go. With no medium in it says that one
// put in now is used instead; the stick mounted before Enter then gets them, and the
// completion names it.
TEST_F(BonusCopy, TheQuestionAndTheCompletionNameThePlace) {
    Form1& f = *f_;
    f.BonusDrive = "A";
    f.ReviewMode = 0;
    f.evttr(3);
    f.Step = 293;
    f.total_Timer();
    EXPECT_EQ(f.Step, 294);
    EXPECT_EQ(f.MessageText, Form1::NamingPlace(texts::kCopyQuestionNoMedium, {"フォルダー", "~/Pictures/vesari"}));

    Mounted({"STICK"});
    f.KeyState = 5;
    f.total_Timer();
    EXPECT_EQ(f.Step, 500);
    f.total_Timer();
    f.total_Timer();
    f.total_Timer();
    EXPECT_EQ(f.Step, 296);
    EXPECT_EQ(f.MessageText, Form1::NamingPlace(f.MessageTable[146][0], {"メディア", "STICK"}));
    EXPECT_EQ(Arrived(media_ / "STICK"), 33);
    EXPECT_FALSE(fs::exists(home_ / "Pictures"));

    // Asked again with the stick in: the plain question, naming the stick.
    f.Step = 293;
    f.total_Timer();
    EXPECT_EQ(f.MessageText, Form1::NamingPlace(f.MessageTable[145][0], {"メディア", "STICK"}));
}

// A place's name is drawn as it is, never as markup, a character the font lacks as "？",
// and a name too long for its row keeps its end.
TEST_F(BonusCopy, APlaceIsNamedInCellsItsRowHolds) {
    Form1& f = *f_;  // its font table holds "A" only
    const std::string tail(40, 'x');
    struct Case {
        std::string folder, name;
    } cases[] = {
        {(home_ / "A#Ｃ2ｓ0001ＱＶ").string(), "~/A＃C2s0001QV"},
        {(home_ / "写真").string(), "~/？？"},
        {(home_ / tail).string(), "…" + tail.substr(tail.size() - (texts::kPlaceCells - 1))},
        {"/srv/pics", "/srv/pics"},
    };
    for (const Case& c : cases) {
        const Form1::BonusPlace place = f.BonusPlaceOf(c.folder);
        EXPECT_EQ(place.kind, "フォルダー");
        EXPECT_EQ(place.name, c.name) << c.folder;
    }
}
