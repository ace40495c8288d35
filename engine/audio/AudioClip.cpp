/*
 * Wraps shared samples as a named asset and answers every query from them.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

// Null samples become an empty AudioSamples, so samples_ is never null and the getters can
// dereference it unchecked.
AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioSamples> samples)
    : DataAsset(std::move(name)),
      samples_(samples ? std::move(samples) : std::make_shared<const AudioSamples>()) {}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> interleaved) {
    auto samples = std::make_shared<AudioSamples>();
    // Any channel count but 2 is taken as mono, and a rate of zero or less as 44100.
    samples->channels = channels == 2 ? 2 : 1;
    samples->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    samples->data = std::move(interleaved);
    // Five values in stereo make 5 / 2 = 2 frames, so the fifth is dropped.
    samples->data.resize(samples->FrameCount() *
                         static_cast<std::size_t>(samples->channels)); // whole frames only
    return std::make_unique<AudioClip>(std::move(name), std::move(samples));
}

float AudioClip::GetLength() const {
    return static_cast<float>(samples_->Length());
}
int AudioClip::GetChannels() const {
    return samples_->channels;
}
int AudioClip::GetFrequency() const {
    return samples_->sampleRate;
}
std::size_t AudioClip::GetFrameCount() const {
    return samples_->FrameCount();
}
std::span<const int16_t> AudioClip::GetSamples() const {
    return samples_->data;
}

} // namespace engine
