#pragma once
#include <cstdint>

namespace plat {

// A periodic timer of the window. The loop that owns it fires it when due; a tick that
// falls due while a handler runs is not queued twice: a late timer fires once and is
// rescheduled from the moment it fired.
struct Timer {
    int interval = 100;  // ms; a new value applies from the next tick
    bool enabled = true;
    int64_t next_due = 0;

    bool Due(int64_t now) const { return enabled && now >= next_due; }
    void Fired(int64_t now) {
        next_due = (now - next_due < interval) ? next_due + interval : now + interval;
        if (next_due <= now) next_due = now + (interval > 0 ? interval : 1);
    }
    void Start(int64_t now) { next_due = now + interval; }
};

}  // namespace plat
