/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream in memory. Encode checks the
 * arguments, sets up libvorbis in a Session, writes the three header packets, then feeds the
 * samples in blocks. After each block Session::Drain moves the data on from analysis through
 * bitrate management and packets to pages, which Append adds to the output bytes. The Session
 * releases the C state on return and on a throw alike.
 */
#include "tools/sound_render/OggVorbisEncoder.h"

#include "engine/core/Errors.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <string>

namespace tools {
namespace {
constexpr int SerialNumber = 0x4D656C6F;
constexpr int BlockFrames = 1024;

// Owns the encoder's C state for the length of one encoding.
class Session {
public:
    Session() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Clears in the reverse order of setup, because the block refers to the dsp state and the dsp
    // state to the info. The flags skip whatever was not yet set up when Encode threw.
    ~Session() {
        if (streamReady)
            ogg_stream_clear(&stream);
        if (blockReady)
            vorbis_block_clear(&block);
        if (dspReady)
            vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The C structs hold pointers to memory they own, so a copy would free it twice.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Append(const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    // Moves every finished packet into pages.
    void Drain() {
        // One call to vorbis_analysis_wrote may complete several blocks or none, hence the loop.
        // Samples not yet forming a block stay in the dsp state for a later call.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // The null packet leaves the output to the bitrate management calls below, which hand
            // out the finished packets.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                // ogg_stream_pageout gives a page once enough data has gathered, so a partly
                // filled one may remain in the stream; Encode flushes it at the end.
                while (ogg_stream_pageout(&stream, &page) != 0)
                    Append(page);
            }
        }
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool dspReady = false, blockReady = false, streamReady = false;
    std::vector<std::uint8_t> out;
};
} // namespace

std::vector<std::uint8_t> OggVorbisEncoder::Encode(const engine::FloatAudio& clip, double quality) {
    if (clip.channels < 1 || clip.channels > 2)
        throw engine::ArgumentError("Vorbis encoding takes 1 or 2 channels, not " +
                                    std::to_string(clip.channels));
    if (quality < -0.1 || quality > 1.0)
        throw engine::ArgumentError("Vorbis quality " + std::to_string(quality) + " is outside -0.1..1");

    Session s;
    if (vorbis_encode_init_vbr(&s.info, clip.channels, clip.sampleRate, static_cast<float>(quality)) != 0)
        throw engine::ArgumentError("the Vorbis encoder does not take " + std::to_string(clip.channels) +
                                    " channels at " + std::to_string(clip.sampleRate) + " Hz");
    if (vorbis_analysis_init(&s.dsp, &s.info) != 0)
        throw engine::InvalidOperationError("the Vorbis encoder could not start");
    // Set after the check, so that a failed start does not make the destructor clear the dsp
    // state.
    s.dspReady = true;
    vorbis_block_init(&s.dsp, &s.block);
    s.blockReady = true;
    ogg_stream_init(&s.stream, SerialNumber);
    s.streamReady = true;

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&s.dsp, &s.comment, &header, &commentHeader, &codeHeader);
    // Vorbis requires these three packets first and in this order: identification, comment,
    // codebooks.
    ogg_stream_packetin(&s.stream, &header);
    ogg_stream_packetin(&s.stream, &commentHeader);
    ogg_stream_packetin(&s.stream, &codeHeader);
    ogg_page page;
    // The headers end a page of their own, so that audio starts on a fresh page.
    while (ogg_stream_flush(&s.stream, &page) != 0)
        s.Append(page);

    const std::size_t frames = clip.Frames();
    const auto width = static_cast<std::size_t>(clip.channels);
    for (std::size_t start = 0; start < frames; start += BlockFrames) {
        // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
        const std::size_t count = std::min<std::size_t>(BlockFrames, frames - start);
        float** buffer = vorbis_analysis_buffer(&s.dsp, static_cast<int>(count));
        for (std::size_t f = 0; f < count; ++f)
            for (std::size_t c = 0; c < width; ++c)
                buffer[c][f] = clip.samples[(start + f) * width + c];
        vorbis_analysis_wrote(&s.dsp, static_cast<int>(count));
        s.Drain();
    }
    // A count of zero tells libvorbis that no more input follows, which lets it release the
    // samples it still holds and mark the last packet. The Drain after it collects them.
    vorbis_analysis_wrote(&s.dsp, 0); // end of stream
    s.Drain();
    while (ogg_stream_flush(&s.stream, &page) != 0)
        s.Append(page);
    // A member is not moved implicitly on return, so without std::move the whole output would be
    // copied.
    return std::move(s.out);
}

} // namespace tools
