#include "engine/assets/ContentJson.h"

#include "engine/core/Errors.h"

namespace engine {

nlohmann::json ParseJsonFile(const Bytes& bytes, const std::string& file) {
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        // Not only parse_error: a number beyond a double ("1e400") is an out_of_range error.
        std::string what = e.what(); // "[json.exception.parse_error.101] parse error at line 1, ..."
        if (auto at = what.find("] "); what.rfind("[json.exception.", 0) == 0 && at != std::string::npos)
            what = what.substr(at + 2);
        throw FormatError(file + ": not valid JSON: " + what);
    }
}

} // namespace engine
