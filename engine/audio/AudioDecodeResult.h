#pragma once
// What a decoder hands back: the samples, or a sentence saying what is wrong with the data.
#include "engine/audio/AudioSamples.h"

#include <memory>
#include <string>

namespace engine {

struct AudioDecodeResult {
    std::shared_ptr<AudioSamples> samples; // null on failure
    std::string error;                     // e.g. "data chunk is truncated", empty on success

    bool Ok() const { return samples != nullptr; }
    static AudioDecodeResult Failure(std::string why) { return {nullptr, std::move(why)}; }
};

} // namespace engine
