#pragma once
#include <string>

namespace plat {

// An exclusive lock on a file in `dir` (the game folder, or the run folder of an installed
// game), held for the life of the process and released by the kernel when it dies. Returns
// false when another process holds it.
bool AcquireInstanceLock(const std::string& dir);

}  // namespace plat
