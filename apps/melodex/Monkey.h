#pragma once
// Plays random taps, drags and keys on a world from a seed, as a careless player would, to shake
// out crashes and faults: the same seed plays the same commands, so a failure can be played again.
// Like a script (ScriptRunner), it installs its own pointer and keyboard while it lives; the program
// starts it after its script, if it has one, so that a script can open the screen it starts on.
//
//   Monkey monkey(world, 10000, seed);
//   while (!monkey.IsFinished()) { world.RunFrame(); monkey.AfterFrame(); }
//   monkey.ScreensShown();   // {"Groups", "MainMenu", ...}: the menus it saw
//
// A tap is down in one frame and up in the next (when the next command starts), a key is pressed
// and released in one frame, a drag moves over one to three frames. Points fall anywhere on the
// screen; keys are those the game answers (letters, digits, Enter, Escape, Backspace, the arrows,
// Space), but C, whose capture tool writes a file. A screen counts as shown once it was the top of
// the menu stack (the MenuManager on "Menus") after a frame. Does not: judge what it sees (the
// sanitizers and the log do).

#include "InputTakeover.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <random>
#include <set>
#include <string>

namespace engine {
class KeyInput;
class PointerInput;
class World;
} // namespace engine

class Monkey {
public:
    Monkey(engine::World& world, int commands, std::uint64_t seed);
    ~Monkey() = default; // its input takeover gives the world back the inputs it had
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    void AfterFrame(); // the next command, or the next step of a drag

    bool IsFinished() const { return finished_; }
    int CommandsPlayed() const { return played_; }
    const std::set<std::string>& ScreensShown() const { return screens_; } // menus that were on top

private:
    void NoteScreens();

    engine::World& world_;
    int commands_;
    int played_ = 0;
    bool finished_ = false;
    std::mt19937_64 random_;
    InputTakeover input_;
    bool down_ = false;  // the finger is on the screen
    glm::vec2 at_{0.0f}; // where it is
    glm::vec2 dragTo_{0.0f};
    int dragSteps_ = 0, dragStep_ = 0;
    std::set<std::string> screens_;
};
