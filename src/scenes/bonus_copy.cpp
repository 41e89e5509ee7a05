// Copies one bonus file to the drive of the settings and reports the outcome in Step.
#include <exception>

#include "app/form1.h"
#include "platform/errors.h"

namespace {

// The line that tells the player what went wrong, by the old file error number.
int FailureLine(int number) {
    switch (number) {
        case plat::kBadFileName: return 211;
        case plat::kFileNotFound: return 214;
        case plat::kDeviceIo: return 215;
        case plat::kDiskFull: return 167;
        case plat::kPermissionDenied: return 166;
        case plat::kDiskNotReady: return 165;
        case plat::kPathFileAccess: return 212;
        case plat::kPathNotFound: return 213;
        default: return 169;
    }
}

}  // namespace

void Form1::おまけファイルコピー(const std::string& コピー元ファイル名, const std::string& コピー先ファイル名) {
    Step = 0;
    // A drive letter, a folder, or nothing for the game folder (the player's bonus folder
    // when the game folder is not theirs).
    CopyTarget = sv.files->DrivePath(BonusDrive, コピー先ファイル名);
    try {
        sv.files->Delete(CopyTarget);
    } catch (const std::exception&) {
        // Nothing to delete, or it cannot be deleted: the copy will tell.
    }
    const std::string source = "graphic\\extra\\" + コピー元ファイル名;
    int line = 0;
    try {
        sv.files->Copy(source, CopyTarget);
    } catch (const plat::PlatformError& e) {
        int number = e.number();
        // Not found while the source is there: it is the destination's folder that is missing.
        if (number == plat::kFileNotFound && sv.files->Exists(source)) number = plat::kPathNotFound;
        // Refused with the old file still there (the delete failed too): that file is read-only.
        if (number == plat::kPermissionDenied && sv.files->Exists(CopyTarget)) number = plat::kPathFileAccess;
        line = FailureLine(number);
    } catch (const std::exception&) {
        line = 169;
    }
    if (line == 0) {
        Step = 501;
        return;
    }
    Message(0, line, 0);
    KeyState = 0;
    Step = 505;
}
