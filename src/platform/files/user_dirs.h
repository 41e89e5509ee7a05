// Where the files a player's run writes live: beside a game folder the player can write (the
// portable layout), else in the player's own folders, so an installed game is never written.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace plat {

struct UserDirs {
    bool portable = true;
    std::string settings;  // settings files; the game folder when portable
    std::string runtime;   // files of one run (a temporary copy, the lock); the game folder when portable
    std::string bonus;     // what an empty drive setting names; "" = the game folder
};

// `installed`: the folder was found at the installed data place, which is never written,
// even by a user the file system would let write it.
// Not portable: settings in $XDG_CONFIG_HOME/vesari, bonus in $XDG_DATA_HOME/vesari/bonus, the
// run's files in $XDG_RUNTIME_DIR/vesari-KEY (else a private /tmp/vesari-UID-KEY), KEY naming the
// game folder so two installed copies keep apart; when that name is taken by someone else,
// $XDG_CACHE_HOME/vesari/run-KEY. `own_run`: a fresh run folder of this run alone instead (a
// run that takes no lock). The runtime folder is made here; the others when first written.
UserDirs ChooseUserDirs(const std::string& game_dir, bool installed, bool own_run = false);

// Removes the run folder of an installed game and what the run left in it; nothing when portable.
void RemoveRunFolder(const UserDirs& dirs);

// Every per-user folder comes from here: an XDG variable only when it is an absolute path,
// else under the home folder, which is the password database's when HOME is unset.
std::string ConfigDir();  // $XDG_CONFIG_HOME/vesari
std::string CacheDir();   // $XDG_CACHE_HOME/vesari

// A file of the player's own, read whole: a regular file, no link followed, opened without
// waiting, at most max_bytes. Throws PlatformError with the reason otherwise.
constexpr size_t kMaxUserFileBytes = 16 * 1024;
std::vector<unsigned char> ReadUserFile(const std::string& path, size_t max_bytes);
// A file of the player's own, replaced whole (plat::ReplaceFile) in its folder, made 0700 when
// missing. Throws PlatformError naming the file, or the folder that could not be made.
void WriteUserFile(const std::string& path, const std::vector<unsigned char>& bytes, bool sync);

// A name for the game folder: stable across runs, different per copy (FNV-1a of its real path).
std::string FolderKey(const std::string& game_dir);

// The player's pictures folder: XDG_PICTURES_DIR of the desktop's user-dirs.dirs, else ~/Pictures.
std::string PicturesDir();

// Makes a folder and its missing parents, each 0700; false with errno set when it cannot.
bool MakeDirs(const std::string& dir);

}  // namespace plat
