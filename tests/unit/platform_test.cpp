/*
 * Tests the platform layer: picture decoding by content, the mapping of the game's backslash paths
 * and drive letters onto folders and mounted media, per-user folders for portable and installed
 * copies, atomic writes, errno mapping, code page conversion, timer rescheduling and the
 * single-instance lock. Folder locations, the mount table and the media folders come from
 * environment variables, which ScopedEnv sets for one scope and then restores. Each test works in
 * its own TempDir, which is removed with everything in it when the test ends.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files/errors.h"
#include "platform/files/files.h"
#include "platform/pictures/image.h"
#include "platform/files/instance_lock.h"
#include "platform/window/timer.h"
#include "platform/files/user_dirs.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/vesari-test-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    // Returns a plain string, so cases can compare it directly with the strings the code under
    // test returns.
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

void WriteFile(const std::string& path, const std::string& bytes) {
    // Parent folders are made first, so a test can write a nested path in one step.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Sets an environment variable for one scope (nullptr: unset), then puts back what was there.
struct ScopedEnv {
    std::string name;
    bool had;
    std::string old;
    // The old value is copied into a std::string before setenv or unsetenv runs, so it survives
    // the change.
    ScopedEnv(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr), old(had ? std::getenv(n) : "") {
        if (value) ::setenv(n, value, 1);
        else ::unsetenv(n);
    }
    ~ScopedEnv() {
        if (had) ::setenv(name.c_str(), old.c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

// Sink for the stb writers: each chunk of encoded bytes is appended to the std::string passed as
// ctx.
void WriteCallback(void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append((char*)data, size); }

std::string Bmp2x2() {
    // Four RGB pixels, row by row; the first is pure red, which the decoding test expects back as
    // 0xFF0000.
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::string out;
    stbi_write_bmp_to_func(WriteCallback, &out, 2, 2, 3, rgb);
    return out;
}

std::string Jpeg16() {
    std::vector<unsigned char> rgb(16 * 16 * 3, 200);
    std::string out;
    // A flat grey 16 x 16 picture at quality 90.
    stbi_write_jpg_to_func(WriteCallback, &out, 16, 16, 3, rgb.data(), 90);
    return out;
}

// A 1 x 1 GIF whose only pixel is red.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
                       ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                       35);

}  // namespace

TEST(PictureLoader, RecognisesFormatsByContentWhateverTheExtension) {
    TempDir d;
    struct Case {
        std::string name, bytes;
        int w, h;
        uint32_t first;
    } cases[] = {
        {"a.qvj", Bmp2x2(), 2, 2, 0xFF0000},  // a BMP named like a JPEG
        {"b.qvg", kGif, 1, 1, 0xFF0000},
        {"font.", Jpeg16(), 16, 16, 0},
    };
    // The extensions do not match the contents (a BMP named .qvj, a GIF named .qvg, a JPEG named
    // "font."), so only the bytes can choose the decoder.
    for (const auto& c : cases) {
        WriteFile(d / c.name, c.bytes);
        Image img = DecodePicture(d / c.name);
        EXPECT_EQ(img.w, c.w) << c.name;
        EXPECT_EQ(img.h, c.h) << c.name;
        // A first pixel of 0 means the colour is not checked; it is used for the JPEG case, whose
        // decoded values need not be exact.
        if (c.first) {
            EXPECT_EQ(img.px[0], c.first) << c.name;
        }
    }
}

TEST(PictureLoader, BadFilesAreErrorsNamingTheFile) {
    TempDir d;
    std::string bmp = Bmp2x2(), jpg = Jpeg16();
    // A BMP header claiming 60000 x 60000 pixels with no pixel data behind it.
    std::string huge = bmp.substr(0, 54);
    // A BMP keeps width and height little-endian at offsets 18 and 22; 60000 goes in as 96 then
    // 234 (96 + 234 x 256), giving 3.6 billion pixels from 54 bytes of file.
    for (int at : {18, 22}) huge[at] = char(60000 & 255), huge[at + 1] = char(60000 >> 8);
    struct Case {
        std::string name, bytes, reason;
    } cases[] = {
        {"missing.qvg", "", "No such file"},
        {"cut.qvg", bmp.substr(0, bmp.size() - 5), "truncated"},
        {"cut.qvj", jpg.substr(0, jpg.size() / 2), "truncated"},
        {"cut.gif", kGif.substr(0, kGif.size() - 3), "truncated"},
        {"huge.qvg", huge, "megapixels"},
        {"empty.qvg", "", "not a BMP"},
        {"text.qvg", "hello, world", "not a BMP"},
    };
    for (const auto& c : cases) {
        // Only missing.qvg is left unwritten; empty.qvg is written with no bytes, so it reaches
        // the decoder.
        if (c.name != "missing.qvg") WriteFile(d / c.name, c.bytes);
        try {
            DecodePicture(d / c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const PlatformError& e) {
            // Each message must contain both the full path and the reason.
            EXPECT_NE(std::string(e.what()).find(d / c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(Files, GamePathsResolveAsTheGameWritesThem) {
    TempDir d;
    WriteFile(d / "Speed", "x");
    WriteFile(d / "graphic/background/menu.qvj", "x");
    WriteFile(d / "font/word_t", "x");
    WriteFile(d / "drive/usb.txt", "x");
    ::setenv("VESARI_DRIVE_E", (d / "drive").c_str(), 1);
    ::unsetenv("VESARI_DRIVE_Q");
    // An empty mount table means no medium is mounted, so the unmapped Q falls back to the
    // pictures folder under HOME.
    const ScopedEnv no_media("VESARI_MOUNT_TABLE", "/dev/null");
    const ScopedEnv home("HOME", (d / "home").c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // All the variables above are already in place before any path is resolved.
    Files files(d.path.string());
    struct Case {
        std::string game_path, want;
    } cases[] = {
        {"Speed.", d / "Speed"},
        {"Graphic\\BACKGROUND\\menu.qvj", d / "graphic/background/menu.qvj"},
        {"font\\word_t.", d / "font/word_t"},
        {"e:\\usb.txt", d / "drive/usb.txt"},
        {"E:\\new.jpg", d / "drive/new.jpg"},
        {(d / "drive") + "/usb.txt", d / "drive/usb.txt"},
        {"midi\\temporal.mid", d / "midi/temporal.mid"},
        {"Q:\\x.jpg", d / "home/Pictures/vesari/x.jpg"},
    };
    // Expected: a trailing dot is dropped, folder names match in any case, backslashes become
    // slashes, a mapped drive letter matches in either case and also covers files that do not
    // exist yet, and an absolute path resolves to itself.
    for (const auto& c : cases) EXPECT_EQ(files.Resolve(c.game_path), c.want) << c.game_path;
    EXPECT_EQ(DrivePath("A", "x.jpg"), "A:\\x.jpg");
    EXPECT_EQ(DrivePath("/media/usb", "x.jpg"), "/media/usb/x.jpg");
    // An empty drive setting leaves just the bare name.
    EXPECT_EQ(DrivePath("", "x.jpg"), "x.jpg");
}

TEST(Files, DriveSettingsJoinAsAWindowsPlayerWritesThem) {
    struct Case {
        std::string drive, want;
    } cases[] = {
        {"A", "A:\\x.jpg"},      {"A:", "A:\\x.jpg"},          {"A:\\", "A:\\x.jpg"},     {"a:/", "a:\\x.jpg"},
        {"", "x.jpg"},           {"/media/usb", "/media/usb/x.jpg"}, {"/media/usb/", "/media/usb/x.jpg"},
        {"bonus", "bonus/x.jpg"}, {"bonus\\", "bonus\\x.jpg"},   {"C:\\pics", "C:\\pics/x.jpg"},
    };
    // Expected joins: every form of a drive letter gives "X:\" and the name, a trailing separator
    // is not doubled, and any other setting is joined with "/" unless it already ends in a
    // backslash.
    for (const auto& c : cases) EXPECT_EQ(DrivePath(c.drive, "x.jpg"), c.want) << c.drive;
}

// The first file system mounted below the player's media folders is the drive letter; the
// mount table and the media folders are stood in for.
TEST(Files, ADriveLetterWithoutMappingIsTheMountedMedium) {
    TempDir d;
    const std::string media = d / "media/me", run_media = d / "run/media/me";
    fs::create_directories(media + "/MY STICK");
    WriteFile(media + "/MY STICK/old.jpg", "x");
    // Two media folders separated by a colon; the second has a trailing slash, which must not
    // matter.
    const ScopedEnv dirs("VESARI_MEDIA_DIRS", (media + ":" + run_media + "/").c_str());
    const ScopedEnv table("VESARI_MOUNT_TABLE", (d / "mounts").c_str());
    const ScopedEnv unmapped("VESARI_DRIVE_A", nullptr);
    struct Case {
        const char* name;
        std::string mounts, want;
    } cases[] = {
        {"nothing mounted", "/dev/sda1 / ext4 rw 0 0\n", ""},
        {"the media folder itself", "tmpfs " + media + " tmpfs rw 0 0\n", ""},
        {"another user's medium", "/dev/sdb1 " + d / "media/other/X" + " vfat rw 0 0\n", ""},
        {"a stick, its blank escaped", "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + media + "/MY\\040STICK vfat rw 0 0\n",
         media + "/MY STICK"},
        {"a card under /run/media", "/dev/mmcblk0p1 " + run_media + "/CARD exfat rw 0 0\n", run_media + "/CARD"},
        {"the newer of two", "/dev/sdc1 " + run_media + "/B vfat rw 0 0\n/dev/sdb1 " + media + "/A vfat rw 0 0\n",
         media + "/A"},
    };
    for (const auto& c : cases) {
        WriteFile(d / "mounts", c.mounts);
        // Expected: a mount counts only when it lies below a listed media folder, not at the
        // folder itself; the table's \040 escape is read as a blank; of two media, the one listed
        // later in the table wins.
        EXPECT_EQ(MediaDrive(), c.want) << c.name;
    }

    // The game folder is never created here; resolving drive paths does not need it.
    Files files(d / "game");
    WriteFile(d / "mounts", "/dev/sdb1 " + media + "/MY\\040STICK vfat rw 0 0\n");
    EXPECT_EQ(files.Resolve("A:\\old.jpg"), media + "/MY STICK/old.jpg");
    // b: is unmapped too, so it also names the mounted medium, even for a file not yet there.
    EXPECT_EQ(files.Resolve("b:\\new.jpg"), media + "/MY STICK/new.jpg");
    WriteFile(d / "mounts", "");
    const ScopedEnv home("HOME", (d / "home").c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // Once the table is empty, A: falls back to the pictures folder under HOME.
    EXPECT_EQ(files.Resolve("A:\\old.jpg"), d / "home/Pictures/vesari/old.jpg") << "no medium: the pictures folder";
}

// What each drive setting names, and what kind of place that is to the player.
TEST(Files, DriveSettingsNameAFolderOfAKind) {
    TempDir d;
    const std::string game = d / "game", media = d / "media/me";
    const ScopedEnv dirs("VESARI_MEDIA_DIRS", media.c_str());
    const ScopedEnv table("VESARI_MOUNT_TABLE", (d / "mounts").c_str());
    const ScopedEnv home("HOME", (d / "home").c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const ScopedEnv relative("VESARI_DRIVE_R", "stick");
    const ScopedEnv absolute("VESARI_DRIVE_S", (d / "s").c_str());
    const ScopedEnv unmapped("VESARI_DRIVE_A", nullptr);
    using Kind = Files::DriveFolder::Kind;
    const Kind folder = Files::DriveFolder::kFolder, medium = Files::DriveFolder::kMedium,
               pictures = Files::DriveFolder::kPictures;
    struct Case {
        std::string drive, mounts;
        Kind kind;
        std::string dir;
    } cases[] = {
        {"A", "", pictures, d / "home/Pictures/vesari"},
        {"a:\\", "", pictures, d / "home/Pictures/vesari"},
        {"A", "/dev/sdb1 " + media + "/OLD vfat rw 0 0\n/dev/sdc1 " + media + "/NEW vfat rw 0 0\n", medium, media + "/NEW"},
        {"A:\\pics", "/dev/sdb1 " + media + "/OLD vfat rw 0 0\n", folder, media + "/OLD/pics"},
        {"R", "", folder, game + "/stick"},
        {"S:", "", folder, d / "s"},
        {d / "usb,2", "", folder, d / "usb,2"},
        {"bonus", "", folder, game + "/bonus"},
        {"", "", folder, game},
    };
    Files files(game);
    // Expected kinds: an unmapped letter is the pictures folder when nothing is mounted and the
    // later-listed medium otherwise, and a path after that letter is a folder inside the medium. A
    // relative mapping or setting lies under the game folder, an absolute one is used as it stands
    // (commas included), and an empty setting is the game folder itself.
    for (const auto& c : cases) {
        WriteFile(d / "mounts", c.mounts);
        const Files::DriveFolder f = files.DriveFolderOf(c.drive);
        EXPECT_EQ(f.kind, c.kind) << c.drive;
        EXPECT_EQ(f.dir, c.dir) << c.drive;
    }
    // The pictures folder is made when the first file goes there, and only then.
    WriteFile(d / "mounts", "");
    // DriveFolderOf has named the pictures folder several times, yet nothing has made it.
    EXPECT_FALSE(fs::exists(d / "home/Pictures"));
    WriteFile(game + "/x", "x");
    // A: is unmapped and no medium is mounted, so the copy goes to the pictures folder, which is
    // made for it.
    files.Copy("x", "A:\\x.jpg");
    EXPECT_EQ(ReadFile(d / "home/Pictures/vesari/x.jpg"), "x");
    fs::create_directories(game + "/stick");
    files.Copy("x", "R:\\x.jpg");
    EXPECT_EQ(ReadFile(game + "/stick/x.jpg"), "x") << "a relative mapping is under the game folder, wherever the game was started";
}

// An installed game's per-user files: written only in their own folders (made on first
// write), read from there first and from the game folder when the player has none yet.
TEST(Files, RedirectedFilesLiveInThePlayersFolders) {
    TempDir d;
    const std::string game = d / "game", config = d / "config/vesari", run = d / "run", bonus = d / "data/vesari/bonus";
    WriteFile(game + "/Speed", "shipped");
    WriteFile(game + "/midi/menu.qvm", "music");
    Files files(game);
    // Redirect sends one game path to a per-user folder; SetEmptyDriveDir gives the folder that an
    // empty drive setting stands for.
    files.Redirect("Speed.", config);
    files.Redirect("fontcfg.txt", config);
    files.Redirect("midi\\temporal.mid", run);
    files.SetEmptyDriveDir(bonus);

    // "speed" finds the shipped "Speed": the name matches in any case, and the game folder is read
    // while config has no copy yet.
    EXPECT_EQ(files.Resolve("speed"), game + "/Speed") << "the game folder's file while the player has none";
    EXPECT_EQ(files.Resolve("fontcfg.txt"), config + "/fontcfg.txt") << "neither has one: where it will be written";
    files.WriteBytesAtomic("Speed.", {'n', 'e', 'w'});
    files.WriteBytesAtomic("fontcfg.txt", {'f'});
    EXPECT_EQ(ReadFile(config + "/Speed"), "new");
    EXPECT_EQ(ReadFile(config + "/fontcfg.txt"), "f");
    // Writes to a redirected name leave the shipped file as it was.
    EXPECT_EQ(ReadFile(game + "/Speed"), "shipped");
    EXPECT_EQ(files.Resolve("Speed."), config + "/Speed");

    files.Copy("midi\\menu.qvm", "midi\\temporal.mid");
    EXPECT_EQ(ReadFile(run + "/temporal.mid"), "music");
    // The copy lands only in the run folder, because temporal.mid is redirected there.
    EXPECT_FALSE(fs::exists(game + "/midi/temporal.mid"));
    files.Delete("midi\\temporal.mid");
    EXPECT_FALSE(fs::exists(run + "/temporal.mid"));
    files.Delete("Speed.");
    EXPECT_EQ(ReadFile(game + "/Speed"), "shipped") << "deleting the player's file never touches the game's";

    // With SetEmptyDriveDir, an empty drive setting is that folder, while a drive letter still
    // joins as before.
    EXPECT_EQ(files.DrivePath("", "x.jpg"), bonus + "/x.jpg");
    EXPECT_EQ(files.DrivePath("A", "x.jpg"), "A:\\x.jpg");
    files.Copy("midi\\menu.qvm", files.DrivePath("", "x.jpg"));
    EXPECT_EQ(ReadFile(bonus + "/x.jpg"), "music");
}

TEST(UserDirs, AWritableGameFolderKeepsEverythingBesideTheGame) {
    TempDir d;
    // With false, the choice depends on whether the game folder can be written, as the read-only
    // case below shows.
    const UserDirs u = ChooseUserDirs(d.path.string(), false);
    EXPECT_TRUE(u.portable);
    EXPECT_EQ(u.settings, d.path.string());
    EXPECT_EQ(u.runtime, d.path.string());
    EXPECT_EQ(u.bonus, "");

    // One this user cannot write is treated as installed (root writes anything: not checked then).
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(d.path.c_str(), 0555), 0);
        const UserDirs ro = ChooseUserDirs(d.path.string(), false);
        ::chmod(d.path.c_str(), 0755);
        EXPECT_FALSE(ro.portable);
        EXPECT_NE(ro.settings, d.path.string());
        // The installed choice made a run folder outside the game folder; it is removed here.
        fs::remove_all(ro.runtime);
    }
}

TEST(UserDirs, AnInstalledGameUsesTheXdgFoldersAndAPrivateRunFolderPerCopy) {
    TempDir d;
    fs::create_directories(d / "one");
    fs::create_directories(d / "two");
    const ScopedEnv config("XDG_CONFIG_HOME", (d / "cfg").c_str());
    const ScopedEnv data("XDG_DATA_HOME", (d / "data").c_str());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", (d / "run").c_str());
    fs::create_directories(d / "run");
    // Two game folders, each of which must get its own run folder under XDG_RUNTIME_DIR.
    const UserDirs one = ChooseUserDirs(d / "one", true), two = ChooseUserDirs(d / "two", true);
    EXPECT_FALSE(one.portable);
    EXPECT_EQ(one.settings, d / "cfg/vesari");
    EXPECT_EQ(one.bonus, d / "data/vesari/bonus");
    EXPECT_EQ(fs::path(one.runtime).parent_path(), d.path / "run");
    EXPECT_NE(one.runtime, two.runtime) << "two installed copies share no lock";
    // A trailing slash names the same copy, so the run folder must be the same.
    EXPECT_EQ(ChooseUserDirs(d / "one/", true).runtime, one.runtime) << "one copy, one folder";
    struct stat st{};
    ASSERT_EQ(::stat(one.runtime.c_str(), &st), 0);
    // Only the owner may enter the run folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(one.settings)) << "made when first written";

    {
        // Relative XDG paths are ignored; without a runtime folder, a private one under /tmp.
        const ScopedEnv rel("XDG_CONFIG_HOME", "relative");
        const ScopedEnv home("HOME", (d / "home").c_str());
        const ScopedEnv no_runtime("XDG_RUNTIME_DIR", nullptr);
        const UserDirs u = ChooseUserDirs(d / "one", true);
        EXPECT_EQ(u.settings, d / "home/.config/vesari");
        // With XDG_RUNTIME_DIR unset, the run folder's path must begin with /tmp/vesari-.
        EXPECT_EQ(u.runtime.rfind("/tmp/vesari-", 0), 0u) << u.runtime;
        ASSERT_EQ(::stat(u.runtime.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // A folder of that name others may enter is not used.
        ASSERT_EQ(::chmod(u.runtime.c_str(), 0777), 0);
        const UserDirs again = ChooseUserDirs(d / "one", true);
        EXPECT_EQ(fs::path(again.runtime).parent_path(), d.path / "home/.cache/vesari")
            << "a steady place of the player's own, so the lock still keeps a second copy out";
        EXPECT_EQ(ChooseUserDirs(d / "one", true).runtime, again.runtime);
        ASSERT_EQ(::stat(again.runtime.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        fs::remove_all(u.runtime);
        fs::remove_all(again.runtime);
    }
}

TEST(UserDirs, WithoutHomeEveryFolderIsInThePasswordDatabasesHome) {
    const passwd* pw = ::getpwuid(::getuid());
    // The password database must give an absolute home, or the test stops here.
    ASSERT_TRUE(pw && pw->pw_dir && pw->pw_dir[0] == '/');
    const std::string home = pw->pw_dir;
    TempDir d;
    fs::create_directories(d / "game");
    // HOME is unset while the run folder is given; the other XDG folders are unset or relative, so
    // every per-user folder has to come from the database's home.
    const ScopedEnv no_home("HOME", nullptr), runtime("XDG_RUNTIME_DIR", (d / "run").c_str());
    fs::create_directories(d / "run");
    const ScopedEnv cache("XDG_CACHE_HOME", nullptr), data("XDG_DATA_HOME", nullptr);
    const ScopedEnv rel("XDG_CONFIG_HOME", "relative/config");  // ignored: not an absolute path
    const UserDirs u = ChooseUserDirs(d / "game", true);
    for (const std::string& dir : {u.settings, u.bonus, ConfigDir(), CacheDir(), PicturesDir()})
        EXPECT_EQ(dir.rfind(home + "/", 0), 0u) << dir;
    EXPECT_EQ(ConfigDir(), home + "/.config/vesari");
}

TEST(UserDirs, ARunFolderIsRemovedWithWhatTheRunLeftThere) {
    TempDir d;
    fs::create_directories(d / "game");
    fs::create_directories(d / "run");
    const ScopedEnv runtime("XDG_RUNTIME_DIR", (d / "run").c_str());
    const UserDirs shared = ChooseUserDirs(d / "game", true);
    // own_run asks for a separate run folder beside the shared one.
    const UserDirs own = ChooseUserDirs(d / "game", true, /*own_run=*/true);
    EXPECT_NE(own.runtime, shared.runtime) << "a headless run leaves a running game's folder alone";
    EXPECT_EQ(fs::path(own.runtime).parent_path(), d.path / "run");
    WriteFile(own.runtime + "/temporal.mid", "music");
    // A link in the run folder points at the game folder; removal must delete the link, not what
    // it points to.
    fs::create_symlink(d / "game", own.runtime + "/link");
    RemoveRunFolder(own);
    EXPECT_FALSE(fs::exists(own.runtime));
    EXPECT_TRUE(fs::exists(d / "game")) << "a link is removed, not followed";
    EXPECT_TRUE(fs::exists(shared.runtime));
    RemoveRunFolder(shared);
    EXPECT_FALSE(fs::exists(shared.runtime));

    const UserDirs portable = ChooseUserDirs(d / "game", false);
    // In a portable copy the run folder is the game folder itself, so removing the run folder must
    // leave it in place.
    RemoveRunFolder(portable);
    EXPECT_TRUE(fs::exists(d / "game")) << "the game folder is never removed";
}

