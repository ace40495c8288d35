#pragma once
// Decodes Ogg Vorbis bytes held in memory a piece at a time (stb_vorbis's pull API), so that a long
// sound can be kept encoded and decoded as it plays: each voice of such a sound has a stream of its
// own. VorbisReader uses the same stream to decode a whole file at once.
//
//   std::string error;
//   auto stream = engine::VorbisStream::Open(sound.encoded, error);   // headers read, nothing decoded
//   std::size_t got = stream->Read(buffer, 4096);   // frames; fewer only at the end of the data
//   stream->Seek(0);                                // back to the start (a loop)
//
// The bytes must outlive the stream. Samples come out as signed 16 bits, interleaved. Checking the
// Ogg pages (checksums, lengths) is VorbisReader's work, done once per file before any stream opens.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine {

class VorbisStream {
public:
    // A stream at the start of the data, or nullptr and the reason (phrased to follow "it").
    static std::unique_ptr<VorbisStream> Open(std::span<const std::byte> bytes, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int GetChannels() const { return channels_; }
    int GetSampleRate() const { return sampleRate_; }

    // Decodes up to `frames` frames into `out` (room for frames × channels values); returns how
    // many it gave: fewer than asked only at the end of the data or after a decoding error (0 then).
    std::size_t Read(int16_t* out, std::size_t frames);
    // To a frame: back to the start if need be, then decoding forward (a long way forward costs
    // the decoding of what lies between); false when the data ends before it.
    bool Seek(uint64_t frame);
    uint64_t GetPosition() const { return position_; } // frames given since the start
    // Why decoding stopped early (damaged data); empty while all is well and at the normal end.
    const std::string& GetError() const { return error_; }

    static std::string DescribeError(int code); // a decoder error code as a sentence after "it"

private:
    VorbisStream() = default;

    std::unique_ptr<char[]> arena_; // all the decoder's memory (declared first: it outlives the decoder)
    stb_vorbis* decoder_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    uint64_t position_ = 0;
    std::vector<float> chunk_; // decoded as floats, converted here (see Read)
    std::string error_;
};

} // namespace engine
