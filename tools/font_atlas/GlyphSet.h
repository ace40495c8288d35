#pragma once
// The characters the font atlas is baked with: printable ASCII (digits, punctuation, both cases),
// the punctuation the game's own code writes into labels (the quiz title's middle dot) and the
// common typographic marks (dashes, quotes, the ellipsis, the bullet), the fallback glyph, and
// every character of the texts the content draws (the strings of the
// catalogue, scenes, UI and variables files, in every language they hold) with its upper-case
// form, which the letter choices show.
#include <string>
#include <vector>

namespace tools {

class GlyphSet {
public:
    static constexpr char32_t kFallback = U'\uFFFD'; // the replacement character
    static constexpr char32_t kPunctuation[] = {U'\u00B7', U'\u2013', U'\u2014', U'\u2018', U'\u2019',
                                                U'\u201C', U'\u201D', U'\u2022', U'\u2026'};
    static constexpr const char* kTextFolders[] = {"catalogue", "scenes", "ui", "variables"};

    // The sorted code points for the content under `contentDir`; throws std::runtime_error naming
    // a file that is not valid JSON (bytes that are not UTF-8 count as the fallback).
    static std::vector<char32_t> Collect(const std::string& contentDir);
    // The same for texts given directly (for tests).
    static std::vector<char32_t> ForTexts(const std::vector<std::string>& utf8Texts);
};

} // namespace tools
