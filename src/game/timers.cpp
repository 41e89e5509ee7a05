#include "game/timers.h"

#include "game/form1.h"

TimersFired FireDueTimers(Form1& f, const plat::Clock& clock, int watch_floor_ms) {
    TimersFired fired;
    const int64_t now = clock.NowMs();
    const bool tick_due = f.total.Due(now);
    // The watch has nothing to do while no piece is open; left due, it looks first thing after
    // the tick that opens one.
    if (f.BgmOpen && f.midiw.Due(now) && !(tick_due && f.midiw.next_due >= f.total.next_due)) {
        f.midiw_Timer();
        f.midiw.Fired(now);
        if (f.midiw.next_due < now + watch_floor_ms) f.midiw.next_due = now + watch_floor_ms;
        fired.watch = true;
    }
    if (tick_due) {
        f.total_Timer();
        f.total.Fired(clock.NowMs());  // a slow tick is not followed by a burst of late ones
        fired.tick = true;
    }
    return fired;
}
