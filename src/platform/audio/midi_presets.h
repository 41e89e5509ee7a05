// A General MIDI soundfont holds some 130 presets; a game's pieces use a few dozen. Loading
// only those (with their instruments and samples) renders the pieces to the same samples
// and holds a fraction of the memory.
#pragma once
#include <fluidsynth.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Bank and program.
using PresetId = std::pair<int, int>;
using PresetSet = std::set<PresetId>;

// Every preset a synth may select while playing `smf`, from any channel state a reset or a
// loop restart leaves, together with FluidSynth's fallbacks for a preset the soundfont lacks.
// Nothing when the file cannot be read through: then any preset may be needed.
std::optional<PresetSet> PresetsOfPiece(const std::vector<unsigned char>& smf);

// Loads the presets of one soundfont file into a synth, as they are asked for.
class SoundfontPresets {
public:
    // Installs the loader on `synth`, which must have no soundfont yet.
    SoundfontPresets(fluid_synth_t* synth, std::string path);

    // Loads what `wanted` adds to the presets already loaded; nothing means every preset.
    // A soundfont that cannot be taken apart is loaded whole. False, with FluidSynth's
    // reason in its log, when nothing could be loaded.
    bool Load(const std::optional<PresetSet>& wanted, bool reset_presets);

    // Presets in the synth from this file.
    int presets_loaded() const { return presets_loaded_; }

private:
    bool LoadWhole(bool reset_presets);

    fluid_synth_t* synth_;
    std::string path_;
    PresetSet asked_;
    bool whole_ = false;
    int presets_loaded_ = 0;
};

}  // namespace plat
