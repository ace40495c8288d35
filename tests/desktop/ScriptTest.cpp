// Reading scripts: every command's forms, and every kind of mistake stopped before anything runs,
// with the script's name and the line in the message.
#include "Script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Kind = ScriptCommand::Kind;

// Parses a line that should hold exactly one command and returns a copy, since the script itself
// is gone when the function ends. The count is checked with EXPECT because gtest's ASSERT macros
// return without a value and cannot be used here. An empty command stands in when nothing was
// parsed, so the caller's checks fail instead of reading past the end.
ScriptCommand One(const std::string& line) {
    const Script script = Script::Parse(line, "t.txt");
    EXPECT_EQ(script.GetCommands().size(), 1u) << line;
    return script.GetCommands().empty() ? ScriptCommand{} : script.GetCommands()[0];
}

// Gives the message of the mistake in a text. A text that parses gives "(no error)", which matches
// no expected message, so a mistake that slips through shows up as a plain mismatch. Exceptions of
// other types are not caught and fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        Script::Parse(text, "demo.txt");
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

// Each row gives the line and the fields it should fill, with zeros and empty strings where the
// command has no such argument. Some fields serve several commands: path also holds the PNG file
// of a screenshot, and to holds the size for waitscreen. Labels and patterns go into another
// field, which the next test checks.
TEST(Script, ReadsEveryCommandWithItsArguments) {
    struct Case {
        const char* line;
        Kind kind;
        std::string path;
        glm::vec2 from, to;
        int frames;
        double seconds;
    };
    // Two arguments after tap can mean a point or a path and a label: "120 340.5" gives a point,
    // "Canvas/Letters B" a label below a path. A time left out stays 0.0 in the command, so the
    // parser puts in no default of its own for it.
    const Case cases[] = {
        {"tap 120 340.5", Kind::TapPoint, "", {120.0f, 340.5f}, {}, 0, 0.0},
        {"tap Canvas/LetterPanel/Button07", Kind::TapElement, "Canvas/LetterPanel/Button07", {}, {}, 0, 0.0},
        {"tap \"Canvas/Next Button\"", Kind::TapElement, "Canvas/Next Button", {}, {}, 0, 0.0},
        {"drag 10 20 30 40", Kind::Drag, "", {10.0f, 20.0f}, {30.0f, 40.0f}, Script::kDefaultDragFrames, 0.0},
        {"drag 10 20 30 40 3", Kind::Drag, "", {10.0f, 20.0f}, {30.0f, 40.0f}, 3, 0.0},
        {"wait 12", Kind::WaitFrames, "", {}, {}, 12, 0.0},
        {"wait 12 frames", Kind::WaitFrames, "", {}, {}, 12, 0.0},
        {"wait 1.5s", Kind::WaitSeconds, "", {}, {}, 0, 1.5},
        {"wait 2 seconds", Kind::WaitSeconds, "", {}, {}, 0, 2.0},
        {"waitfor Canvas/Panel", Kind::WaitFor, "Canvas/Panel", {}, {}, 0, 0.0},
        {"waitfor Canvas/Panel 20s", Kind::WaitFor, "Canvas/Panel", {}, {}, 0, 20.0},
        {"drawn Canvas/Panel 5s", Kind::WaitDrawn, "Canvas/Panel", {}, {}, 0, 5.0},
        {"screenshot shots/quiz.png", Kind::Screenshot, "shots/quiz.png", {}, {}, 0, 0.0},
        {"print Canvas/Title", Kind::Print, "Canvas/Title", {}, {}, 0, 0.0},
        {"where Canvas/Title", Kind::Where, "Canvas/Title", {}, {}, 0, 0.0},
        {"tap Canvas/Letters B", Kind::TapText, "Canvas/Letters", {}, {}, 0, 0.0},
        {"reach Canvas/Ok", Kind::Reach, "Canvas/Ok", {}, {}, 0, 0.0},
        {"reach Canvas/Ok 20s", Kind::Reach, "Canvas/Ok", {}, {}, 0, 20.0},
        {"reach Canvas/Letters B", Kind::ReachText, "Canvas/Letters", {}, {}, 0, 0.0},
        {"reach Canvas/Letters B 3s", Kind::ReachText, "Canvas/Letters", {}, {}, 0, 3.0},
        {"checklayout", Kind::CheckLayout, "", {}, {}, 0, 0.0},
        {"checklayout Menus/Quiz", Kind::CheckLayout, "Menus/Quiz", {}, {}, 0, 0.0},
        {"checklayout except Box*", Kind::CheckLayout, "", {}, {}, 0, 0.0},
        {"checklayout Menus/Quiz except Box*", Kind::CheckLayout, "Menus/Quiz", {}, {}, 0, 0.0},
        {"checkcontrast", Kind::CheckContrast, "", {}, {}, 0, 0.0},
        {"checkcontrast Menus/Quiz", Kind::CheckContrast, "Menus/Quiz", {}, {}, 0, 0.0},
        {"waitscreen 960x540", Kind::WaitScreen, "", {}, {960.0f, 540.0f}, 0, 0.0},
        {"waitscreen 960x540 4s", Kind::WaitScreen, "", {}, {960.0f, 540.0f}, 0, 4.0},
    };
    for (const Case& c : cases) {
        const ScriptCommand command = One(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.path, c.path) << c.line;
        EXPECT_EQ(command.from, c.from) << c.line;
        EXPECT_EQ(command.to, c.to) << c.line;
        EXPECT_EQ(command.frames, c.frames) << c.line;
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
        EXPECT_EQ(command.line, 1) << c.line;
    }
}

