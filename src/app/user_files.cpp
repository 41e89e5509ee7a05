/*
 * Sends the settings, music-copy and empty-drive paths to the user's folders, except in portable
 * mode.
 */
#include "app/runner.h"

void PlaceUserFiles(plat::Files& files, const plat::UserDirs& dirs) {
    if (dirs.portable) return;
    files.Redirect("Speed.", dirs.settings);
    files.Redirect("fontcfg.txt", dirs.settings);
    files.Redirect("midi\\temporal.mid", dirs.runtime);  // the music copy (sound/music.cpp)
    files.SetEmptyDriveDir(dirs.bonus);
}
