// melodex-screen-build: makes the screens' scene files from their recipes, and says which
// components write and read each variable and event.
//
//   melodex-screen-build RECIPES_FOLDER CONTENT_FOLDER        every recipe's scene into CONTENT_FOLDER
//   melodex-screen-build --wiring CONTENT_FOLDER              the wiring table of its scenes (Markdown)
//   melodex-screen-build --wiring CONTENT_FOLDER --readme README.md
//                                                             fails unless the README holds that table
//   melodex-screen-build --wiring CONTENT_FOLDER --readme README.md --update
//                                                             puts the table into the README
//
// A recipe RECIPES_FOLDER/<name>.json writes the scene it names ("scene": "scenes/<name>.scene.json",
// see ScreenRecipe.h); a file whose text is already that is left alone. Exits 1 when a recipe or a
// scene cannot be read or made (the message names the file and what is wrong), 2 on wrong usage.
#include "tools/screen_build/SceneJsonWriter.h"
#include "tools/screen_build/ScreenRecipe.h"
#include "tools/screen_build/WiringTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 8u << 20; // a recipe, a scene or the README

int Usage() {
    std::fprintf(stderr, "usage: melodex-screen-build RECIPES_FOLDER CONTENT_FOLDER\n"
                         "       melodex-screen-build --wiring CONTENT_FOLDER [--readme README.md [--update]]\n");
    return 2;
}

// The file's text, or false with why: only a regular file of a bounded size is read.
bool ReadText(const fs::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        error = ec ? "cannot be sized" : "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

std::vector<fs::path> JsonFiles(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

int Fail(const fs::path& file, const std::string& what) {
    std::fprintf(stderr, "melodex-screen-build: %s: %s\n", file.string().c_str(), what.c_str());
    return 1;
}

int Build(const fs::path& recipes, const fs::path& content) {
    const std::vector<fs::path> files = JsonFiles(recipes, ".json");
    if (files.empty())
        return Fail(recipes, "no recipes (*.json) there");
    for (const fs::path& file : files) {
        std::string text, error;
        if (!ReadText(file, text, error))
            return Fail(file, error);
        try {
            const auto recipe = nlohmann::ordered_json::parse(text);
            const std::string out = tools::SceneJsonWriter::Write(tools::ScreenRecipe::Make(recipe));
            const fs::path target = content / tools::ScreenRecipe::ScenePath(recipe);
            std::string old;
            if (ReadText(target, old, error) && old == out)
                continue;
            fs::create_directories(target.parent_path());
            std::ofstream(target, std::ios::binary) << out;
        } catch (const std::exception& e) {
            return Fail(file, e.what());
        }
    }
    return 0;
}

int Wiring(const fs::path& content, const std::string& readme, bool update) {
    tools::WiringTable table;
    for (const fs::path& file : JsonFiles(content / "scenes", ".scene.json")) {
        std::string text, error;
        if (!ReadText(file, text, error))
            return Fail(file, error);
        try {
            table.AddScene("scenes/" + file.filename().string(), nlohmann::ordered_json::parse(text));
        } catch (const std::exception& e) {
            return Fail(file, e.what());
        }
    }
    const std::string markdown = table.Markdown();
    if (readme.empty()) {
        std::fputs(markdown.c_str(), stdout);
        return 0;
    }
    std::string text, error;
    if (!ReadText(readme, text, error))
        return Fail(readme, error);
    const std::string begin = "<!-- wiring table: begin -->\n", end = "<!-- wiring table: end -->";
    const auto from = text.find(begin), to = text.find(end);
    if (from == std::string::npos || to == std::string::npos || to < from)
        return Fail(readme, "no wiring table between \"" + begin.substr(0, begin.size() - 1) + "\" and \"" + end + "\"");
    if (text.compare(from + begin.size(), to - from - begin.size(), markdown) == 0)
        return 0;
    if (!update)
        return Fail(readme, "the wiring table is not the scenes' own: run `cmake --build --preset test --target "
                            "melodex_screens_update` (or put in what `melodex-screen-build --wiring content` prints)");
    text.replace(from + begin.size(), to - from - begin.size(), markdown);
    std::ofstream out(readme, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        return Fail(readme, "cannot be written");
    std::printf("melodex-screen-build: the wiring table in %s is the scenes' own now\n", readme.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--wiring") {
        if (args.size() == 2)
            return Wiring(args[1], "", false);
        if ((args.size() == 4 || (args.size() == 5 && args[4] == "--update")) && args[2] == "--readme")
            return Wiring(args[1], args[3], args.size() == 5);
        return Usage();
    }
    if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0)
        return Usage();
    return Build(args[0], args[1]);
}
