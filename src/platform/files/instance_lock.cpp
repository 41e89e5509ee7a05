#include "platform/files/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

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

namespace {
const char* const kShowPipe = "/.vesari.show";
}

struct ShowRequests::Impl {
    std::string path;
    int pipe_fd = -1;
    int stop[2] = {-1, -1};
    std::thread watcher;
};

ShowRequests::ShowRequests(const std::string& dir, std::function<void()> on_request) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.path = dir + kShowPipe;
    // Whatever a killed run left at the name is ours to replace: this copy holds the lock.
    ::unlink(m.path.c_str());
    if (::mkfifo(m.path.c_str(), 0600) != 0) return;
    // Read and write: the pipe never reads as closed between two writers.
    m.pipe_fd = ::open(m.path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat st{};
    if (m.pipe_fd < 0 || ::fstat(m.pipe_fd, &st) != 0 || !S_ISFIFO(st.st_mode) || ::pipe2(m.stop, O_CLOEXEC) != 0) {
        if (m.pipe_fd >= 0) ::close(m.pipe_fd), m.pipe_fd = -1;
        return;
    }
    m.watcher = std::thread([&m, on_request = std::move(on_request)] {
        for (;;) {
            pollfd fds[2] = {{m.pipe_fd, POLLIN, 0}, {m.stop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            char buf[64];
            bool asked = false;
            while (::read(m.pipe_fd, buf, sizeof buf) > 0) asked = true;
            if (asked) on_request();
        }
    });
}

ShowRequests::~ShowRequests() {
    Impl& m = *impl_;
    if (m.watcher.joinable()) {
        const char c = 0;
        (void)!::write(m.stop[1], &c, 1);
        m.watcher.join();
    }
    for (const int fd : {m.pipe_fd, m.stop[0], m.stop[1]})
        if (fd >= 0) ::close(fd);
    if (m.pipe_fd >= 0) ::unlink(m.path.c_str());
}

void AskRunningCopyToShow(const std::string& dir) {
    // Only a pipe: without a reader the open fails at once, and a file put at the name is not written.
    const int fd = ::open((dir + kShowPipe).c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) (void)!::write(fd, "1", 1);
    ::close(fd);
}

}  // namespace plat