TEST(Files, ErrnoBecomesTheOldFileErrorNumbers) {
    struct Case {
        int err, number;
    } cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EROFS, 70},  {ENOSPC, 61},
        {EDQUOT, 61}, {ENAMETOOLONG, 52}, {ENXIO, 71}, {ENOMEDIUM, 71}, {EISDIR, 75},
        {EIO, 57},    {EBADF, 57},
    };
    // Several errno values share a number: EACCES and EROFS give 70, ENOSPC and EDQUOT 61, ENXIO
    // and ENOMEDIUM 71, EIO and EBADF 57.
    for (const auto& c : cases) EXPECT_EQ(FileErrorFromErrno(c.err), c.number) << "errno " << c.err;
}

TEST(Files, CopyAndDeleteReportNumberedFailures) {
    TempDir d;
    Files files(d.path.string());
    WriteFile(d / "graphic/extra/a.qvz", "picture");
    // A backslash game path is copied to a plain name at the top of the folder.
    files.Copy("graphic\\extra\\a.qvz", "a.png");
    EXPECT_EQ(ReadFile(d / "a.png"), "picture");
    struct Case {
        std::function<void()> op;
        int number;
    } cases[] = {
        {[&] { files.Copy("graphic\\extra\\none.qvz", "b.png"); }, kFileNotFound},
        {[&] { files.Delete("none.png"); }, kFileNotFound},
        {[&] { files.Copy("graphic\\extra\\a.qvz", "graphic"); }, kPathFileAccess},
        {[&] { files.Copy("graphic\\extra\\a.qvz", "nodir\\x\\a.png"); }, kPathNotFound},  // the destination folder is missing
    };
    // Copying onto the existing folder "graphic" is an access error, while a destination whose
    // folder is missing is a path error.
    for (auto& c : cases) {
        try {
            c.op();
            ADD_FAILURE() << "no failure";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.number(), c.number) << e.what();
        }
    }
}

