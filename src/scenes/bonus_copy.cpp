// Copies one bonus file to the drive of the settings and reports the outcome in Step.
#include <exception>
#include <filesystem>

#include "game/form1.h"
#include "platform/files/errors.h"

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

// A copy made when the page was first read: a resume passes it by instead of writing a USB
// stick again.
bool AlreadyCopied(const plat::Files& files, const std::string& from, const std::string& to) {
    try {
        std::error_code e1, e2;
        const auto a = std::filesystem::file_size(files.Resolve(from), e1);
        const auto b = std::filesystem::file_size(files.Resolve(to), e2);
        return !e1 && !e2 && a == b;
    } catch (const plat::PlatformError&) {
        return false;
    }
}

}  // namespace

void Form1::おまけファイルコピー(const std::string& コピー元ファイル名, const std::string& コピー先ファイル名) {
    Step = 0;
    // A drive letter, a folder, or nothing for the game folder (the player's bonus folder
    // when the game folder is not theirs).
    CopyTarget = sv.files->DrivePath(BonusDrive, コピー先ファイル名);
    // The copy replaces an older file of the same name only once the new one is whole, so
    // there is nothing to delete first.
    if (Replaying && AlreadyCopied(*sv.files, "graphic\\extra\\" + コピー元ファイル名, CopyTarget)) {
        Step = kBonusCopied;
        return;
    }
    int line = 0;
    try {
        sv.files->Copy("graphic\\extra\\" + コピー元ファイル名, CopyTarget);
    } catch (const plat::SourceError&) {
        line = 214;
    } catch (const plat::PlatformError& e) {
        line = FailureLine(e.number());
    } catch (const std::exception&) {
        line = 169;
    }
    if (line == 0) {
        Step = kBonusCopied;
        return;
    }
    Message(0, line, 0);
    KeyState = Keys::kNone;
    Step = kBonusCopyFailed;
}
