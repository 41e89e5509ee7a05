// The file layer: game paths as the program writes them ("graphic\background\menu.qvj",
// "Speed.", "A:\Extra_1.jpg") turned into real paths, CP932 text files, atomic writes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/files/errors.h"

namespace plat {

// Replaces the file at a real path whole: the bytes go to a fresh name beside it (made new,
// so a link or a file planted there is never written through) and are renamed over it, so a
// kill leaves the old file or the new one. `sync` puts the file and the rename on the disk
// too. Throws PlatformError naming `shown`.
void ReplaceFile(const std::string& real_path, const std::vector<unsigned char>& bytes, bool sync,
                 const std::string& shown);
// Removes what a killed ReplaceFile left beside the file (links included, never followed;
// folders stay). Call it only while no other writer can be at work.
void RemoveReplaceTemporaries(const std::string& real_path);

class Files {
public:
    explicit Files(std::string game_dir);
    const std::string& game_dir() const { return game_dir_; }

    // Real path of a game path. "\" becomes "/", a final "." of the last name is dropped,
    // relative paths are under the game folder, and a missing component is looked up
    // case-insensitively. Drive paths "X:\name" are in the drive's folder (see DriveFolderOf);
    // an absolute directory given as the drive is used as it is. A redirected file is found in
    // its own folder first, then in the game folder. Throws PlatformError (52).
    std::string Resolve(const std::string& game_path) const;

    // A game file kept in `dir` instead of the game folder: written only there, read from there
    // first. The folder is made when the file is first written.
    void Redirect(const std::string& game_path, const std::string& dir);
    // The folder an empty drive setting names, instead of the game folder; made when first written.
    void SetEmptyDriveDir(const std::string& dir) { empty_drive_dir_ = dir; }
    // plat::DrivePath, with the folder above for an empty drive setting.
    std::string DrivePath(const std::string& drive, const std::string& name) const;

    // The folder a drive setting names. A drive letter X is the folder of VESARI_DRIVE_X when
    // set (a relative one under the game folder), else the medium the desktop mounted last
    // (MediaDrive), else the player's pictures folder in a "vesari" sub-folder, made when
    // first written. A folder is used as it is, a relative one under the game folder.
    struct DriveFolder {
        enum Kind { kFolder, kMedium, kPictures };
        Kind kind = kFolder;
        std::string dir;
    };
    DriveFolder DriveFolderOf(const std::string& drive) const;

    bool Exists(const std::string& game_path) const;
    // Throws PlatformError; also for anything but a regular file, or one over max_bytes.
    std::vector<unsigned char> ReadBytes(const std::string& game_path, size_t max_bytes = SIZE_MAX) const;
    // Writes to a fresh temporary file in the same folder, syncs it, renames it over the
    // old one and syncs the folder: the file is the old one or the whole new one. Without
    // `sync` a killed program still leaves one or the other, only a power cut may not.
    void WriteBytesAtomic(const std::string& game_path, const std::vector<unsigned char>& bytes, bool sync = true) const;
    // Removes what a killed run left of WriteBytesAtomic beside the file (links included,
    // never followed; folders stay). Call it only while no other writer can be at work.
    void RemoveStaleTemporaries(const std::string& game_path) const;
    // Replaces `to` with a copy of `from`, streamed: `to` holds its old file or the whole new
    // one, never part of it, and nothing at `to` (a link, a pipe) is followed or opened. A
    // file at `to` with the same bytes is left as it is, so a full medium can take a copy it
    // already holds; what a killed copy left beside `to` is removed first. With `sync` the
    // file and its folder reach the medium before this returns. Throws SourceError when
    // `from` cannot be read, PlatformError for the destination.
    void Copy(const std::string& from, const std::string& to, bool sync = true) const;
    void Delete(const std::string& game_path) const;                   // throws PlatformError (53 if missing)

private:
    DriveFolder LetterFolder(char letter) const;
    // Where a write goes: a redirected file's own folder, made if missing (unless told not to).
    std::string ResolveForWrite(const std::string& game_path, bool make_dirs = true) const;
    std::string ResolveInGameFolder(const std::string& game_path) const;

    struct Redirection {
        std::string key, name, dir;
    };
    std::string game_dir_;
    std::vector<Redirection> redirects_;
    std::string empty_drive_dir_;
};

// The file system mounted last below /media/$USER/ or /run/media/$USER/ (where the desktop
// mounts a USB stick or a card): the one the player has just put in. "" when none is.
// VESARI_MOUNT_TABLE (a file in the form of /proc/self/mounts) and VESARI_MEDIA_DIRS (folders
// separated by ":") stand in for the machine's in tests.
std::string MediaDrive();

// Reads a whole file at a real path; errors name the file as `shown`. Only a regular file
// of at most max_bytes is read: a folder, a device or a pipe in a file's place, or a
// damaged giant, fails at once instead of stalling or filling memory.
// With follow_links false, a link at the name is refused, not followed.
std::vector<unsigned char> ReadRegularFile(const std::string& real_path, size_t max_bytes, const std::string& shown,
                                           bool follow_links = true);

// The same file with the same checks, opened for a reader that takes it piece by piece,
// so its bytes are never all in memory at once. The caller closes the stream.
std::FILE* OpenRegularFile(const std::string& real_path, size_t max_bytes, const std::string& shown);

// Joins a drive setting and a file name the way the bonus copy names its targets:
// "A", "A:" or "A:\" + "x.jpg" -> "A:\x.jpg", "/media/usb" + "x.jpg" -> "/media/usb/x.jpg",
// "bonus" -> "bonus/x.jpg" (under the game folder), "" -> "x.jpg".
std::string DrivePath(const std::string& drive, const std::string& name);

// CP932 (code page 932 as Windows writes it) <-> UTF-8. Bytes that do not convert
// become U+FFFD when decoding; characters without a CP932 form become "?" when encoding.
std::string Cp932ToUtf8(const std::string& bytes);
std::string Utf8ToCp932(const std::string& utf8);

// Splits CP932 bytes into lines at CRLF, LF or CR; the line ends are removed.
std::vector<std::string> SplitLines(const std::string& bytes);

// Splits UTF-8 text into characters (one code point each).
std::vector<std::string> Utf8Chars(const std::string& utf8);

}  // namespace plat