TEST(Script, KeysAndExpectedTextsKeepWhatWasWritten) {
    // The pattern after except is kept in the same field as the text of expect and the label of
    // tap.
    EXPECT_EQ(One("checklayout Menus/Quiz except Box*").expected, "Box*");
    EXPECT_EQ(One("checklayout").expected, "");
    EXPECT_EQ(One("key C").key, engine::Key::C);
    EXPECT_EQ(One("key space").key, engine::Key::Space);
    // Keys are written as they are called on the keyboard, so a digit is enough for Digit7.
    EXPECT_EQ(One("key 7").key, engine::Key::Digit7);
    // The raw string hands the backslashes and quotes to the parser just as a script file would.
    // Inside quotes, \" is a quote and # does not begin a comment.
    const ScriptCommand expect = One(R"(expect Canvas/Title "He said \"FPS: 30\" # not a comment")");
    EXPECT_EQ(expect.kind, Kind::Expect);
    EXPECT_EQ(expect.path, "Canvas/Title");
    EXPECT_EQ(expect.expected, "He said \"FPS: 30\" # not a comment");
    EXPECT_EQ(One("tap Canvas/Letters \"B\"").expected, "B");
    // An empty text in quotes is a real argument. Here it has to be kept apart from a missing one,
    // because "not" followed by "" means waiting for some text to appear.
    const ScriptCommand expectNot = One(R"(expect Canvas/Box not "")");
    EXPECT_EQ(expectNot.kind, Kind::Expect);
    EXPECT_TRUE(expectNot.negated);
    EXPECT_EQ(expectNot.expected, "");
    EXPECT_FALSE(expect.negated);
    EXPECT_EQ(One("reach Canvas/Letters \"B\" 2s").expected, "B");
    const ScriptCommand expectLong = One(R"(expect Canvas/Box "" 90s)"); // the longest wait, as for reach
    EXPECT_EQ(expectLong.expected, "");
    EXPECT_FALSE(expectLong.negated);
    EXPECT_EQ(expectLong.seconds, 90.0);
    // Both arguments look like durations. The place decides: the first one after not is the text,
    // and the last is the longest wait.
    const ScriptCommand expectNotLong = One(R"(expect Canvas/Box not "10s" 5s)");
    EXPECT_TRUE(expectNotLong.negated);
    EXPECT_EQ(expectNotLong.expected, "10s");
    EXPECT_EQ(expectNotLong.seconds, 5.0);
    EXPECT_EQ(One(R"(expect Canvas/Box "10s")").expected, "10s"); // a text alone is the text
}

TEST(Script, SkipsCommentsAndBlankLinesAndCountsLinesFromOne) {
    const Script script = Script::Parse("# a demo\n\n   \ntap 1 2   # first\r\n\twait 3\n# end", "demo.txt");
    ASSERT_EQ(script.GetCommands().size(), 2u);
    EXPECT_EQ(script.GetCommands()[0].line, 4);
    EXPECT_EQ(script.GetCommands()[0].source, "tap 1 2");
    EXPECT_EQ(script.GetCommands()[1].line, 5);
    EXPECT_EQ(script.GetName(), "demo.txt");
}

