#pragma once
// Reads a content file as JSON, saying in one phrase what is wrong when it cannot.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace tools {

class JsonFile {
public:
    // True with `out` filled; false with `error` set ("cannot be read", "not valid JSON: parse error
    // at line 3, column 7: ...").
    static bool Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
};

} // namespace tools
