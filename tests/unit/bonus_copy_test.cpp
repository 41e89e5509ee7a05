// The bonus file copy against real folders: where the files go, which line each kind of
// failure shows, and the copy stage of the lecture with its retry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/form1.h"
#include "game_folder.h"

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
        game_ = root_ / "game";
        usb_ = root_ / "usb";
        fs::create_directories(usb_);
        WriteBmp(game_ / "font/font", 32, 32);
        WriteFile(game_ / "font/word_t", "1\r\n1\r\nA\r\n");
        for (const char* p : {"charact/mode.qvg", "charact/menu.qvg", "charact/rilka_face.qvg"}) WriteBmp(game_ / p, 96, 96);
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
    }

    void Cleanup() {
        for (auto m = mounts_.rbegin(); m != mounts_.rend(); ++m) Shell("umount '" + m->string() + "'");
        mounts_.clear();
        if (!fs::exists(root_)) return;
        if (fs::exists(root_ / "usb")) {
            Unprotect(root_ / "usb");
            for (const auto& e : fs::recursive_directory_iterator(root_ / "usb")) Unprotect(e.path());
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

    fs::path root_, game_, usb_;
    std::vector<fs::path> mounts_;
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
        {"drive letter that is not mapped, no medium mounted",
         [] {
             ::unsetenv("VESARI_DRIVE_Q");
             return ::setenv("VESARI_MOUNT_TABLE", "/dev/null", 1) == 0;
         },
         "Q", 213},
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
        ::unsetenv("VESARI_MOUNT_TABLE");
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
    // the files before it arrived and the retry redoes the rest.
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
        for (const auto& [source, destination] : BonusFiles()) {
            if (destination == c.failed) break;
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

// Drive "A" of a first start without a mapping: the stick the desktop mounts below the
// player's media folder, found when it appears before Enter.
TEST_F(BonusCopy, DriveAIsTheStickMountedBeforeEnter) {
    const fs::path media = root_ / "media/player", stick = media / "STICK", table = root_ / "mounts";
    WriteFile(table, "/dev/sda1 / ext4 rw 0 0\n");
    ::setenv("VESARI_MOUNT_TABLE", table.c_str(), 1);
    ::setenv("VESARI_MEDIA_DIRS", media.c_str(), 1);
    ::unsetenv("VESARI_DRIVE_A");
    CopyStageWithLateMedium("A", [&] {
        fs::create_directories(stick);
        WriteFile(table, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + stick.string() + " vfat rw,nosuid 0 0\n");
    }, stick);
    ::unsetenv("VESARI_MOUNT_TABLE");
    ::unsetenv("VESARI_MEDIA_DIRS");
}
