#pragma once
// A sound clip: a data asset holding decoded samples, or a long sound kept encoded (decoded by the
// device as it plays; GetSamples is empty then). A clip that failed to load keeps the reason and
// holds no samples; it plays as silence like any empty clip.
//
//   std::unique_ptr<engine::AudioClip> tap = engine::AudioClipLoader::LoadFile("content/sounds/tap.ogg");
//   tap->GetLength();   // seconds
#include "engine/audio/AudioSamples.h"
#include "engine/core/DataAsset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public DataAsset {
public:
    // A clip of the given samples; nullptr makes a silent (empty) clip.
    explicit AudioClip(std::string name = {}, std::shared_ptr<const AudioSamples> samples = nullptr);
    // A clip made from interleaved 16-bit samples (tools, tests, generated sounds).
    static std::unique_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> interleaved);

    float GetLength() const;           // seconds
    int GetChannels() const;           // 1 or 2
    int GetFrequency() const;          // sample rate, frames per second
    std::size_t GetFrameCount() const; // samples per channel
    bool IsEmpty() const { return GetFrameCount() == 0; }
    std::span<const int16_t> GetSamples() const; // interleaved, frames × channels; empty if encoded
    bool IsEncoded() const { return samples_->IsEncoded(); }
    const std::shared_ptr<const AudioSamples>& GetSharedSamples() const { return samples_; }

    const std::string& GetLoadError() const { return loadError_; } // why loading failed; empty if it did not
    void SetLoadError(std::string error) { loadError_ = std::move(error); }

private:
    std::shared_ptr<const AudioSamples> samples_;
    std::string loadError_;
};

} // namespace engine
