#include <cstdio>
#include <set>

#include "game/form1.h"
#include "platform/files/errors.h"

namespace {
const char* const kTemporary = "midi\\temporal.mid";

// An absent copy is fine; one that cannot be removed (a folder in its place) ends the game
// as any fatal error does, naming the file.
void DeleteTemporary(const plat::Files& files) {
    try {
        files.Delete(kTemporary);
    } catch (const plat::PlatformError& e) {
        if (e.number() != plat::kFileNotFound)
            throw FatalError(std::string(e.what()) + " (the old music copy cannot be removed)");
    }
}
// A piece the music device refuses is named once on stderr; the game goes on without it.
void ReportRefused(const std::string& piece, const std::string& why) {
    static std::set<std::string> reported;
    if (why.empty() || !reported.insert(piece).second) return;
    std::fprintf(stderr, "vesari: %s: %s; playing on without this music\n", piece.c_str(), why.c_str());
}
}  // namespace

void Form1::Midiplay(const std::string& midinam, int 音楽リピート) {
    if (BgmOpen) return;
    BgmRepeat = 音楽リピート == 1 ? 1 : 0;
    if (Replaying) {
        // A resume on its way to the page: the piece is noted; the page's own starts at its end.
        BgmOpen = true;
        Music = midinam;
        return;
    }
    // Linux has no hidden attribute: the copy is an ordinary file that lives while a piece is open.
    DeleteTemporary(*sv.files);
    try {
        sv.files->Copy(midinam, kTemporary, false);  // a scratch copy: no need to wait for the disk
    } catch (const plat::PlatformError& e) {
        throw FatalError(e.what());
    }
    BgmOpen = false;
    if (sv.mci->mciSendStringA(std::string("open ") + kTemporary + " alias bgm", nullptr) != 0) {
        ReportRefused(midinam, sv.mci->last_refusal());
        return;
    }
    if (sv.mci->mciSendStringA("play bgm notify", nullptr) != 0) {
        sv.mci->mciExecute("close bgm");
        return;
    }
    BgmOpen = true;
    Music = midinam;
}

void Form1::midistop() {
    if (!BgmOpen) return;
    if (Replaying) {
        BgmOpen = false;
        Music.clear();
        return;
    }
    sv.mci->mciExecute("stop bgm");
    sv.mci->mciExecute("close bgm");
    BgmOpen = false;
    Music.clear();
    DeleteTemporary(*sv.files);
}

void Form1::midiw_Timer() {
    if (!BgmOpen) return;
    std::string answer;
    if (sv.mci->mciSendStringA("status bgm mode", &answer) != 0) return;
    BgmStatus = answer.substr(0, 255);
    BgmMode = BgmStatus.substr(0, 7);
    if (BgmMode != "stopped") return;
    if (BgmRepeat == 1) {
        sv.mci->mciExecute("seek bgm to start");
        sv.mci->mciExecute("play bgm notify");
    } else {
        midistop();
    }
}
