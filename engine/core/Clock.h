#pragma once

namespace engine {

// Where real time comes from: the steady clock on devices, a hand-stepped one in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0; // seconds since an arbitrary start
};

// Real time from the operating system's monotonic clock.
class SteadyClock final : public Clock {
public:
    double Now() const override;
};

// Time that moves only when told to.
class HeadlessClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

} // namespace engine
