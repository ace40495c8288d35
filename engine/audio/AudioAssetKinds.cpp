/*
 * Registers one decoder for both sound extensions, since the format is told from the bytes.
 */
#include "engine/audio/AudioAssetKinds.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Errors.h"

#include <span>

namespace engine {
namespace {
std::shared_ptr<AudioClip> DecodeClip(const Bytes& bytes, const std::string& path) {
    AudioDecodeResult decoded = AudioClipLoader::Prepare(std::as_bytes(std::span<const uint8_t>(bytes)));
    // Unlike AudioClipLoader::LoadFile, which hands back a silent clip, a failed decode throws
    // here, so the load itself fails with the path in its message.
    if (!decoded.Ok())
        throw FormatError(path + ": not a sound clip that can be played: " + decoded.error);
    return std::make_shared<AudioClip>(AssetPath::Stem(path), decoded.samples);
}
} // namespace

void RegisterAudioAssetKinds(AssetKinds& kinds) {
    kinds.Register<AudioClip>(".ogg", DecodeClip);
    kinds.Register<AudioClip>(".wav", DecodeClip);
}

} // namespace engine