// The rows cover wrong counts of arguments, values of the wrong kind and unknown words. "tap 1 y"
// is taken as a point because its first argument is a number, so the complaint is about Y and no
// label is looked for. "wait 1.5" is refused and not rounded, since without a unit it counts
// frames.
TEST(Script, MistakesNameTheScriptTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"tapp 1 2", "demo.txt:1: unknown command 'tapp'"},
        {"wait 1\nclick Canvas/Ok", "demo.txt:2: unknown command 'click'"},
        {"tap",
         "demo.txt:1: 'tap' takes a point (X Y), the path of a UI element, or a path and a label (0 given)"},
        {"tap 1 2 3",
         "demo.txt:1: 'tap' takes a point (X Y), the path of a UI element, or a path and a label (3 given)"},
        {"tap 1 y", "demo.txt:1: Y must be a number, not 'y'"},
        {"\n\ndrag 1 2 3",
         "demo.txt:3: 'drag' takes two points (X1 Y1 X2 Y2) and, optionally, a count of frames (3 given)"},
        {"drag 1 2 3 4 0", "demo.txt:1: a drag moves over one frame at least"},
        {"wait", "demo.txt:1: 'wait' takes a count of frames, or seconds ('wait 1.5s') (0 given)"},
        {"wait 1.5", "demo.txt:1: a count of frames must be a whole number, not '1.5'"},
        {"wait -2s", "demo.txt:1: a duration must be a number of seconds, not '-2'"},
        {"wait 3 hours", "demo.txt:1: 'hours' is not a unit of waiting (frames or s)"},
        {"key Q1", "demo.txt:1: no key is called 'Q1'"},
        {"print \"Canvas/Title", "demo.txt:1: a quote is not closed"},
        {"expect Canvas/Title FPS: 30", "demo.txt:1: 'expect' takes the path of a UI element and the text"},
        {"screenshot", "demo.txt:1: 'screenshot' takes the PNG file to write (0 given)"},
        {"reach", "demo.txt:1: 'reach' takes the path of a UI element, optionally a label"},
        {"reach Canvas/Letters B later", "demo.txt:1: the longest wait is a number of seconds ('10s'), not 'later'"},
        {"waitscreen big", "demo.txt:1: a screen size is WIDTHxHEIGHT in pixels, not 'big'"},
        {"checklayout A B", "demo.txt:1: 'checklayout' takes nothing, or the path of the UI element"},
        {"checklayout A except", "demo.txt:1: 'checklayout' takes nothing, or the path of the UI element"},
        {"checklayout except A B", "demo.txt:1: 'checklayout' takes nothing, or the path of the UI element"},
        {"checkcontrast A B", "demo.txt:1: 'checkcontrast' takes nothing, or the path of the UI element"},
    };
    // rfind with position 0 finds the message only at the very start, so a row may give just the
    // beginning and the rest of the wording can change freely. On a mismatch the whole message is
    // printed.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text).rfind(c.message, 0), 0u) << c.text << "\n  gave: " << ErrorOf(c.text);
}

TEST(Script, TheLineOfAMistakeIsReadable) {
    try {
        Script::Parse("wait 1\n\nnope", "demo.txt");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        // The exception also carries the line as a number, so a caller need not read it out of the
        // text. The blank second line counts, which makes it 3.
        EXPECT_EQ(e.GetLine(), 3);
    }
}

TEST(Script, LoadsAFileAndNamesOneThatCannotBeRead) {
    const auto path = std::filesystem::temp_directory_path() / "melodex-script-test.txt";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Load opens it.
    std::ofstream(path) << "wait 2\nbogus\n";
    try {
        Script::Load(path.string());
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        // A loaded script is named by the path it was loaded from, so its mistakes are reported in
        // the same form as those of a parsed text.
        EXPECT_EQ(std::string(e.what()), path.string() + ":2: unknown command 'bogus'");
    }
    // Removing the file also sets up the second half, which loads the same path again to get the
    // error for a file that cannot be read.
    std::filesystem::remove(path);
    try {
        Script::Load(path.string());
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        // No line was read, so the message goes from the path straight to the reason, without a
        // line number.
        EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": cannot read the script", 0), 0u) << e.what();
    }
}

} // namespace
