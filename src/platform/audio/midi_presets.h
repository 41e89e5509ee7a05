// The presets of a soundfont a piece of music selects, read from its program changes and
// bank selects: the music device loads those before the piece plays, and says which of them
// the soundfont lacks.
#pragma once
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace plat {

// Bank and program.
using PresetId = std::pair<int, int>;
using PresetSet = std::set<PresetId>;

struct PiecePresets {
    // Every preset a synth may select while playing the piece, from any channel state a reset
    // or a loop restart leaves, together with FluidSynth's fallbacks for a preset the soundfont lacks.
    PresetSet reachable;
    // What the channels that play notes ask for (the drum channel from the drum bank).
    PresetSet named;
};

// Nothing when the file cannot be read through: then any preset may be needed.
std::optional<PiecePresets> ReadPiecePresets(const std::vector<unsigned char>& smf);
std::optional<PresetSet> PresetsOfPiece(const std::vector<unsigned char>& smf);

}  // namespace plat
