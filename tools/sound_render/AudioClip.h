#pragma once
// A block of audio in memory: interleaved float samples, nominally -1..1.
#include <cstddef>
#include <vector>

namespace tools {

struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved, frames × channels

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

} // namespace tools
