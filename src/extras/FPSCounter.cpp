#include "src/extras/FPSCounter.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>

const engine::WaitForSecondsRealtime FPSCounter::s_RefreshWait{FPSCounter::kRefreshInterval};

std::optional<float> FPSCounter::RateOf(float unscaledFrameTime) {
    if (!(unscaledFrameTime > 0.0f))
        return std::nullopt; // a frame of no length: 1 / 0 is no number to show
    // In single precision: 1 / 0.016 is just under 62.5 there, and shows 62.
    const float rate = 1.0f / unscaledFrameTime;
    if (!std::isfinite(rate) || rate > 1e12f)
        return std::nullopt;
    return rate;
}

std::string FPSCounter::FormatRate(float rate) {
    if (!std::isfinite(rate) || std::fabs(rate) > 1e12f)
        return "FPS: 0"; // no rate of a real frame
    // Nearest whole number, halves to the even neighbour (the default rounding mode).
    return "FPS: " + std::to_string(std::llrint(rate));
}

void FPSCounter::OnStart() {
    label_ = GetEntity().GetComponent<engine::Text>();
    if (!label_) {
        engine::Log::Warning(
            "FPSCounter on " + GetEntity().GetName() + " has no text label to show the frame rate in", this);
        return;
    }
    started_ = true;
    engine::StartRoutine(*this, Refresh());
}

void FPSCounter::OnEnable() {
    // An inactive entity stopped the routine; the first enabling comes before OnStart, which starts it.
    if (started_)
        engine::StartRoutine(*this, Refresh());
}

engine::Routine FPSCounter::Refresh() {
    for (;;) {
        engine::Text* label = label_.Get();
        const std::optional<float> rate = RateOf(GetWorld().GetTime().unscaledDeltaTime);
        if (label && rate)
            label->SetText(FormatRate(*rate));
        co_await s_RefreshWait;
    }
}
