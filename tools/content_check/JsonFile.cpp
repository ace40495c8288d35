#include "tools/content_check/JsonFile.h"

#include <fstream>
#include <iterator>

namespace tools {

bool JsonFile::Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what(); // "[json.exception.parse_error.101] parse error at line 1, ..."
        if (const auto at = what.find("] "); at != std::string::npos)
            what = what.substr(at + 2);
        error = "not valid JSON: " + what;
        return false;
    }
}

} // namespace tools
