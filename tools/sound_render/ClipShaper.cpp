/*
 * Converts the channel count of interleaved float clips, folds them into loops, trims them and
 * scales them. The functions keep no state between calls, and all but Normalise leave their input
 * untouched and return a new clip. Peak is the shared measure: TrimTail derives its silence
 * threshold from it and Normalise its gain. Folding adds samples together and can raise the peak,
 * so a level set by Normalise holds only if that step comes last.
 */
#include "tools/sound_render/ClipShaper.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace tools {

engine::FloatAudio ClipShaper::Remix(const engine::FloatAudio& in, int channels) {
    if (channels != 1 && channels != 2)
        throw engine::ArgumentError("a clip has 1 or 2 channels, not " + std::to_string(channels));
    // Past this point the counts differ, so a stereo target has a mono source or one with more
    // than two channels.
    if (in.channels == channels)
        return in;
    engine::FloatAudio out;
    out.sampleRate = in.sampleRate;
    out.channels = channels;
    const std::size_t frames = in.Frames();
    const auto inChannels = static_cast<std::size_t>(in.channels);
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        if (channels == 1) {
            float sum = 0;
            for (std::size_t c = 0; c < inChannels; ++c)
                sum += in.samples[f * inChannels + c];
            out.samples[f] = sum / static_cast<float>(inChannels);
        } else {
            // Two channels from one: repeat it; from more than two: keep the first two.
            out.samples[2 * f] = in.samples[f * inChannels];
            out.samples[2 * f + 1] = in.samples[f * inChannels + (inChannels > 1 ? 1 : 0)];
        }
    }
    return out;
}

engine::FloatAudio ClipShaper::FoldLoop(const engine::FloatAudio& in, std::size_t frames) {
    if (frames == 0)
        throw engine::ArgumentError("a loop needs at least one frame");
    engine::FloatAudio out;
    out.sampleRate = in.sampleRate;
    out.channels = in.channels;
    const auto width = static_cast<std::size_t>(in.channels);
    // The length is a whole number of frames, so the modulo below keeps each sample in its own
    // channel. With 4 stereo frames, length is 8 and sample 9 (frame 4, right) lands on sample 1
    // (frame 0, right). Input shorter than the loop leaves zeros at the end.
    const std::size_t length = frames * width;
    out.samples.assign(length, 0.0f);
    for (std::size_t i = 0; i < in.Frames() * width; ++i)
        out.samples[i % length] += in.samples[i];
    return out;
}

engine::FloatAudio ClipShaper::TrimTail(const engine::FloatAudio& in, double maxSeconds) {
    engine::FloatAudio out = in;
    const auto width = static_cast<std::size_t>(in.channels);
    // -60 dB is a factor of 0.001, so a peak of 0.5 gives a threshold of 0.0005. In a silent clip
    // nothing exceeds the threshold of 0, lastLoud stays 0 and at most the short fade's length is
    // kept.
    const float threshold = Peak(in) * static_cast<float>(std::pow(10.0, SilenceDb / 20.0));
    std::size_t lastLoud = 0; // one past the last loud frame
    for (std::size_t f = in.Frames(); f > 0 && lastLoud == 0; --f)
        for (std::size_t c = 0; c < width; ++c)
            if (std::fabs(in.samples[(f - 1) * width + c]) > threshold)
                lastLoud = f;
    const auto shortFade = static_cast<std::size_t>(ShortFadeSeconds * in.sampleRate);
    const auto cap = static_cast<std::size_t>(maxSeconds * in.sampleRate);
    std::size_t end = std::min(lastLoud + shortFade, in.Frames());
    std::size_t fade = shortFade;
    if (end > cap) {
        end = cap;
        // The quarter limit keeps the fade from taking over a short clip: at 44100 Hz a cap of 1
        // second gives 11025 frames instead of 13230.
        fade = std::min(static_cast<std::size_t>(LongFadeSeconds * in.sampleRate), cap / 4);
    }
    out.samples.resize(end * width);
    fade = std::min(fade, end);
    for (std::size_t i = 0; i < fade; ++i) {
        // The last step has i + 1 equal to fade, where the cosine is -1, so the final frame
        // reaches zero.
        const std::size_t f = end - fade + i;
        // A raised-cosine fade: no click at either end of it.
        const float gain =
            0.5f * (1.0f + std::cos(3.14159265f * static_cast<float>(i + 1) / static_cast<float>(fade)));
        for (std::size_t c = 0; c < width; ++c)
            out.samples[f * width + c] *= gain;
    }
    return out;
}

float ClipShaper::Peak(const engine::FloatAudio& clip) {
    float peak = 0;
    for (float s : clip.samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void ClipShaper::Normalise(engine::FloatAudio& clip, float peak) {
    const float current = Peak(clip);
    // Silence has no level to scale from, and the division below would be by zero.
    if (current <= 0)
        return;
    const float gain = peak / current;
    for (float& s : clip.samples)
        s *= gain;
}

} // namespace tools