TEST(Files, AtomicWriteReplacesWholeOrLeavesTheOldFile) {
    TempDir d;
    Files files(d.path.string());
    files.WriteBytesAtomic("Speed.", {'a', 'b'});
    EXPECT_EQ(ReadFile(d / "Speed"), "ab");
    files.WriteBytesAtomic("Speed.", {'c'});
    EXPECT_EQ(ReadFile(d / "Speed"), "c");
    // Exactly one entry, Speed, shows that no temporary file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator{}), 1) << "a temporary file is left";
    // A link planted at the old fixed temporary name is not written through.
    WriteFile(d / "elsewhere", "keep");
    fs::create_symlink(d / "elsewhere", d / "Speed.tmp");
    // The write must put its own file at the name, not write into the link's target.
    files.WriteBytesAtomic("Speed.", {'e'});
    EXPECT_EQ(ReadFile(d / "elsewhere"), "keep");
    // Stale temporary files go, links not followed; a folder of such a name stays.
    WriteFile(d / "Speed.tmp-1-1", "half");
    fs::create_directory(d / "Speed.tmp-folder");
    // Removes both the Speed.tmp link and Speed.tmp-1-1, without following the link and without
    // touching the folder.
    files.RemoveStaleTemporaries("Speed.");
    EXPECT_FALSE(fs::exists(fs::symlink_status(d / "Speed.tmp")));
    EXPECT_FALSE(fs::exists(d / "Speed.tmp-1-1"));
    EXPECT_TRUE(fs::is_directory(d / "Speed.tmp-folder"));
    EXPECT_EQ(ReadFile(d / "elsewhere"), "keep");
    // A write that cannot finish (the folder takes no new file) keeps the old file.
    const std::string lock = ::geteuid() == 0 ? "chattr +i " + d.path.string() : "chmod 555 " + d.path.string();
    // If the lock command fails, for example where chattr is unavailable, the failing-write check
    // is skipped.
    if (std::system((lock + " 2>/dev/null").c_str()) == 0) {
        EXPECT_THROW(files.WriteBytesAtomic("Speed.", {'d'}), PlatformError);
        // Both unlocks run, so the folder is writable again whichever lock was used.
        std::system(("chattr -i " + d.path.string() + " 2>/dev/null; chmod 755 " + d.path.string()).c_str());
        // The file still holds "e" from the last write before the lock.
        EXPECT_EQ(ReadFile(d / "Speed"), "e");
    }
}

