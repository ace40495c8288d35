/*
 * Judges an instrument's name against the limits the rules were built with and words each broken
 * rule as a phrase. An empty name ends the work at once; otherwise the rules run one after another
 * without stopping, so one name can collect several problems. Spacing comes first, then foreign
 * characters in two passes (ASCII, then beyond it), then the words, whose lengths also add up to
 * the total checked last.
 */
#include "tools/content_check/InstrumentNameRules.h"

#include "engine/core/Utf16.h"

#include <algorithm>

namespace tools {
namespace {

// Spells counts below ten, so 3 gives "three"; from 10 on the table has no entry and digits are
// used.
std::string CountWord(std::size_t n) {
    static const char* const words[] = {"no",   "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};
    return n < std::size(words) ? words[n] : std::to_string(n);
}

std::string Letters(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " letter" : " letters");
}

} // namespace

std::vector<std::string> InstrumentNameRules::Problems(std::string_view name) const {
    std::vector<std::string> problems;
    if (name.empty()) {
        problems.push_back("has no name ('instrumentName' is empty)");
        return problems;
    }
    if (name.front() == ' ')
        problems.push_back("the name starts with a space");
    if (name.back() == ' ')
        problems.push_back("the name ends with a space");
    if (name.find("  ") != std::string_view::npos)
        problems.push_back("the name has two spaces in a row; words are separated by exactly one");

    // Every character but the space becomes a letter button among letter decoys: a digit or a
    // sign would stand out, and the keyboard types A to Z alone.
    std::string others;
    // The cast matters where char is signed: a UTF-8 byte would be negative there and pass for
    // ASCII. Each offender is kept once, so "R2-D2" gives '2' and '-'.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x80 && c != ' ' && !(c >= 'A' && c <= 'Z') &&
            !(c >= 'a' && c <= 'z') && others.find(c) == std::string::npos)
            others += c;
    if (!others.empty()) {
        std::string list;
        for (std::size_t i = 0; i < others.size(); ++i)
            list += (i == 0                   ? ""
                     : i + 1 == others.size() ? " and "
                                              : ", ") +
                    std::string("'") + others[i] + "'";
        problems.push_back("the name has " + list +
                           (others.size() == 1 ? ", which is not a letter" : ", which are not letters") +
                           "; every character but the space becomes a letter button");
    }

    // Characters beyond ASCII, each whole (its UTF-8 bytes), in the order they first come.
    std::vector<std::string> beyond;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells the length: 0xC3 opens two bytes, 0xE2 three. A stray continuation
        // byte counts as one, so the loop still advances.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut short by the end of the name is clamped to the bytes left.
        length = std::min(length, name.size() - i);
        std::string character(name.substr(i, length));
        if (std::find(beyond.begin(), beyond.end(), character) == beyond.end())
            beyond.push_back(std::move(character));
        i += length;
    }
    if (!beyond.empty()) {
        std::string list;
        for (std::size_t i = 0; i < beyond.size(); ++i)
            list += (i == 0 ? "" : i + 1 == beyond.size() ? " and " : ", ") + ("'" + beyond[i] + "'");
        problems.push_back("the name has " + list +
                           (beyond.size() == 1 ? ", which is not a letter A to Z" : ", which are not letters A to Z") +
                           "; the quiz's keyboard types A to Z only");
    }

    std::vector<std::string_view> words;
    // A run of spaces gives empty pieces, which are skipped, so extra spaces don't raise the word
    // count. After the last word start becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t space = name.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? name.size() : space;
        if (end > start)
            words.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    // Reached by a name made of spaces alone, as the empty name has already returned.
    if (words.empty())
        problems.push_back("the name has no letters");
    if (words.size() > 2)
        problems.push_back(CountWord(words.size()) + " words; the answer rows hold two");

    std::size_t letters = 0;
    for (std::string_view word : words) {
        const std::size_t length = engine::Utf16Length(word);
        letters += length;
        if (length > static_cast<std::size_t>(limits_.rowBoxes))
            problems.push_back("the word '" + std::string(word) + "' has " + Letters(length) +
                               "; an answer row holds " + std::to_string(limits_.rowBoxes));
    }
    // With the default limits two words that fit make at most 20 letters, under the 28 buttons, so
    // this comes only on top of another problem, as with three words of ten.
    if (letters > static_cast<std::size_t>(limits_.poolSize))
        problems.push_back(Letters(letters) + " in all; the quiz has " + std::to_string(limits_.poolSize) +
                           " letter buttons");
    return problems;
}

} // namespace tools
