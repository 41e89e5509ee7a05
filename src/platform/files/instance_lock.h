#pragma once
#include <string>

namespace plat {

// An exclusive lock on `dir` (the game folder, or the run folder of an installed game) and
// on the file ".vesari.lock" in it, held for the life of the process and released by the
// kernel when it dies. Returns false when another process holds either. Whatever is put at
// the file's name meanwhile, or deleting it, does not let a second copy in.
bool AcquireInstanceLock(const std::string& dir);

}  // namespace plat
