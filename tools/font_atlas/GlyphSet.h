#pragma once
// The characters the font atlas is baked with: printable ASCII (digits, punctuation, both cases),
// the fallback glyph, and every character of the texts the content draws (the strings of the
// catalogue, scenes, UI and variables files, in every language they hold) with its upper-case
// form, which the letter choices show.
#include <string>
#include <vector>

namespace tools {

class GlyphSet {
public:
    static constexpr char32_t kFallback = U'\uFFFD'; // the replacement character
    static constexpr const char* kTextFolders[] = {"catalogue", "scenes", "ui", "variables"};

    // The sorted code points for the content under `contentDir`; throws std::runtime_error naming
    // a file that is not valid JSON (bytes that are not UTF-8 count as the fallback).
    static std::vector<char32_t> Collect(const std::string& contentDir);
    // The same for texts given directly (for tests).
    static std::vector<char32_t> ForTexts(const std::vector<std::string>& utf8Texts);
};

} // namespace tools
