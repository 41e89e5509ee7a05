// The game's two timers, fired by one rule for the window's loop and the headless driver.
#pragma once
#include <cstdint>

#include "platform/window/clock.h"

class Form1;

struct TimersFired {
    bool watch = false;
    bool tick = false;
};

// Fires, at the clock's time, the music watch and then the tick, each if due. A watch that falls due at
// the tick's moment or later waits for the next call, after the tick: the tick of a page that
// waits for the music sees it as it was when the tick fell due. The watch then rests for at
// least `watch_floor_ms`.
TimersFired FireDueTimers(Form1& f, const plat::Clock& clock, int watch_floor_ms);
