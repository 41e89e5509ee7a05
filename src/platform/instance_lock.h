#pragma once
#include <string>

namespace plat {

// An exclusive lock on a file in the game folder, held for the life of the process and
// released by the kernel when it dies. Returns false when another process holds it.
bool AcquireInstanceLock(const std::string& game_dir);

}  // namespace plat
