// Copies one bonus file to the drive of the settings and reports the outcome in Step; names
// the place the pictures go in the player's words.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <utility>

#include "game/form1.h"
#include "platform/files/errors.h"
#include "texts/texts.h"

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

// Puts `by` where `hole` is in `text`.
std::string Fill(const std::string& text, const std::string& hole, const std::string& by) {
    const size_t at = text.find(hole);
    return at == std::string::npos ? text : text.substr(0, at) + by + text.substr(at + hole.size());
}

// Characters the renderer takes as markup, and what a name shows instead.
const std::pair<const char*, const char*> kPlainForms[] = {
    {"#", "＃"}, {"Ｃ", "C"}, {"ｃ", "c"}, {"Ｓ", "S"}, {"ｓ", "s"}, {"Ｑ", "Q"}, {"ｑ", "q"}, {"Ｖ", "V"}, {"ｖ", "v"},
};

// A folder as the player knows it: the home folder as "~".
std::string Shown(const std::string& dir) {
    const char* home = std::getenv("HOME");
    std::string h = home && home[0] == '/' ? home : "";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (h.size() > 1 && (dir == h || dir.compare(0, h.size() + 1, h + "/") == 0)) return "~" + dir.substr(h.size());
    return dir;
}

}  // namespace

int Form1::BonusFileCopy(const std::string& コピー元ファイル名, const std::string& コピー先ファイル名) {
    // A drive letter, a folder, or nothing for the game folder (the player's bonus folder
    // when the game folder is not theirs).
    CopyTarget = sv.files->DrivePath(BonusDrive, コピー先ファイル名);
    // The copy replaces an older file of the same name only once the new one is whole, so
    // there is nothing to delete first.
    if (Replaying && AlreadyCopied(*sv.files, "graphic\\extra\\" + コピー元ファイル名, CopyTarget)) return 0;
    try {
        sv.files->Copy("graphic\\extra\\" + コピー元ファイル名, CopyTarget);
    } catch (const plat::SourceError&) {
        return 214;
    } catch (const plat::PlatformError& e) {
        return FailureLine(e.number());
    } catch (const std::exception&) {
        return 169;
    }
    return 0;
}

void Form1::おまけファイルコピー(const std::string& コピー元ファイル名, const std::string& コピー先ファイル名) {
    Step = 0;
    const int line = BonusFileCopy(コピー元ファイル名, コピー先ファイル名);
    if (line == 0) {
        Step = kBonusCopied;
        return;
    }
    Message(0, line, 0);
    KeyState = Keys::kNone;
    Step = kBonusCopyFailed;
}

std::string Form1::NamingPlace(const std::string& line, const BonusPlace& place) {
    return Fill(Fill(line, "％", place.kind), "＊", place.name);
}

Form1::BonusPlace Form1::BonusPlaceOf(const std::string& drive) {
    const plat::Files::DriveFolder where = sv.files->DriveFolderOf(drive);
    const bool medium = where.kind == plat::Files::DriveFolder::kMedium;
    BonusPlace place;
    place.kind = medium ? texts::kPlaceMedium : texts::kPlaceFolder;
    place.fallback = where.kind == plat::Files::DriveFolder::kPictures;

    // Each character takes a cell. Markup letters and breaks are drawn as their plain forms,
    // and a character the font lacks as "？", so a name never colours, breaks or plays the text.
    std::vector<std::string> cells;
    for (const std::string& c : plat::Utf8Chars(medium ? where.dir.substr(where.dir.rfind('/') + 1) : Shown(where.dir))) {
        const unsigned char b = static_cast<unsigned char>(c[0]);
        auto plain = std::find_if(std::begin(kPlainForms), std::end(kPlainForms), [&](const auto& p) { return c == p.first; });
        if (plain != std::end(kPlainForms)) cells.push_back(plain->second);
        else if (b < 0x20 || b == 0x7F) cells.push_back("?");
        else if (b >= 0x80 && FontIndex(c) < 0) cells.push_back("？");
        else cells.push_back(c);
    }
    // Too long for its row: the end of it, which tells the most.
    const size_t room = texts::kPlaceCells;
    if (cells.size() > room) {
        cells.erase(cells.begin(), cells.end() - (room - 1));
        cells.insert(cells.begin(), texts::kElision);
    }
    for (const std::string& c : cells) place.name += c;
    return place;
}
