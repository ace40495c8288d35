#include "engine/audio/VorbisStream.h"

#include "engine/stb/StbVorbis.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kChunkFrames = 2048;
constexpr std::size_t kFirstArenaBytes = 256 * 1024;
constexpr std::size_t kLastArenaBytes = 16 * 1024 * 1024;

int16_t ToSample(float v) {
    if (!(v > -1.0f)) // also NaN
        return v == v ? int16_t{-32767} : int16_t{0};
    if (v >= 1.0f)
        return 32767;
    return static_cast<int16_t>(std::lrint(v * 32767.0f));
}

} // namespace

std::string VorbisStream::DescribeError(int code) {
    switch (code) {
    case VORBIS_outofmem:
        return "needs more memory than is available to decode";
    case VORBIS_feature_not_supported:
        return "uses Vorbis floor type 0, which is not supported";
    case VORBIS_too_many_channels:
        return "has too many channels";
    case VORBIS_unexpected_eof:
        return "is truncated: the Vorbis stream ends early";
    case VORBIS_invalid_setup:
        return "has an invalid Vorbis setup header";
    case VORBIS_invalid_stream:
        return "is not a valid Vorbis stream";
    case VORBIS_invalid_first_page:
        return "does not start with a Vorbis identification header";
    case VORBIS_bad_packet_type:
        return "has a damaged Vorbis header packet";
    case VORBIS_ogg_skeleton_not_supported:
        return "holds an Ogg skeleton stream, which is not supported";
    default:
        return "cannot be decoded as Ogg Vorbis (decoder error " + std::to_string(code) + ")";
    }
}

std::unique_ptr<VorbisStream> VorbisStream::Open(std::span<const std::byte> bytes, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "is too large to decode";
        return nullptr;
    }
    // The decoder works in an arena of ours, not on the heap: stb_vorbis leaks some of its setup
    // allocations when a damaged setup header makes it give up, and the arena also bounds what a
    // hostile header can make it take. Files made by libvorbis need about 180 KB.
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    int code = 0;
    for (std::size_t size = kFirstArenaBytes;; size *= 2) {
        stream->arena_.reset(new char[size]);
        stb_vorbis_alloc arena{stream->arena_.get(), static_cast<int>(size)};
        stream->decoder_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &code, &arena);
        if (stream->decoder_ || code != VORBIS_outofmem || size >= kLastArenaBytes)
            break;
    }
    if (!stream->decoder_) {
        error = DescribeError(code);
        return nullptr;
    }
    stb_vorbis* decoder = stream->decoder_;
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    if (info.channels != 1 && info.channels != 2) {
        error = "has " + std::to_string(info.channels) + " channels; only mono and stereo are supported";
        return nullptr;
    }
    if (info.sample_rate == 0 || info.sample_rate > 768000u) {
        error = "has an invalid sample rate of " + std::to_string(info.sample_rate) + " Hz";
        return nullptr;
    }
    stream->channels_ = info.channels;
    stream->sampleRate_ = static_cast<int>(info.sample_rate);
    stream->chunk_.resize(kChunkFrames * static_cast<std::size_t>(info.channels));
    return stream;
}

VorbisStream::~VorbisStream() {
    if (decoder_)
        stb_vorbis_close(decoder_);
}

// Decoded as float and converted here: stb_vorbis's own 16-bit conversion overflows on the wild
// values a damaged (but checksum-valid) stream can produce.
std::size_t VorbisStream::Read(int16_t* out, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames) {
        const int want = static_cast<int>(std::min(frames - done, kChunkFrames));
        const int got = stb_vorbis_get_samples_float_interleaved(decoder_, channels_, chunk_.data(),
                                                                 want * channels_);
        if (got <= 0) {
            const int code = stb_vorbis_get_error(decoder_); // read once: the call clears it
            if (code != VORBIS__no_error && code != VORBIS_need_more_data)
                error_ = DescribeError(code);
            break;
        }
        const std::size_t count = static_cast<std::size_t>(got) * static_cast<std::size_t>(channels_);
        int16_t* to = out + done * static_cast<std::size_t>(channels_);
        for (std::size_t i = 0; i < count; ++i)
            to[i] = ToSample(chunk_[i]);
        done += static_cast<std::size_t>(got);
    }
    position_ += done;
    return done;
}

// Not stb_vorbis's own seek: it finds its place by the pages' sample positions and asserts on
// what it finds there, which a damaged (checksum-valid) file can make false. Back to the start is
// safe, and from there the stream decodes its way forward, dropping what it decodes.
bool VorbisStream::Seek(uint64_t frame) {
    if (frame < position_) {
        if (!stb_vorbis_seek_start(decoder_)) {
            stb_vorbis_get_error(decoder_); // cleared: a failed seek is answered by the return value
            return false;
        }
        position_ = 0;
    }
    while (position_ < frame) {
        const auto want = static_cast<int>(std::min<uint64_t>(frame - position_, kChunkFrames));
        const int got =
            stb_vorbis_get_samples_float_interleaved(decoder_, channels_, chunk_.data(), want * channels_);
        if (got <= 0) {
            stb_vorbis_get_error(decoder_);
            return false; // the data ends before that frame
        }
        position_ += static_cast<uint64_t>(got);
    }
    return true;
}

} // namespace engine
