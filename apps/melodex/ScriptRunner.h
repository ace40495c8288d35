#pragma once
// Plays a Script on a world, as a player would: its own pointer and keyboard take the place of the
// device's (they are installed in the world's UI event system and keyboard while it lives), taps
// go through the UI event system's hit test, and screenshots read the screen as drawn.
//
//   ScriptRunner runner(world, Script::Load("demo.txt"), std::cout);
//   while (!runner.IsFinished()) {
//       world.RunFrame();         // input, update, ..., render
//       runner.AfterFrame();      // what the script does next, before the frame is shown
//   }
//   if (runner.HasFailed()) std::cerr << runner.GetError() << "\n";
//
// Each command starts once the one before it is done, after a frame: a tap takes two frames
// (down, then up), a key two, a drag its frames plus two, waits what they say, and print,
// where, expect-when-already-true, reach-when-already-reachable, checklayout, checkcontrast and
// screenshot none. checkcontrast reads the screen as drawn (TextContrast): on the headless
// device, which draws nothing, every label fails as showing no text.
// Taps of elements, `reach`, `waitfor` and `expect` wait (up to kDefaultTimeout seconds of the
// world's real time, or the command's own) for the element to exist, be shown and, for a tap or a
// reach, take taps at its centre; then the run fails with an error naming the line and the reason.
//
// The runner takes the pointer only when the script taps or drags, and the keyboard only when it
// presses keys: a script that only watches (waitfor, reach, print, expect) leaves the mouse and
// the keys to the player, or to a tool driving the window.
#include "InputTakeover.h"
#include "Script.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Entity;
class KeyInput;
class PointerInput;
class World;
} // namespace engine

class ScriptRunner {
public:
    // seconds: generous, so that a busy machine still passes (a failing script takes that long)
    static constexpr double kDefaultTimeout = 20.0;
    static constexpr int kPointerId = 0;           // the finger it taps with

    // `out` receives what print writes.
    ScriptRunner(engine::World& world, Script script, std::ostream& out);
    ~ScriptRunner(); // gives the world back the inputs it had
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void AfterFrame(); // runs the commands due after the frame that just ended

    bool IsFinished() const { return done_ || failed_; } // every command ran, or one failed
    bool HasFailed() const { return failed_; }
    const std::string& GetError() const { return error_; } // "demo.txt:4: tap ...: why"
    int GetCurrentLine() const;                            // the line of the command running; 0 when finished

    // The element at a path ("Canvas/Panel/Button"): root name first; among the loaded scenes the
    // first match shown in the hierarchy, else the first match. nullptr when there is none.
    static engine::Entity* FindElement(engine::World& world, const std::string& path);
    static std::string PathOf(const engine::Entity& entity); // "Canvas/Panel/Button"

private:
    enum class Progress { Done, Waiting };
    Progress Begin(const ScriptCommand& command);
    Progress Continue(const ScriptCommand& command);
    enum class Reach { Yes, NotYet, Never };
    // Whether a tap at the element's centre reaches it now; `why` says what stands in the way.
    Reach CanTap(engine::Entity& element, glm::vec2& centre, std::string& why);
    Progress TryTap(const ScriptCommand& command); // of an element, or of the control showing a label
    Progress StartTap(glm::vec2 point);
    Progress TryExpect(const ScriptCommand& command);
    Progress TryReach(const ScriptCommand& command);
    // Where a tap for a tap or reach command would land now: Yes with its element and centre;
    // otherwise waitingFor_ says why not.
    Reach FindTarget(const ScriptCommand& command, engine::Entity*& element, glm::vec2& centre);
    void CheckLayout(const ScriptCommand& command);
    void CheckContrast(const ScriptCommand& command);
    // The roots a check looks below: the command's element, or every loaded scene's roots.
    bool CheckedRoots(const ScriptCommand& command, std::vector<engine::Entity*>& roots);
    // A screen fader's image is on, over everything, at this alpha or more (0: at all; 1: opaque,
    // nothing under it is seen).
    bool FaderOver(float atLeastAlpha) const;
    void PrintPlace(const std::string& path, const engine::Entity& element);
    bool TimedOut(const ScriptCommand& command) const;
    void Fail(const ScriptCommand& command, const std::string& why);
    double Now() const;

    engine::World& world_;
    Script script_;
    std::ostream& out_;
    InputTakeover input_;

    std::size_t next_ = 0;   // the command to run next
    bool running_ = false;   // commands_[next_ - 1] has begun and is not done
    int framesLeft_ = 0;     // of a frame-counted command
    int step_ = 0;           // of a drag
    double startedAt_ = 0.0; // real time when the command began
    std::string waitingFor_; // why a waiting command is still waiting
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};
