#pragma once
// A handle to one tween of a TweenManager. It reads as inactive once the tween is over (completed,
// killed, or ended with its target), and every call on an inactive handle does nothing, so a
// component may keep one around and kill or complete it whenever it likes.
//
//   engine::Tween fade = tweens.Value(1.0f, 0.0f, 0.3f, setVolume).SetDelay(0.05f);
//   if (fade) fade.Complete();   // jumps to 0, runs the completion callback
//
// The settings return the handle for chaining. Those about the start (delay, speed-based, from
// values) count only before the tween has started; the easing may change at any time.
#include "engine/tween/Ease.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;
namespace tween_detail {
struct Record;
}

class Tween {
public:
    Tween() = default; // empty: inactive

    bool IsActive() const;  // waiting out its delay or running
    bool IsStarted() const; // active and past its delay (its start callback has run)
    explicit operator bool() const { return IsActive(); }

    // Settings
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot); // the default is OutQuad
    Tween& SetDelay(float seconds);                                 // before the start; negative counts as 0
    Tween& SetSpeedBased(bool speedBased = true);                   // the duration is read as units a second
    Tween& SetIgnoreTimeScale(bool ignore = true); // real (unscaled) time instead of game time

    // Start values, applied to the target at once. From(): the target jumps to the tween's end value
    // and the tween goes back to the value it has now. From(v): it jumps to v and tweens to the end
    // value (a float sets every component). Scale, float-property and value tweens only.
    Tween& From();
    Tween& From(float value);
    Tween& From(glm::vec2 value);
    Tween& From(glm::vec3 value);

    // Callbacks: the start one on the first update after the delay, the completion one after the
    // end value is set. Each replaces the one set before (for a delayed call, OnComplete replaces
    // its call).
    Tween& OnStart(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Kill();     // stops where it is; no completion callback
    void Complete(); // jumps to the end value and runs the completion callback; a start callback
                     // that has not run yet never runs

    friend bool operator==(const Tween& a, const Tween& b) = default;

private:
    friend class TweenManager;
    Tween(uint32_t managerSlot, uint32_t managerGeneration, uint32_t index, uint32_t generation)
        : managerSlot_(managerSlot), managerGeneration_(managerGeneration), index_(index),
          generation_(generation) {}
    TweenManager* Manager() const;
    tween_detail::Record* Find() const;

    uint32_t managerSlot_ = 0;
    uint32_t managerGeneration_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