TEST(Cp932, RoundTripsTheCharactersShiftJisLoses) {
    // Each character must come back unchanged after converting to the code page and back.
    for (const std::string s : {"～", "－", "①", "　", "ヴェサリ", "ABC", "”"}) {
        const std::string sjis = Utf8ToCp932(s);
        EXPECT_EQ(Cp932ToUtf8(sjis), s);
    }
    EXPECT_EQ(Utf8ToCp932("～"), "\x81\x60");
    EXPECT_EQ(Utf8ToCp932("－"), "\x81\x7C");
    EXPECT_EQ(Utf8ToCp932("①"), "\x87\x40");
    EXPECT_EQ(Utf8ToCp932("　"), "\x81\x40");
    EXPECT_EQ(Utf8ToCp932("”"), "\x81\x68");
    // Lines split at CR LF; an empty line between two breaks is kept, and no empty line follows
    // the last one.
    EXPECT_EQ(SplitLines("a\r\nb\r\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(Timer, ALateTickFiresOnceAndIsRescheduledFromNow) {
    Timer t;
    t.interval = 50;
    // Start(0) with an interval of 50 makes the first tick due at 50.
    t.Start(0);
    EXPECT_FALSE(t.Due(49));
    EXPECT_TRUE(t.Due(50));
    t.Fired(52);
    // The expected times fit scheduling from the previous due time while that is still ahead: 50 +
    // 50 = 100, which is after 52.
    EXPECT_EQ(t.next_due, 100) << "a little late keeps the rhythm";
    t.Fired(400);
    // Counting from 100, the next tick would be due at 150, already past at 400, so it is 400 + 50
    // and one tick stands for all the missed ones.
    EXPECT_EQ(t.next_due, 450) << "far behind: no burst of queued ticks";
    t.interval = 10;
    t.Fired(450);
    // 450 + 10: the new interval counts from this tick.
    EXPECT_EQ(t.next_due, 460) << "a new interval applies from the next tick";
}

// A second copy is refused whatever sits at the lock file's name, before the first copy or
// while it runs; nothing there is followed or waited on.
TEST(InstanceLock, ASecondCopyIsRefusedWhateverSitsAtTheLockName) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> before, meanwhile;
    } cases[] = {
        {"nothing", [](const TempDir&) {}, [](const TempDir&) {}},
        {"the lock file deleted", [](const TempDir&) {}, [](const TempDir& d) { fs::remove(d / ".vesari.lock"); }},
        {"the lock file replaced by a folder", [](const TempDir&) {},
         [](const TempDir& d) {
             fs::remove(d / ".vesari.lock");
             fs::create_directory(d / ".vesari.lock");
         }},
        {"a folder", [](const TempDir& d) { fs::create_directory(d / ".vesari.lock"); }, [](const TempDir&) {}},
        {"a link to a file elsewhere", [](const TempDir& d) { fs::create_symlink(d / "elsewhere", d / ".vesari.lock"); },
         [](const TempDir&) {}},
        {"a named pipe", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / ".vesari.lock").c_str(), 0644), 0); },
         [](const TempDir&) {}},
    };
    // Each case gets its own TempDir, so whatever one case leaves at the lock name cannot reach
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        WriteFile(d / "elsewhere", "keep");
        // Sets up whatever sits at the lock name before the first copy takes the lock.
        c.before(d);
        // Each call opens the lock afresh, so within one process it stands for another copy.
        EXPECT_TRUE(AcquireInstanceLock(d.path.string()));
        // Changes the lock name while the first lock is still held.
        c.meanwhile(d);
        EXPECT_FALSE(AcquireInstanceLock(d.path.string()));
        // The linked file must never be written through.
        EXPECT_EQ(ReadFile(d / "elsewhere"), "keep");
    }
}
