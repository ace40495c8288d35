#pragma once
// The frame rate in a text label, "FPS: 62", refreshed four times a second of real time: the rate
// of the one frame in which each refresh falls (1 / its unscaled frame time, rounded to the
// nearest whole number, halves to even), not an average. The refreshes stop while its entity is
// inactive and start again, at once, when it is made active.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

class FPSCounter : public engine::Component {
public:
    static constexpr double kRefreshInterval = 0.25; // seconds of real time

    // The rate of a frame of `unscaledFrameTime` seconds, 1 / t in single precision; nothing for a
    // frame of no length (or an unusable one), which has no rate to show.
    static std::optional<float> RateOf(float unscaledFrameTime);
    // "FPS: 62": the rate rounded to the nearest whole number, halves to the even neighbour.
    static std::string FormatRate(float rate);

    static void Reflect(engine::TypeBuilder<FPSCounter>&) {}

protected:
    void OnStart() override;  // finds the label and starts the refresh routine
    void OnEnable() override; // after the first start: the refreshes again, from a fresh reading

private:
    engine::Routine Refresh();

    engine::Handle<engine::Text> label_;
    bool started_ = false;
    static const engine::WaitForSecondsRealtime s_RefreshWait; // one wait for every refresh of every counter
};
