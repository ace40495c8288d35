#pragma once
// Sound as float samples, interleaved, nominally -1 ... 1 (not clamped): what WavReader::DecodeFloat
// gives tools that shape a sound before they encode it (the game plays AudioSamples, 16-bit).
#include <cstddef>
#include <vector>

namespace engine {

struct FloatAudio {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples; // frames × channels values, left first

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

} // namespace engine
