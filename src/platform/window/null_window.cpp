/*
 * Runs time on its own clock rather than sleeping: WaitEvent moves the clock straight to the next
 * queued event or repeat of the key Hold set, so a held key (kVkNone for none) repeats every
 * `every_ms` without real waiting.
 */
#include <algorithm>

#include "platform/window/window.h"

namespace plat {

void NullWindow::Hold(int vk, int every_ms) {
    held_vk_ = vk;
    hold_every_ = every_ms;
    hold_next_ = clock_.NowMs() + every_ms;
}

bool NullWindow::WaitEvent(int timeout_ms, WindowEvent* ev) {
    const int64_t now = clock_.NowMs();
    const int64_t queued = events_.empty() ? INT64_MAX : events_.front().first;
    const int64_t repeat = held_vk_ ? hold_next_ : INT64_MAX;
    const int64_t at = std::min(queued, repeat);
    // Nothing due within the wait: the clock still advances by the whole timeout, e.g. now 100,
    // timeout 50, next event at 200 leaves the clock at 150 and returns false.
    if (at > now + timeout_ms) {
        clock_.Set(now + timeout_ms);
        return false;
    }
    if (at > now) clock_.Set(at);
    // A repeat falls due before anything queued for its moment.
    if (repeat <= queued) {
        *ev = WindowEvent{};
        ev->kind = WindowEvent::kKeyDown;
        ev->vk = held_vk_;
        ev->repeat = true;
        // Counted from the planned moment, not from now, so repeats keep an even spacing.
        hold_next_ += hold_every_;
        return true;
    }
    *ev = events_.front().second;
    events_.pop_front();
    return true;
}

}  // namespace plat
