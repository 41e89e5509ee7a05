// Holds stderr on /dev/null while a library is started that prints its own complaints
// (the display and sound libraries SDL tries in turn); our own one line comes after.
#pragma once
#include <fcntl.h>
#include <unistd.h>

namespace plat {

class QuietStderr {
public:
    QuietStderr() : saved_(dup(2)) {
        if (const int null = open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0) dup2(null, 2), close(null);
    }
    ~QuietStderr() {
        if (saved_ >= 0) dup2(saved_, 2), close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace plat
