#pragma once
// Where the desktop preference file lives: the path the player gave (a --prefs FILE option), or
// else "melodex/preferences.dat" in the user's data folder as XDG defines it.
//
//   std::filesystem::path file = engine::PreferenceLocation::Resolve(commandLinePrefs);
//   if (file.empty()) ...   // no HOME and no XDG_DATA_HOME: run with a MemoryPreferenceStore
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceLocation {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr std::string_view kFolderName = "melodex";
    static constexpr std::string_view kFileName = "preferences.dat";

    // explicitPath when it is not empty; else $XDG_DATA_HOME/melodex/preferences.dat when that
    // variable holds an absolute path (XDG says to ignore relative ones); else
    // $HOME/.local/share/melodex/preferences.dat; empty when neither variable helps.
    static std::filesystem::path Resolve(std::string_view explicitPath = {});
    static std::filesystem::path Resolve(std::string_view explicitPath, const Environment& environment);
};

} // namespace engine
