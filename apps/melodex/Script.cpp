/*
 * Turns the text of an automation script into a list of ScriptCommand values, without playing any
 * of them. Load reads a file and hands its text to Parse, which cuts it into lines; Split makes
 * words of each line, and a Parser picks the command by the first word and fills in its fields.
 * The first mistake ends the whole parse with a ScriptError that carries the script's name and
 * line number, so a script with a bad line yields no commands at all.
 */
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

struct Line {
    // Quotes and escapes are already resolved here, whereas source keeps them as they were
    // written.
    std::vector<std::string> words;
    std::string source; // without the comment, trimmed
};

// The carriage return counts as a blank, so lines that end in CR LF leave no stray character. Text
// of blanks alone gives an empty string.
std::string Trim(std::string_view s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

// Splits a line into words, honouring double quotes and stopping at a comment. Returns false
// (with `error`) for an unterminated quote.
bool Split(std::string_view text, Line& out, std::string& error) {
    std::string word;
    // inWord is kept apart from word being empty, so that a pair of quotes with nothing between
    // them still counts as a word. Quotes may also open inside a word: ab"c d"e is the single word
    // abc de.
    bool inWord = false, quoted = false;
    std::size_t i = 0;
    std::size_t end = text.size();
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Within quotes a backslash escapes only a quote or another backslash; before any
            // other character it is kept as an ordinary one.
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        // Reached only outside quotes, so a # in a quoted label is text. Elsewhere it starts a
        // comment even in the middle of a word: tap#1 gives the word tap, which is pushed after
        // the loop.
        if (c == '#') {
            end = i;
            break;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord)
                out.words.push_back(std::move(word));
            // The move above leaves word in an unspecified state, so it is cleared before it is
            // filled again.
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Parse passes one line at a time, so a quoted text cannot run on into the next line.
    if (quoted) {
        error = "a quote is not closed";
        return false;
    }
    if (inWord)
        out.words.push_back(std::move(word));
    out.source = Trim(text.substr(0, end));
    return true;
}

bool ToNumber(const std::string& word, double& out) {
    if (word.empty())
        return false;
    // strtod sets errno on a range error but does not reset it on success, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up, which refuses "12px". strtod also reads "inf" and "nan", and
    // isfinite turns those away.
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

// Goes through double, so "10.0" and "1e3" are taken as 10 and 1000, while "1.5" and "-1" are
// refused. The upper limit of 1e9 keeps the cast within int.
bool ToWholeNumber(const std::string& word, int& out) {
    double value = 0.0;
    if (!ToNumber(word, value) || value != std::floor(value) || value < 0.0 || value > 1e9)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Fills one command from the words of one line. It holds references to both, so they must outlive
// it, and there must be at least one word, since words_[0] is read as the command's name.
class Parser {
public:
    Parser(std::string name, int line, const Line& words, ScriptCommand& command)
        : name_(std::move(name)), line_(line), words_(words.words), command_(command) {}

    // Throws and never returns, which lets callers use a value right after the test that guards
    // it, as the key command does with its optional.
    [[noreturn]] void Fail(const std::string& message) const {
        throw ScriptError(name_ + ":" + std::to_string(line_) + ": " + message, line_);
    }
    // Counts the words after the command's name. Each command calls it before it reads a word by
    // index, because Number and Frames do not check the index themselves.
    void Arguments(std::size_t least, std::size_t most, const char* form) const {
        const std::size_t n = words_.size() - 1;
        if (n < least || n > most)
            Fail("'" + words_[0] + "' takes " + form + " (" + std::to_string(n) + " given)");
    }
    double Number(std::size_t index, const char* what) const {
        double value = 0.0;
        if (!ToNumber(words_[index], value))
            Fail(std::string(what) + " must be a number, not '" + words_[index] + "'");
        return value;
    }
    int Frames(std::size_t index) const {
        int value = 0;
        if (!ToWholeNumber(words_[index], value))
            Fail("a count of frames must be a whole number, not '" + words_[index] + "'");
        return value;
    }
    // Takes the word itself, not an index, because callers first remove the s from the end.
    double Seconds(const std::string& word) const {
        double value = 0.0;
        if (!ToNumber(word, value) || value < 0.0)
            Fail("a duration must be a number of seconds, not '" + word + "'");
        return value;
    }

    void ParseCommand() {
        const std::string& name = words_[0];
        using Kind = ScriptCommand::Kind;
        if (name == "tap") {
            Arguments(1, 2, "a point (X Y), the path of a UI element, or a path and a label");
            double x = 0.0;
            // With two arguments the first decides: "tap 100 200" is a point, and tap Panel "Play"
            // is a path with a label. Once the first is a number the second must be one too, so
            // "tap 100 Play" fails on Y instead of being read as a label.
            if (words_.size() == 3 && ToNumber(words_[1], x)) {
                command_.kind = Kind::TapPoint;
                command_.from = {x, Number(2, "Y")};
            } else if (words_.size() == 3) {
                command_.kind = Kind::TapText;
                command_.path = words_[1];
                command_.expected = words_[2];
            } else {
                command_.kind = Kind::TapElement;
                command_.path = words_[1];
            }
        } else if (name == "drag") {
            Arguments(4, 5, "two points (X1 Y1 X2 Y2) and, optionally, a count of frames");
            command_.kind = Kind::Drag;
            command_.from = {Number(1, "X1"), Number(2, "Y1")};
            command_.to = {Number(3, "X2"), Number(4, "Y2")};
            // Six words are the name, four coordinates and the count. Frames accepts 0, hence the
            // separate test below.
            command_.frames = words_.size() == 6 ? Frames(5) : Script::kDefaultDragFrames;
            if (command_.frames < 1)
                Fail("a drag moves over one frame at least");
        } else if (name == "wait") {
            ParseWait();
        } else if (name == "waitfor" || name == "drawn") {
            Arguments(1, 2, "the path of a UI element and, optionally, the longest wait in seconds");
            // Both commands share one form and differ only in kind. Without a third word, seconds
            // keeps the value ScriptCommand starts with.
            command_.kind = name == "drawn" ? Kind::WaitDrawn : Kind::WaitFor;
            command_.path = words_[1];
            if (words_.size() == 3)
                command_.seconds = Seconds(StripSeconds(words_[2]));
        } else if (name == "key") {
            Arguments(1, 1, "the name of a key");
            // Looked up while parsing, so a misspelt key stops the script before its first command
            // is played.
            const auto key = engine::KeyFromName(words_[1]);
            if (!key)
                Fail("no key is called '" + words_[1] +
                     "' (A ... Z, 0 ... 9, Space, Enter, Escape, Tab, "
                     "Backspace, Delete, Left, Right, Up, Down, F1 ... F12)");
            command_.kind = Kind::PressKey;
            command_.key = *key;
        } else if (name == "screenshot") {
            Arguments(1, 1, "the PNG file to write");
            command_.kind = Kind::Screenshot;
            command_.path = words_[1];
        } else if (name == "print") {
            Arguments(1, 1, "the path of a UI element");
            command_.kind = Kind::Print;
            command_.path = words_[1];
        } else if (name == "where") {
            Arguments(1, 1, "the path of a UI element");
            command_.kind = Kind::Where;
            command_.path = words_[1];
        } else if (name == "expect") {
            const char* what = "the path of a UI element and the text it should show (in quotes when it "
                               "has spaces), or the path, 'not' and the text it should not show";
            // Optionally the longest wait last, as for reach: "expect PATH TEXT 60s".
            std::size_t count = words_.size();
            // Four words are needed before "not" counts as the negation, so "expect PATH not"
            // looks for the text not itself.
            const bool negated = count >= 4 && words_[2] == "not";
            double seconds = 0.0;
            // A wait is recognised only in the place after the text: the fourth word, or the fifth
            // when negated. So "expect PATH T 60s" waits 60 seconds for T, while "expect PATH not
            // 60s" takes 60s as the text. The size is compared first, so a line that is too short
            // falls through to Arguments, which reports it.
            if (count == (negated ? 5u : 4u) && words_.back().size() > 1 && words_.back().back() == 's' &&
                ToNumber(words_.back().substr(0, words_.back().size() - 1), seconds)) {
                // The test above lets a negative number through; Seconds refuses it.
                command_.seconds = Seconds(StripSeconds(words_.back()));
                --count;
            } else {
                Arguments(2, 3, what);
            }
            // Catches three arguments that are neither a negation nor end in a wait, such as
            // "expect PATH T 60", where the s is missing.
            if (count == 4 && words_[2] != "not")
                Fail(std::string("'expect' takes ") + what + " (3 given)");
            command_.kind = Kind::Expect;
            command_.path = words_[1];
            // With the wait taken off, count is 3 for the plain form and 4 for the negated one,
            // and the text is the last word counted.
            command_.negated = count == 4;
            command_.expected = words_[count - 1];
        } else if (name == "reach") {
            Arguments(1, 3, "the path of a UI element, optionally a label, and optionally the longest wait (Ns)");
            // count drops by one when the last word is a wait, and what remains tells the kind.
            // "reach PATH 10s" ends at 2, an element without a label; "reach PATH Play 10s" ends
            // at 3, with the label Play. A lone label that looks like a wait is therefore read as
            // one.
            std::size_t count = words_.size();
            if (count > 2 && words_.back().size() > 1 && words_.back().back() == 's' &&
                ToNumber(words_.back().substr(0, words_.back().size() - 1), command_.seconds)) {
                command_.seconds = Seconds(StripSeconds(words_.back()));
                --count;
            } else if (count == 4) {
                Fail("the longest wait is a number of seconds ('10s'), not '" + words_.back() + "'");
            }
            command_.path = words_[1];
            command_.kind = count == 3 ? Kind::ReachText : Kind::Reach;
            if (count == 3)
                command_.expected = words_[2];
        } else if (name == "waitscreen") {
            Arguments(1, 2, "a size (WxH) and, optionally, the longest wait in seconds");
            const std::string& size = words_[1];
            const auto x = size.find('x');
            double w = 0.0, h = 0.0;
            // The search result is tested first, because the substr calls after it rely on a
            // position that was found. "540x960" gives 540 and 960.
            if (x == std::string::npos || !ToNumber(size.substr(0, x), w) || !ToNumber(size.substr(x + 1), h) ||
                w < 1.0 || h < 1.0)
                Fail("a screen size is WIDTHxHEIGHT in pixels, not '" + size + "'");
            command_.kind = Kind::WaitScreen;
            command_.to = {w, h};
            if (words_.size() == 3)
                command_.seconds = Seconds(StripSeconds(words_[2]));
        } else if (name == "checklayout") {
            const char* form = "nothing, or the path of the UI element to check below, and 'except NAME'";
            Arguments(0, 3, form);
            command_.kind = Kind::CheckLayout;
            // next is the first word not yet used. For "checklayout except Foo" it stays at 1 and
            // path is left alone; for "checklayout Canvas except Foo" it moves to 2. In both cases
            // exactly two words must remain, "except" and the name, so a missing name or an extra
            // word fails.
            std::size_t next = 1;
            if (words_.size() > next && words_[next] != "except")
                command_.path = words_[next++];
            if (words_.size() > next) {
                if (words_[next] != "except" || words_.size() != next + 2)
                    Fail(std::string("'checklayout' takes ") + form);
                command_.expected = words_[next + 1];
            }
        } else if (name == "checkcontrast") {
            Arguments(0, 1, "nothing, or the path of the UI element to check below");
            command_.kind = Kind::CheckContrast;
            if (words_.size() == 2)
                command_.path = words_[1];
        } else {
            // Names are compared exactly, so "Tap" is unknown.
            Fail("unknown command '" + name + "'");
        }
    }

private:
    // "2s" and "2" "s" alike; "2 seconds" too.
    static std::string StripSeconds(const std::string& word) {
        // Removes a single s, and only if something is left: "2s" becomes "2", but "s" stays whole
        // and is then refused as a number.
        if (word.size() > 1 && word.back() == 's')
            return word.substr(0, word.size() - 1);
        return word;
    }

    // Splits the amount from its unit, then lets the unit choose the kind. "wait 1.5s" becomes 1.5
    // and s, which waits in seconds; "wait 30" has no unit and counts frames. An attached s is
    // split off only when no separate unit follows, so "wait 2s frames" fails because 2s is not a
    // whole number.
    void ParseWait() {
        using Kind = ScriptCommand::Kind;
        Arguments(1, 2, "a count of frames, or seconds ('wait 1.5s')");
        std::string amount = words_[1];
        std::string unit = words_.size() == 3 ? words_[2] : "";
        if (unit.empty() && amount.size() > 1 && amount.back() == 's') {
            amount.pop_back();
            unit = "s";
        }
        if (unit == "s" || unit == "second" || unit == "seconds") {
            command_.kind = Kind::WaitSeconds;
            command_.seconds = Seconds(amount);
        } else if (unit.empty() || unit == "frame" || unit == "frames") {
            command_.kind = Kind::WaitFrames;
            int frames = 0;
            if (!ToWholeNumber(amount, frames))
                Fail("a count of frames must be a whole number, not '" + amount + "'");
            command_.frames = frames;
        } else {
            Fail("'" + unit + "' is not a unit of waiting (frames or s)");
        }
    }

    std::string name_;
    int line_;
    const std::vector<std::string>& words_;
    ScriptCommand& command_;
};

} // namespace

Script Script::Parse(std::string_view text, std::string name) {
    Script script;
    script.name_ = std::move(name);
    int number = 0;
    std::size_t start = 0;
    // Runs up to and including start == size, so text that ends in a newline gives one last empty
    // line, which is skipped. Without a further newline start becomes size + 1, which ends the
    // loop: in a text of 12 characters it goes to 13.
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::string_view raw =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        // Counts blank lines and comments too, and does so before anything can throw, so that
        // messages give the line as an editor shows it.
        ++number;
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;

        Line line;
        std::string error;
        if (!Split(raw, line, error))
            throw ScriptError(script.name_ + ":" + std::to_string(number) + ": " + error, number);
        // Blank lines and comments stop here, which also gives Parser the first word it needs.
        if (line.words.empty())
            continue;
        ScriptCommand command;
        command.line = number;
        command.source = line.source;
        // The temporary Parser is gone by the end of this statement, so moving command into the
        // list below leaves no reference in use.
        Parser(script.name_, number, line, command).ParseCommand();
        script.commands_.push_back(std::move(command));
    }
    return script;
}

Script Script::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(path + ": cannot read the script: " + std::strerror(errno), 0);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw ScriptError(path + ": cannot read the script", 0);
    // The path serves as the script's name, so later messages start with it. An empty file gives a
    // script without commands.
    return Parse(text.str(), path);
}

