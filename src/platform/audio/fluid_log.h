// FluidSynth logs on its own; its words are kept for the one line we print instead.
#pragma once
#include <string>

namespace plat {

// Sends FluidSynth's errors and warnings to the keeper, and drops its chatter.
void CaptureFluidLog();
// The last message kept, which is forgotten.
std::string TakeFluidLog();

}  // namespace plat
