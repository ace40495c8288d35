/*
 * Turns files or bytes into clips in three steps: read, prepare, wrap. Each step passes on an
 * AudioDecodeResult, and MakeClip turns a success or a failure alike into a clip, so callers of
 * the two Load methods get a clip object either way.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/VorbisReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// A failed result carries null samples, which the AudioClip constructor replaces with empty ones.
// The error text is logged before it is moved into the clip.
std::unique_ptr<AudioClip> MakeClip(std::string_view sourcePath, AudioDecodeResult result) {
    auto clip = std::make_unique<AudioClip>(std::filesystem::path(sourcePath).stem().string(),
                                            std::move(result.samples));
    clip->SetPath(std::string(sourcePath));
    if (!result.error.empty()) {
        Log::Error("Cannot load audio clip \"" + std::string(sourcePath) + "\": it " + result.error);
        clip->SetLoadError(std::move(result.error));
    }
    return clip;
}

// The whole file, or the reason it cannot be had (phrased to follow "it").
AudioDecodeResult ReadFile(const std::string& path, std::vector<std::byte>& bytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return AudioDecodeResult::Failure("does not exist");
    // A directory exists too, and on some platforms a stream can open one, so it is ruled out
    // before opening.
    if (!std::filesystem::is_regular_file(status))
        return AudioDecodeResult::Failure("is not a regular file");
    // Opening at the end makes tellg give the file's size; seekg then goes back to the start for
    // the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return AudioDecodeResult::Failure("cannot be opened for reading");
    const std::streamoff size = in.tellg();
    if (size < 0)
        return AudioDecodeResult::Failure("cannot be read");
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return AudioDecodeResult::Failure("cannot be read");
    // The empty samples only make Ok() true. The sound itself is in bytes, and LoadFile goes on to
    // prepare that.
    return {std::make_shared<AudioSamples>(), {}};
}

} // namespace

AudioDecodeResult AudioClipLoader::Decode(std::span<const std::byte> bytes) {
    if (bytes.empty())
        return AudioDecodeResult::Failure("is empty");
    // The size is checked first because memcmp would otherwise read past the end of a shorter
    // input.
    const bool riff = bytes.size() >= 4 && (std::memcmp(bytes.data(), "RIFF", 4) == 0 ||
                                            std::memcmp(bytes.data(), "RIFX", 4) == 0);
    if (riff)
        return WavReader::Decode(bytes);
    if (VorbisReader::LooksLikeOgg(bytes))
        return VorbisReader::Decode(bytes);
    return AudioDecodeResult::Failure("is neither a WAV nor an Ogg Vorbis file");
}

AudioDecodeResult AudioClipLoader::Prepare(std::span<const std::byte> bytes, double keepEncodedAfterSeconds) {
    if (VorbisReader::LooksLikeOgg(bytes)) {
        AudioDecodeResult kept = VorbisReader::KeepEncoded(bytes);
        // A failed check is returned as it is, without trying a full decode. The limit is
        // exclusive: at the default, a sound of exactly 10 seconds is decoded and one of 10.5
        // stays encoded.
        if (!kept.Ok() || kept.samples->Length() > keepEncodedAfterSeconds)
            return kept;
    }
    return Decode(bytes);
}

std::unique_ptr<AudioClip> AudioClipLoader::LoadFile(const std::string& path) {
    std::vector<std::byte> bytes;
    AudioDecodeResult read = ReadFile(path, bytes);
    if (!read.Ok())
        return MakeClip(path, std::move(read));
    return MakeClip(path, Prepare(bytes));
}

std::unique_ptr<AudioClip> AudioClipLoader::LoadMemory(std::span<const std::byte> bytes,
                                                       std::string_view sourcePath) {
    return MakeClip(sourcePath, Prepare(bytes));
}

} // namespace engine
