#pragma once
// Turns WAV or Ogg Vorbis bytes into clips, telling the format by its first bytes, not by the
// file's extension. Loading never fails outright: a file that is missing or cannot be decoded
// logs one error naming the file and what is wrong, and gives a silent clip that plays as silence.
// An Ogg Vorbis sound longer than kKeepEncodedAfterSeconds (music) is checked but kept encoded: the
// device decodes it as it plays, so loading it costs neither the decoding time nor the memory of
// its samples.
//
//   auto clip = engine::AudioClipLoader::LoadFile("content/sounds/harp.ogg");
//   auto same = engine::AudioClipLoader::LoadMemory(bytes, "content/sounds/harp.ogg"); // bytes read
//   elsewhere
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecodeResult.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AudioClipLoader {
public:
    // The clip is named after the file's stem ("harp") and keeps the path it came from.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& path);
    // As LoadFile, for bytes already read; sourcePath names them in the clip and in errors.
    static std::unique_ptr<AudioClip> LoadMemory(std::span<const std::byte> bytes,
                                                 std::string_view sourcePath);
    // Decoding alone: no clip, no log.
    static AudioDecodeResult Decode(std::span<const std::byte> bytes);
    // What a clip holds: the decoded samples, or a long Ogg Vorbis sound's bytes kept encoded.
    static constexpr double kKeepEncodedAfterSeconds = 10.0;
    static AudioDecodeResult Prepare(std::span<const std::byte> bytes,
                                     double keepEncodedAfterSeconds = kKeepEncodedAfterSeconds);
};

} // namespace engine
