#pragma once
// A clip's sound: interleaved signed 16-bit samples with their channel count and sample rate, or,
// for a long sound, its Ogg Vorbis bytes kept encoded, which every voice playing it decodes as it
// plays (see VorbisStream). Immutable once made and shared between a clip and the voices that play
// it, so that a clip released while it plays never pulls the samples from under the device.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct AudioSamples {
    // The most values a sound decoded at once may hold, whatever its file declares: 64 MB, over six
    // minutes of stereo at 44.1 kHz (longer sounds are kept encoded and decoded as they play).
    static constexpr std::size_t kMaxDecodedValues = std::size_t{1} << 25;

    int channels = 1;          // 1 (mono) or 2 (stereo, left first)
    int sampleRate = 44100;    // frames per second
    std::vector<int16_t> data; // frames × channels values; empty when the sound is kept encoded
    std::vector<std::byte> encoded; // an Ogg Vorbis file, checked, decoded by the voices; or empty
    std::size_t encodedFrames = 0;  // the frames `encoded` holds

    bool IsEncoded() const { return !encoded.empty(); }
    std::size_t FrameCount() const {
        if (IsEncoded())
            return encodedFrames;
        return channels > 0 ? data.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Length() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

} // namespace engine
