// Where the files a player's run writes live: beside a game folder the player can write (the
// portable layout), else in the player's own folders, so an installed game is never written.
#pragma once
#include <string>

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
// game folder so two installed copies keep apart. The runtime folder is made here; the others
// when first written.
UserDirs ChooseUserDirs(const std::string& game_dir, bool installed);

// A name for the game folder: stable across runs, different per copy (FNV-1a of its real path).
std::string FolderKey(const std::string& game_dir);

// The player's pictures folder: XDG_PICTURES_DIR of the desktop's user-dirs.dirs, else ~/Pictures.
std::string PicturesDir();

// Makes a folder and its missing parents; false when it cannot.
bool MakeDirs(const std::string& dir);

}  // namespace plat
