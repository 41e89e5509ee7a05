#pragma once
#include <functional>
#include <memory>
#include <string>

namespace plat {

// An exclusive lock on `dir` (the game folder, or the run folder of an installed game) and
// on the file ".vesari.lock" in it, held for the life of the process and released by the
// kernel when it dies. Returns false when another process holds either. Whatever is put at
// the file's name meanwhile, or deleting it, does not let a second copy in.
bool AcquireInstanceLock(const std::string& dir);

// A second copy's wish that the running one come to the front: a pipe ".vesari.show" in the
// lock's folder, made and watched by the copy holding the lock, removed when it ends.
class ShowRequests {
public:
    // on_request runs on a thread of its own, once for each request.
    ShowRequests(const std::string& dir, std::function<void()> on_request);
    ~ShowRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Asks the copy holding the lock in `dir` to come to the front; nothing when none listens.
void AskRunningCopyToShow(const std::string& dir);

}  // namespace plat
