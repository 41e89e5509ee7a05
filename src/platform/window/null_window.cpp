#include "platform/window/window.h"

namespace plat {

bool NullWindow::WaitEvent(int timeout_ms, WindowEvent* ev) {
    const int64_t now = clock_.NowMs();
    if (!events_.empty() && events_.front().first <= now + timeout_ms) {
        if (events_.front().first > now) clock_.Set(events_.front().first);
        *ev = events_.front().second;
        events_.pop_front();
        return true;
    }
    clock_.Set(now + timeout_ms);
    return false;
}

}  // namespace plat
