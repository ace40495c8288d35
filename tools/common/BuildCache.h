#pragma once
// Remembers, in a small JSON file beside a tool's outputs, the hash of the inputs each output was
// made from, so that a tool run by the content build remakes only what changed:
//
//   tools::BuildCache cache(outFolder / ".model-build-cache.json");
//   const std::string key = tools::BuildCache::Hash({recipeBytes, materialsBytes, tools::BuildCache::ToolHash()});
//   if (cache.IsFresh("Violin", key, {glbPath, templatePath})) continue;   // nothing to do
//   ...make them...; cache.Record("Violin", key);
//   cache.Save();
//
// An output is fresh when its recorded hash matches and every one of its files exists. The tool's
// own executable is one of the inputs (ToolHash), so a changed tool remakes everything.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class BuildCache {
public:
    explicit BuildCache(std::filesystem::path file); // an unreadable or missing file is an empty cache

    bool IsFresh(const std::string& name, const std::string& hash,
                 const std::vector<std::filesystem::path>& outputs) const;
    void Record(const std::string& name, const std::string& hash) { entries_[name] = hash; }
    bool Save() const; // false when the file cannot be written

    static std::string Hash(const std::vector<std::string_view>& parts); // 16 hex digits, FNV-1a
    static std::string ToolHash();                                        // of /proc/self/exe
    static bool ReadFile(const std::filesystem::path& path, std::string& out);
    // Writes only when the bytes differ from the file's, so that an unchanged output keeps its
    // time and the build does not redo what depends on it. False when it cannot be written.
    static bool WriteIfChanged(const std::filesystem::path& path, std::string_view bytes);

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> entries_;
};

} // namespace tools
