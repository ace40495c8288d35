#pragma once
// Shapes rendered audio before it is encoded: channel count, loop folding, tail trimming and
// peak normalising. Each operation returns a new clip or changes the one it is given, as named.
//
//   engine::FloatAudio loop = ClipShaper::FoldLoop(ClipShaper::Remix(rendered, 2), loopFrames);
//   ClipShaper::Normalise(loop, 0.8f);
#include "engine/audio/FloatAudio.h"

#include <cstddef>

namespace tools {

class ClipShaper {
public:
    static constexpr double SilenceDb = -60;         // below the peak by this much counts as silence
    static constexpr double ShortFadeSeconds = 0.01; // fade at the natural end of a sound
    static constexpr double LongFadeSeconds = 0.3;   // fade when a sound is cut while still ringing

    // Mono is the average of the source channels; stereo repeats a mono source on both sides.
    static engine::FloatAudio Remix(const engine::FloatAudio& in, int channels);
    // Exactly `frames` long: whatever lies past the end (release and reverb tails) is added back
    // from the start, so that the clip played in a loop sounds as if the music went on for ever.
    static engine::FloatAudio FoldLoop(const engine::FloatAudio& in, std::size_t frames);
    // Cut after the last frame that is louder than SilenceDb below the peak, but at most at
    // maxSeconds, and fade the end out.
    static engine::FloatAudio TrimTail(const engine::FloatAudio& in, double maxSeconds);

    static float Peak(const engine::FloatAudio& clip);           // the largest absolute sample
    static void Normalise(engine::FloatAudio& clip, float peak); // scales so that Peak(clip) == peak; silence stays
};

} // namespace tools
