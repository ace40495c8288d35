/*
 * Holds one process-wide play flag, false until SetPlaying changes it.
 */
#include "engine/core/PlayState.h"

namespace engine {
namespace {
bool g_playing = false;
}
bool PlayState::IsPlaying() { return g_playing; }
void PlayState::SetPlaying(bool playing) { g_playing = playing; }
} // namespace engine
