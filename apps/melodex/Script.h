#pragma once
// An automation script: what a player does, one command a line, played by ScriptRunner.
//
//   # the quiz, answered right
//   waitfor Canvas/LetterPanel
//   tap Canvas/LetterPanel/Button07      # the centre of a UI element, hit-tested like a finger
//   tap Canvas/LetterPanel "B"           # the first control below it showing "B" that takes taps
//   tap 270 480                          # a screen point: pixels from the lower-left corner
//   drag 100 400 300 400 12              # press, move there over 12 frames, release
//   wait 30                              # frames; "wait 1.5s" is seconds
//   key C                                # press and release a key
//   screenshot quiz.png                  # the screen as drawn in the last frame, as PNG
//   print Canvas/Title                   # the Text there, or the first Text below it
//   where Canvas/Title                   # "Canvas/Title at 0,900 size 540x60": its screen rect
//   expect Canvas/Title "Brass"          # waits until that text shows; fails otherwise
//   expect Canvas/Box1 not ""            # waits until it shows anything else
//   reach Canvas/LetterPanel "B"         # waits until a tap would reach it, then prints its place
//   checklayout                          # every shown control on the screen, every label in its rect
//   checkcontrast                        # every shown label at least 4.5:1 against what is behind it
//   waitscreen 960x540                   # until the window has been resized to that
//
// Arguments are separated by spaces; "double quotes" keep spaces (\" and \\ inside them), and
// '#' outside quotes starts a comment. Parsing checks every line before anything runs; an error
// names the script and the line ("demo.txt:4: unknown command 'tpa'").
#include "engine/input/Key.h"

#include <glm/vec2.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A script that cannot be read or played; the message names the script and the line.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
    int GetLine() const { return line_; } // 1 for the first line; 0 when no line is to blame
private:
    int line_;
};

struct ScriptCommand {
    enum class Kind {
        TapPoint,
        TapElement,
        TapText,
        Drag,
        WaitFrames,
        WaitSeconds,
        WaitFor,
        WaitDrawn,
        PressKey,
        Screenshot,
        Print,
        Where,
        Expect,
        Reach,
        ReachText,
        CheckLayout,
        CheckContrast,
        WaitScreen
    };

    Kind kind = Kind::WaitFrames;
    int line = 0;       // where it stands in the script, from 1
    std::string source; // the line as written, without its comment
    std::string path; // TapElement, TapText, WaitFor, WaitDrawn, Print, Where, Expect, Reach, CheckLayout, CheckContrast: the element; Screenshot: the file
    std::string expected; // Expect: the text; TapText, ReachText: the label to look for; CheckLayout: the
                          // name of controls left out of the size rule ("Box*": every name that starts so)
    bool negated = false; // Expect: waits for any text but `expected`
    glm::vec2 from{0.0f}; // TapPoint: the point; Drag: where it starts
    glm::vec2 to{0.0f};   // Drag: where it ends; WaitScreen: the screen's size
    int frames = 0;       // WaitFrames: how many; Drag: over how many frames it moves
    double seconds = 0.0; // WaitSeconds: how long; WaitFor, WaitDrawn, Reach, ReachText, WaitScreen: the longest it waits (0: the default)
    engine::Key key = engine::Key::Count; // PressKey
};

class Script {
public:
    static constexpr int kDefaultDragFrames = 10;

    // Throws ScriptError naming `name` and the line of the first mistake.
    static Script Parse(std::string_view text, std::string name);
    // Reads and parses a file; a file that cannot be read is a ScriptError naming it.
    static Script Load(const std::string& path);
    static const char* Help(); // the language, as --help shows it

    const std::string& GetName() const { return name_; }
    const std::vector<ScriptCommand>& GetCommands() const { return commands_; }

private:
    std::string name_;
    std::vector<ScriptCommand> commands_;
};
