#pragma once

namespace engine {

// Whether the game is running, as opposed to data being handled by tools (authoring, conversion).
// A World sets it while it lives.
class PlayState {
public:
    static bool IsPlaying();
    static void SetPlaying(bool playing);
};

} // namespace engine
