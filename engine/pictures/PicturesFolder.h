#pragma once
// The player's pictures folder, as the XDG user directories define it:
//   1. XDG_PICTURES_DIR in the environment;
//   2. else its line in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when that is unset),
//      XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path in double quotes;
//   3. else $HOME/Pictures.
// A value is taken only when it is an absolute path with no ".." in it (and no NUL, at most 4096
// bytes); anything else is passed over for the next choice. The file is read only when it is a
// regular file of at most 64 KiB, without blocking; a line that cannot be read is passed over.
//
//   std::filesystem::path folder = engine::PicturesFolder::Resolve();   // empty: none known
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PicturesFolder {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    // The whole file, or nothing when it is missing, not a regular file, too large or unreadable.
    using FileReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

    static constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;
    static constexpr std::size_t kMaxPathBytes = 4096;

    static std::filesystem::path Resolve(); // the process's environment and files
    static std::filesystem::path Resolve(const Environment& environment, const FileReader& readFile);

    // An absolute path, no ".." component, no NUL, not longer than kMaxPathBytes.
    static bool IsSafeFolder(std::string_view path);
    // The XDG_PICTURES_DIR line's value of a user-dirs.dirs text, $HOME expanded; nothing when the
    // text has no usable line (the last one wins, as the shell reads it).
    static std::optional<std::string> FromUserDirs(std::string_view text, const std::string& home);
};

} // namespace engine
