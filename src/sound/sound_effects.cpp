#include "game/form1.h"

namespace {
// Numbers beyond a table name no file: the player's default sound, as for an empty entry.
std::string Entry(const std::vector<std::string>& table, int id) {
    return id >= 0 && id < int(table.size()) ? table[id] : "";
}
}  // namespace

void Form1::PlaySound(const char* path, unsigned flags) {
    if (!Replaying) {
        sv.sound->sndPlaySoundA(path, flags);
        return;
    }
    // A resume on its way to the page: kept, not heard; the page's own sound plays at its end.
    sv.sound->Silent(path, flags);
    LastSound = path ? path : "";
    LastSoundFlags = flags;
    LastSoundTurn = PageTurns;
}

void Form1::Soundpl(int 効果音ID) { PlaySound(("se\\" + Entry(SeNames, 効果音ID)).c_str(), plat::SND_ASYNC); }

void Form1::Soundpl2(int 効果音ID) {
    PlaySound(("se\\" + Entry(SeNames, 効果音ID)).c_str(), plat::SND_ASYNC | plat::SND_LOOP);
}

void Form1::voicepl(int 効果音ID) { PlaySound(("voice\\" + Entry(VoiceNames, 効果音ID)).c_str(), plat::SND_ASYNC); }

void Form1::Soundst() { PlaySound(nullptr, plat::SND_ASYNC); }
