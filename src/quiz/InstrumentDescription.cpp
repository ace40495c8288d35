/*
 * Prepares description text by trimming it and, for unsolved instruments, overwriting the name's
 * words. The search runs on an upper-case copy while the replacement is made in the original, so
 * one index must mean the same place in both.
 */
#include "src/quiz/InstrumentDescription.h"

#include "engine/core/Utf16.h"

#include <vector>

namespace Melodex {

namespace {

// Splits names on the no-break space (0x00A0) too; Full, which works on single UTF-8 bytes, trims
// ASCII white space only.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x00A0;
}

} // namespace

std::string InstrumentDescription::Full(std::string_view description) {
    size_t begin = 0;
    size_t end = description.size();
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (begin < end && space(description[begin]))
        ++begin;
    while (end > begin && space(description[end - 1]))
        --end;
    return std::string(description.substr(begin, end - begin));
}

std::string InstrumentDescription::WithNameBlanked(std::string_view description,
                                                   std::string_view instrumentName) {
    std::u16string text = engine::ToUtf16(Full(description));
    const std::u16string upper = engine::ToUpperInvariant(std::u16string_view(text));

    // The name's words, upper case; the catalogue's names have one or two.
    std::vector<std::u16string> words;
    std::u16string word;
    for (char16_t c : engine::ToUpperInvariant(std::u16string_view(engine::ToUtf16(instrumentName)))) {
        if (IsSpace(c)) {
            // Double or leading spaces must not yield an empty word: it would match everywhere,
            // and size() - 1 would wrap and hold the loop at the same index.
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(word);

    for (size_t i = 0; i < text.size(); ++i) {
        for (const std::u16string& w : words) {
            if (upper.compare(i, w.size(), w) == 0) {
                // Equal length in and out keeps later indices in step with `upper`.
                text.replace(i, w.size(), w.size(), u'_');
                // With "VIOLIN" found at 4, i becomes 9 and the loop goes on at 10, just past the
                // blank.
                i += w.size() - 1;
                break;
            }
        }
    }
    return engine::ToUtf8(text);
}

std::string InstrumentDescription::ForPlayer(const InstrumentInfo& instrument, bool solved) {
    return solved ? Full(instrument.description)
                  : WithNameBlanked(instrument.description, instrument.instrumentName);
}

} // namespace Melodex
