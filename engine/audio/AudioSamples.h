#pragma once
// Decoded sound: interleaved signed 16-bit samples with their channel count and sample rate.
// Immutable once made and shared between a clip and the voices that play it, so that a clip
// released while it plays never pulls the samples from under the device.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct AudioSamples {
    int channels = 1;          // 1 (mono) or 2 (stereo, left first)
    int sampleRate = 44100;    // frames per second
    std::vector<int16_t> data; // frames × channels values

    std::size_t FrameCount() const {
        return channels > 0 ? data.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Length() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

} // namespace engine
