// Start-up to the first frame a person sees: starts a program on an X display whose root
// window is black (Xvfb -br), watches the screen, and prints the wall time until any pixel
// is not black; then ends the program.
//   first_frame COMMAND [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

bool AnyLight(Display* d, Window root, int w, int h) {
    XImage* img = XGetImage(d, root, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!img) return false;
    bool light = false;
    for (int y = 0; y < h && !light; y += 2)
        for (int x = 0; x < w && !light; x += 2) light = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(img);
    return light;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame COMMAND [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "first_frame: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(d);
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    if (AnyLight(d, root, w, h)) {
        std::fprintf(stderr, "first_frame: the screen is not black to begin with (Xvfb -br)\n");
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    bool seen = false;
    while (!(seen = AnyLight(d, root, w, h)) && Clock::now() - start < std::chrono::seconds(30)) {
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(d);
    if (!seen) {
        std::fprintf(stderr, "first_frame: nothing was shown\n");
        return 1;
    }
    std::printf("start-up to the first frame: %.0f ms\n", ms);
    return 0;
}
