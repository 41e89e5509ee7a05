// The music judge (the synthesiser's player) on arbitrary bytes: a length, finite and not negative, or an
// exception naming the reason. And the presets a piece selects: the defaults are always among them.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "fuzz_support.h"
#include "platform/audio/media.h"
#include "platform/audio/midi_presets.h"

int FuzzMidiLength(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> smf(data, data + size);
    if (const auto presets = plat::PresetsOfPiece(smf)) FUZZ_CHECK(presets->count({0, 0}) && presets->count({128, 0}));
    try {
        const double ms = plat::MidiLengthMs(smf);
        FUZZ_CHECK(std::isfinite(ms) && ms >= 0);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string(e.what()).rfind("MIDI file: ", 0) == 0);
    }
    return 0;
}

#ifdef VESARI_LIBFUZZER
VESARI_FUZZ_ENTRY(FuzzMidiLength)
#endif