// Written by hand beside ParseCommand: a command or form changed there must be changed here as
// well.
const char* Script::Help() {
    return "Scripts (--script FILE), one command a line, '#' starts a comment:\n"
           "  tap X Y                 tap a screen point (pixels from the lower-left corner)\n"
           "  tap PATH                tap the centre of the UI element at PATH (Canvas/Panel/Button),\n"
           "                          once it is shown and takes taps (waits up to 20 s)\n"
           "  tap PATH \"LABEL\"        tap the first control below PATH whose label shows LABEL\n"
           "  drag X1 Y1 X2 Y2 [N]    press, move to the second point over N frames (10), release\n"
           "  wait N | wait Ns        N frames, or N seconds\n"
           "  waitfor PATH [Ns]       until the element at PATH is shown (at most 20 s, or N)\n"
           "  drawn PATH [Ns]         until it is drawn: on a visible canvas, not faded out, no opaque fader over it\n"
           "  key NAME                press and release a key (C, Space, Enter, F1...)\n"
           "  screenshot FILE         save the screen as drawn in the last frame as a PNG\n"
           "  print PATH              print the text of the element at PATH (or of its first label)\n"
           "  where PATH              print where the element is: \"PATH at X,Y size WxH\" (pixels)\n"
           "  expect PATH \"TEXT\" [Ns] wait until the element shows TEXT (at most 20 s, or N); fail otherwise\n"
           "  expect PATH not \"TEXT\" [Ns]  wait until the element shows something else than TEXT\n"
           "  reach PATH [\"LABEL\"] [Ns] wait until a tap would reach the element (or the first control\n"
           "                          below PATH showing LABEL), settled, then print where it is, as where does\n"
           "  waitscreen WxH [Ns]     until the screen (the window) has that size (at most 20 s, or N)\n"
           "  checklayout [PATH] [except NAME]  fail unless every shown control lies on the screen and is\n"
           "                          at least 44 px on its shortest side (but those named NAME, or\n"
           "                          starting so with NAME*), and every shown label's text inside its\n"
           "                          rect; prints what it checked\n"
           "  checkcontrast [PATH]    fail unless every shown label's colour stands at least 4.5:1\n"
           "                          against the pixels drawn around its glyphs (needs a drawn screen)\n";
}
