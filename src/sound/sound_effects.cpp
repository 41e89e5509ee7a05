#include "app/form1.h"

void Form1::Soundpl(int 効果音ID) {
    const std::string name = 効果音ID >= 0 && 効果音ID < int(SeNames.size()) ? SeNames[効果音ID] : "";
    sv.sound->sndPlaySoundA(("se\\" + name).c_str(), plat::SND_ASYNC);
}

void Form1::Soundpl2(int 効果音ID) {
    const std::string name = 効果音ID >= 0 && 効果音ID < int(SeNames.size()) ? SeNames[効果音ID] : "";
    sv.sound->sndPlaySoundA(("se\\" + name).c_str(), plat::SND_ASYNC | plat::SND_LOOP);
}

void Form1::voicepl(int 効果音ID) {
    // Numbers beyond the table name no file: the player's default sound, as for an empty entry.
    const std::string name = 効果音ID >= 0 && 効果音ID < int(VoiceNames.size()) ? VoiceNames[効果音ID] : "";
    sv.sound->sndPlaySoundA(("voice\\" + name).c_str(), plat::SND_ASYNC);
}

void Form1::Soundst() { sv.sound->sndPlaySoundA(nullptr, plat::SND_ASYNC); }
