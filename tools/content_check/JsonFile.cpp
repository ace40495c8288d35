#include "tools/content_check/JsonFile.h"

#include "engine/assets/ContentJson.h"
#include "engine/assets/FileSystem.h"

namespace tools {

bool JsonFile::Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    engine::Bytes bytes;
    if (!engine::ReadWholeFile(file.string(), bytes, error)) {
        error = "cannot be read";
        return false;
    }
    // The game's own parser, and its words: "not valid JSON: parse error at line 3, column 7: ..."
    const std::string name = file.string();
    try {
        out = engine::ParseJsonFile(bytes, name);
        return true;
    } catch (const std::exception& e) {
        const std::string what = e.what(); // "FILE: not valid JSON: ..."
        error = what.rfind(name + ": ", 0) == 0 ? what.substr(name.size() + 2) : what;
        return false;
    }
}

} // namespace tools
