#pragma once
#include <cstdint>

namespace plat {

// Milliseconds since start: the wall clock in play, a virtual clock in the headless driver.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMs() const = 0;
};

class VirtualClock : public Clock {
public:
    int64_t NowMs() const override { return now_; }
    void Set(int64_t ms) { now_ = ms; }
    void Advance(int64_t ms) { now_ += ms; }

private:
    int64_t now_ = 0;
};

}  // namespace plat
