#pragma once

namespace engine {

// The steps of one frame, in the order they run.
enum class FramePhase {
    Input,      // input is sampled
    Start,      // first-frame hooks of components enabled since the last frame
    Update,     // every-frame hooks
    Routines,   // resumed routines and task continuations
    Tweens,     // tweens advance
    Layout,     // layout passes of dirty containers
    Render,     // drawing
    EndOfFrame, // end-of-frame routines
    Count
};

} // namespace engine
