#pragma once
// Decibels and linear gain: gain = 10^(dB / 20). Mixer volumes live between -80 dB (a gain of
// 0.0001, effectively silent) and +20 dB.
namespace engine {

class Decibels {
public:
    static constexpr float kMin = -80.0f; // the quietest volume a mixer group takes
    static constexpr float kMax = 20.0f;  // the loudest

    static float ToGain(float decibels); // 10^(dB / 20)
    static float FromGain(float gain);   // 20 log10(gain); gains at or below 0.0001 give -80 dB
    static float Clamp(float decibels);  // into [kMin, kMax]; NaN gives kMin
};

} // namespace engine
