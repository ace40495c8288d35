#pragma once
// The real program run from a test, as a player runs it: in a folder of the test's own, headless
// or in a window, to the end (ProgramRun) or beside the test while a tool plays its window
// (LiveProgram); and what tests read back from it: "PATH at X,Y size WxH" lines, screenshots.
#include "engine/assets/TextureData.h"

#include <glm/vec2.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace programtest {

namespace fs = std::filesystem;

inline std::string SourceDir() {
    const char* source = std::getenv("MELODEX_SOURCE_DIR");
    return source ? source : MELODEX_SOURCE_DIR_FALLBACK;
}
inline std::string Fixture(const std::string& name) {
    return SourceDir() + "/tests/desktop/fixtures/" + name;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Result {
    int status = -1;
    std::string out, err;
};

// A folder of the test's own, the program's working directory.
struct ProgramRun {
    fs::path folder;

    ProgramRun() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("melodex-program-" + std::string(test->test_suite_name()) +
                                              "-" + test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ProgramRun() {
        if (!::testing::Test::HasFailure())
            fs::remove_all(folder);
        else
            std::printf("the run's files are kept in %s\n", folder.c_str());
    }

    Result Run(const std::string& arguments, const std::string& environment = "") {
        const std::string command = "cd '" + folder.string() + "' && " + environment +
                                    " ALSOFT_DRIVERS=null '" + MELODEX_PROGRAM + "' " + arguments +
                                    " > out.txt 2> err.txt";
        Result r;
        const int status = std::system(command.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(folder / "out.txt");
        r.err = ReadFile(folder / "err.txt");
        return r;
    }

    // A shell command of its own in the folder; its exit status.
    int Shell(const std::string& command) {
        const int status = std::system(("cd '" + folder.string() + "' && { " + command + "; }").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::shared_ptr<engine::TextureData> Png(const std::string& name) const {
        const std::string bytes = ReadFile(folder / name);
        return engine::TextureData::DecodePng(engine::Bytes(bytes.begin(), bytes.end()), name);
    }
};

// "PATH at X,Y size WxH" lines of `where`, by path.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};
inline std::map<std::string, ScreenRect> Places(const std::string& out) {
    std::map<std::string, ScreenRect> places;
    const std::regex line(R"(^(\S+) at (-?\d+),(-?\d+) size (\d+)x(\d+)$)");
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            places[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    return places;
}

struct Rgb {
    int r, g, b;
};
// The pixel `dx`, `dy` pixels in from the upper-left corner of a screen rect (lower-left origin).
inline Rgb Inside(const engine::TextureData& image, const ScreenRect& rect, int dx, int dy) {
    const int x = rect.x + dx;
    const int yFromTop = image.height - (rect.y + rect.height) + dy;
    const uint32_t p = image.PixelAt(x, yFromTop);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}
inline bool IsGreen(Rgb c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}
inline bool IsDark(Rgb c) {
    return c.r + c.g + c.b < 200;
}
// Whether the middle half of the rect holds a dark pixel (a letter drawn on a light box).
inline bool HasDarkMiddle(const engine::TextureData& image, const ScreenRect& rect) {
    for (int dy = rect.height / 4; dy < rect.height * 3 / 4; ++dy)
        for (int dx = rect.width / 4; dx < rect.width * 3 / 4; ++dx)
            if (IsDark(Inside(image, rect, dx, dy)))
                return true;
    return false;
}


// Where a place line puts the centre of its rect in window coordinates (origin at the upper left).
inline glm::ivec2 WindowPoint(const ScreenRect& r, int windowHeight, float across = 0.5f) {
    return {r.x + static_cast<int>(static_cast<float>(r.width) * across), windowHeight - (r.y + r.height / 2)};
}
inline std::optional<std::pair<std::string, ScreenRect>> PlaceLine(const std::string& line) {
    const std::regex re(R"(^(\S+) at (-?\d+),(-?\d+) size (\d+)x(\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, re))
        return std::nullopt;
    return std::make_pair(m[1].str(), ScreenRect{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])});
}

// The program running beside the test in its folder, its output read line by line as it comes.
// Every wait is bounded in real time; whatever is still running when it goes is stopped.
class LiveProgram {
public:
    LiveProgram(const fs::path& folder, const std::string& arguments) : folder_(folder) {
        const std::string command = "cd '" + folder.string() + "' && exec env ALSOFT_DRIVERS=null '" +
                                    MELODEX_PROGRAM + "' " + arguments + " > out.txt 2> err.txt";
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        if (posix_spawnp(&pid_, "sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
    }
    ~LiveProgram() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            Wait(10.0);
        }
    }
    LiveProgram(const LiveProgram&) = delete;
    LiveProgram& operator=(const LiveProgram&) = delete;

    bool Started() const { return pid_ > 0; }
    bool IsRunning() { return !HasExited(); }

    // The next whole line it printed, waiting up to `seconds`; nothing once it has ended and said
    // everything, or when the time is up.
    std::optional<std::string> NextLine(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            const std::string text = ReadFile(folder_ / "out.txt");
            const std::size_t newline = text.find('\n', read_);
            if (newline != std::string::npos) {
                std::string line = text.substr(read_, newline - read_);
                read_ = newline + 1;
                return line;
            }
            if (exited_ || HasExited() || std::chrono::steady_clock::now() > until)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // polling the file, not waiting out time
        }
    }
    // Its exit status once it has ended, waiting up to `seconds` (then it is stopped: -1).
    int Wait(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!HasExited()) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                int ignored = 0;
                ::waitpid(pid_, &ignored, 0);
                exited_ = true;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }
    std::string Errors() const { return ReadFile(folder_ / "err.txt"); }
    std::string Output() const { return ReadFile(folder_ / "out.txt"); }

private:
    bool HasExited() {
        if (exited_)
            return true;
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = pid_ > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return exited_;
    }

    fs::path folder_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    std::size_t read_ = 0;
};

// The tool that plays a window under X as a player would: the real mouse and the real keyboard.
struct XTool {
    std::string window; // the game's window id, once found

    static bool Available() { return std::system("command -v xdotool > /dev/null 2>&1") == 0; }
    static int Run(const std::string& command) {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits (up to `seconds` of real time, while the game runs) for its window to be there and
    // shown, and gives it the keyboard's focus.
    bool FindWindow(LiveProgram& game, double seconds = 60.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (game.IsRunning() && std::chrono::steady_clock::now() < until) {
            if (window.empty())
                if (FILE* p = ::popen("xdotool search --onlyvisible --name '^Melodex$' 2>/dev/null | head -1", "r")) {
                    char buffer[64] = {};
                    if (std::fgets(buffer, sizeof buffer, p))
                        window = std::string(buffer, std::strcspn(buffer, "\r\n"));
                    ::pclose(p);
                }
            // A window that is not mapped yet cannot take the focus: asked again until it can.
            if (!window.empty() && Run("xdotool windowfocus --sync " + window + " > /dev/null 2>&1") == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100)); // polling for the window
        }
        return false;
    }
    bool Click(glm::ivec2 at) const {
        return Run("xdotool mousemove --window " + window + " " + std::to_string(at.x) + " " + std::to_string(at.y) +
                   " click 1 > /dev/null 2>&1") == 0;
    }
    bool Keys(const std::string& names) const { return Run("xdotool key --delay 80 " + names + " > /dev/null 2>&1") == 0; }
    bool Resize(glm::ivec2 size) const {
        return Run("xdotool windowsize --sync " + window + " " + std::to_string(size.x) + " " + std::to_string(size.y) +
                   " > /dev/null 2>&1") == 0;
    }
};

} // namespace programtest
