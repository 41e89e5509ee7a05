#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat {

namespace {

// Takes an exclusive lock without waiting: 1 taken, 0 held by another process, -1 this
// file system cannot lock it.
int TryLock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 1;
    return errno == EWOULDBLOCK ? 0 : -1;
}

}  // namespace

bool AcquireInstanceLock(const std::string& dir) {
    // The folder itself is locked: unlike a file in it, it cannot be deleted or replaced
    // while the game runs, so nothing put at the lock file's name lets a second copy in.
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        std::fprintf(stderr, "vesari: %s: %s; a second copy would not be stopped\n", dir.c_str(), std::strerror(errno));
        return true;
    }
    const int by_folder = TryLock(folder);
    if (by_folder == 0) {
        ::close(folder);
        return false;
    }
    // The lock file, for what looks for one and for file systems that cannot lock a folder
    // (NFS). Only a regular file is used: a link is not followed, a pipe does not stall.
    const int file = ::openat(folder, ".vesari.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st{};
    const int by_file = file >= 0 && ::fstat(file, &st) == 0 && S_ISREG(st.st_mode) ? TryLock(file) : -1;
    if (by_file == 0) {
        ::close(file);
        ::close(folder);
        return false;
    }
    if (by_folder < 0 && by_file < 0)
        std::fprintf(stderr, "vesari: %s: cannot be locked; a second copy would not be stopped\n", dir.c_str());
    if (by_file < 0 && file >= 0) ::close(file);
    return true;  // the descriptors stay open on purpose: the kernel drops the locks when the process ends
}

}  // namespace plat
