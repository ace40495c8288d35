#include "engine/assets/ContentJson.h"

#include "engine/core/Errors.h"

#include <cstddef>

namespace engine {
namespace {

using Json = nlohmann::json;

// Finds where a document goes wrong without building it. nlohmann reports a number beyond a double
// ("1e400") as out_of_range with no position when it builds the document, but hands its position
// to a SAX handler, which is all this one keeps.
class ErrorLocator final : public nlohmann::json_sax<Json> {
public:
    bool found = false;
    std::size_t position = 0; // bytes read when the error was seen

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        found = true;
        position = at;
        return false;
    }
};

// "line L, column C" of the byte before `position` (the last one read), both from 1, columns in bytes.
std::string LineAndColumn(const Bytes& bytes, std::size_t position) {
    const std::size_t end = position > 0 ? std::min(position - 1, bytes.size()) : 0;
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

nlohmann::json ParseJsonFile(const Bytes& bytes, const std::string& file) {
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        std::string what = e.what();
        if (auto at = what.find("] "); what.rfind("[json.exception.", 0) == 0 && at != std::string::npos)
            what = what.substr(at + 2);
        throw FormatError(file + ": not valid JSON: " + what);
    } catch (const Json::exception& e) {
        // Not only parse_error: a number too large for a double is an out_of_range error, whose
        // message has no place; the place is found by reading the bytes again.
        std::string what = e.what();
        if (auto at = what.find("] "); what.rfind("[json.exception.", 0) == 0 && at != std::string::npos)
            what = what.substr(at + 2);
        ErrorLocator locator;
        Json::sax_parse(bytes.begin(), bytes.end(), &locator);
        if (locator.found)
            what += " at " + LineAndColumn(bytes, locator.position);
        throw FormatError(file + ": not valid JSON: " + what);
    }
}

} // namespace engine
