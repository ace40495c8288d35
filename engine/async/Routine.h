#pragma once
// A frame-stepped routine: a coroutine run by the frame loop on behalf of a component. It runs at
// once up to its first wait, then resumes where it stopped when the wait is over:
//
//   engine::Routine Blink(engine::Entity& e) {
//       for (;;) {
//           e.SetActive(!e.IsActiveSelf());
//           co_await engine::WaitForSecondsRealtime{0.5};
//       }
//   }
//   engine::StartRoutine(*this, Blink(GetEntity()));
//
// Waits: NextFrame, EndOfFrame, WaitForSeconds (game time), WaitForSecondsRealtime, WaitUntil.
// A routine stops when its component's entity is deactivated or the component is destroyed.
#include "engine/async/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

enum class RoutineWait { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition };

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        int64_t sinceFrame = 0;    // the frame during which the wait began
        double until = 0.0;        // for the time waits
        std::function<bool()> condition;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, nullptr); } // the scheduler takes the frame

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_ = nullptr;
};

// Waits a routine can make.
struct RoutineWaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : RoutineWaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct EndOfFrame : RoutineWaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSeconds : RoutineWaitBase { // game time, scaled
    double seconds = 0.0;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : RoutineWaitBase {
    double seconds = 0.0;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
// Checked once per frame, from the next frame on. Build it as a named local, not inside the
// co_await: GCC 12 destroys a lambda made within a co_await expression twice.
//   engine::WaitUntil loaded([&] { return loader.IsInitialized(); });
//   co_await loaded;
struct WaitUntil : RoutineWaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) const;
};

// Where a started routine can be found again (to stop it); {} is no routine.
struct RoutineId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Starts a routine for a component: runs it at once up to its first wait. A component whose
// entity is not active in the hierarchy cannot start routines (a warning says so).
RoutineId StartRoutine(Component& owner, Routine routine);
void StopRoutine(Component& owner, RoutineId id);
void StopAllRoutines(Component& owner);

} // namespace engine
