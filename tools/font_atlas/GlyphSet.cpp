/*
 * Gathers code points in an ordered std::set, which drops duplicates and gives the sorted list
 * that both entry points return. Both start from BaseSet. ForTexts hands its strings straight to
 * AddText, while Collect walks the content folders, parses each JSON file and lets AddStrings pick
 * out the string values for AddText.
 */
#include "tools/font_atlas/GlyphSet.h"

#include "engine/core/Utf16.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tools {
namespace {

void AddText(std::set<char32_t>& codes, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = engine::NextCodePoint(utf8, i);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            continue; // control characters draw nothing
        codes.insert(c);
        // Code points above 0xFFFF are kept without an upper-case form, because the cast to
        // char16_t would cut them to other characters.
        if (c <= 0xFFFF)
            codes.insert(static_cast<char32_t>(engine::ToUpperInvariant(static_cast<char16_t>(c))));
    }
}

// Iterating a JSON object yields its values, so keys add no characters; numbers, booleans and null
// are passed over.
void AddStrings(std::set<char32_t>& codes, const nlohmann::json& value) {
    if (value.is_string())
        AddText(codes, value.get_ref<const std::string&>());
    else if (value.is_structured())
        for (const nlohmann::json& item : value)
            AddStrings(codes, item);
}

std::set<char32_t> BaseSet() {
    std::set<char32_t> codes;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        codes.insert(c);
    codes.insert(std::begin(GlyphSet::kPunctuation), std::end(GlyphSet::kPunctuation));
    codes.insert(GlyphSet::kFallback);
    return codes;
}

} // namespace

std::vector<char32_t> GlyphSet::ForTexts(const std::vector<std::string>& utf8Texts) {
    std::set<char32_t> codes = BaseSet();
    for (const std::string& text : utf8Texts)
        AddText(codes, text);
    return {codes.begin(), codes.end()};
}

std::vector<char32_t> GlyphSet::Collect(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::set<char32_t> codes = BaseSet();
    std::vector<fs::path> files;
    for (const char* folder : kTextFolders) {
        const fs::path root = fs::path(contentDir) / folder;
        std::error_code error;
        // With an error_code a missing folder gives false instead of an exception, so content may
        // lack some of the folders.
        if (!fs::is_directory(root, error))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
    }
    // Directory order is unspecified; sorted, the first invalid file reported is the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded())
            throw std::runtime_error(file.string() + ": not valid JSON (melodex-content-check says where)");
        AddStrings(codes, doc);
    }
    return {codes.begin(), codes.end()};
}

} // namespace tools
