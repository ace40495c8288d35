// Fuzz target of the sound decoders: each input is read as a clip both ways a clip can hold it
// (decoded at once, and kept encoded for the voices to decode as they play; a WAV file also as
// the sound tool's floats), and a sound kept
// encoded is then played on a mixing headless device, with a seek and a loop, so that decoding
// as it plays is fuzzed as well. WAV and Ogg Vorbis are told apart by their first bytes. Random
// bytes rarely pass an Ogg page's CRC-32, which the reader checks before the Vorbis decoder sees
// anything: an input that starts like Ogg is tried a second time with its pages' checksums made
// right (pages found by their own lengths), so that the decoder itself is fuzzed too.
//
// Bad sound files must only ever be reported: a crash, a leak, a hang or an exception leaving the
// loader is a finding. Run it with `scripts/fuzz SECONDS audio`.
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/VorbisReader.h"
#include "engine/audio/WavReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// The pages that fit, with their checksums made right; false when the input is no Ogg at all.
bool ResealPages(std::vector<uint8_t>& b) {
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0)
        return false;
    std::size_t at = 0;
    while (b.size() - at >= 27 && std::memcmp(b.data() + at, "OggS", 4) == 0) {
        const std::size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments)
            break;
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += b[at + 27 + i];
        if (b.size() - at < size)
            break;
        const uint32_t crc = engine::VorbisReader::PageChecksum(std::as_bytes(std::span(b.data() + at, size)));
        for (int i = 0; i < 4; ++i)
            b[at + 22 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
        at += size;
    }
    return true;
}

void Play(std::span<const std::byte> bytes) {
    engine::AudioClipLoader::Prepare(bytes, 1e9); // decoded whole
    if (engine::WavReader::LooksLikeWav(bytes)) { // and as the sound tool reads it, as floats
        engine::FloatAudio floats;
        std::string error;
        engine::WavReader::DecodeFloat(bytes, floats, error);
    }
    const engine::AudioDecodeResult kept = engine::AudioClipLoader::Prepare(bytes, 0.0);
    if (!kept.Ok() || !kept.samples->IsEncoded())
        return;
    // A low output rate keeps each run short; the decoder still gives every frame it is asked for.
    engine::HeadlessAudioDevice device({.outputRate = 8000, .mix = true, .record = false});
    const double length = kept.samples->Length();
    const engine::AudioVoice voice = device.Start({kept.samples, "fuzz", {}, 1.0f, true, length / 2});
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            device.SetTime(voice, length * 0.9);
        device.Update(0.05);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Play(std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size));
    std::vector<uint8_t> resealed(data, data + size);
    if (ResealPages(resealed))
        Play(std::as_bytes(std::span<const uint8_t>(resealed)));
    return 0;
}
