#include "engine/pictures/PicturesFolder.h"

#include "engine/prefs/DurableFile.h"

#include <cstdlib>

namespace engine {
namespace {

std::optional<std::string> Safe(std::optional<std::string> value) {
    if (value && PicturesFolder::IsSafeFolder(*value))
        return value;
    return std::nullopt;
}

// The double-quoted value of a user-dirs.dirs line: backslash escapes kept as the character they
// escape; nothing when the quotes do not close at the line's end.
std::optional<std::string> Unquote(std::string_view value) {
    if (value.size() < 2 || value.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            out += value[++i];
        } else if (c == '"') {
            // Only blanks or a comment may follow the closing quote.
            const std::string_view rest = value.substr(i + 1);
            const std::size_t more = rest.find_first_not_of(" \t\r");
            if (more != std::string_view::npos && rest[more] != '#')
                return std::nullopt;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

} // namespace

bool PicturesFolder::IsSafeFolder(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathBytes || path.front() != '/' ||
        path.find('\0') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(std::string(path)))
        if (part == "..")
            return false;
    return true;
}

std::optional<std::string> PicturesFolder::FromUserDirs(std::string_view text, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::optional<std::string> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            continue;
        line = line.substr(start);
        if (line.substr(0, kKey.size()) != kKey)
            continue;
        std::optional<std::string> value = Unquote(line.substr(kKey.size()));
        if (!value)
            continue;
        if (value->rfind("$HOME", 0) == 0) {
            const std::string rest = value->substr(5);
            // "$HOME" alone, or "$HOME/", means the folder is switched off: the home is no pictures folder.
            if (home.empty() || (!rest.empty() && rest.front() != '/') || rest.find_first_not_of('/') == std::string::npos)
                continue;
            *value = home + rest;
        }
        if (IsSafeFolder(*value))
            found = std::move(value);
    }
    return found;
}

std::filesystem::path PicturesFolder::Resolve(const Environment& environment, const FileReader& readFile) {
    if (std::optional<std::string> direct = Safe(environment("XDG_PICTURES_DIR")))
        return *direct;
    const std::optional<std::string> home = Safe(environment("HOME"));
    std::optional<std::string> config = Safe(environment("XDG_CONFIG_HOME"));
    if (!config && home)
        config = *home + "/.config";
    if (config)
        if (std::optional<std::string> text = readFile(std::filesystem::path(*config) / "user-dirs.dirs"))
            if (std::optional<std::string> listed = FromUserDirs(*text, home.value_or(std::string())))
                return *listed;
    if (home)
        return std::filesystem::path(*home) / "Pictures";
    return {};
}

std::filesystem::path PicturesFolder::Resolve() {
    const auto environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
    const auto readFile = [](const std::filesystem::path& file) -> std::optional<std::string> {
        // Its size first: a stray large file is never read in. The read itself refuses anything but
        // a regular file without blocking, should the file have changed in between.
        std::error_code failed;
        if (!std::filesystem::is_regular_file(file, failed) ||
            std::filesystem::file_size(file, failed) > kMaxUserDirsBytes || failed)
            return std::nullopt;
        std::string bytes, error;
        if (DurableFile::ReadAll(file.string(), bytes, error) != DurableFile::ReadStatus::Ok ||
            bytes.size() > kMaxUserDirsBytes)
            return std::nullopt;
        return bytes;
    };
    return Resolve(environment, readFile);
}

} // namespace engine
