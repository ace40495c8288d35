#pragma once
// The rules an instrument's name obeys so that the quiz can lay it out and judge it: one word, or two
// words separated by exactly one space; letters A to Z only, in either case (no digit, sign or
// other ASCII character but the space, and nothing beyond ASCII: an accented, dotted or dotless
// letter, a ligature or a numeral is no key of the quiz's keyboard); each word no longer than an
// answer row; no more letters in all than there are letter buttons. Letters are counted in UTF-16
// code units, as the quiz counts them.
//
//   InstrumentNameRules rules({.rowBoxes = 10, .poolSize = 28});
//   rules.Problems("Big Bass Drum");   // {"three words; the answer rows hold two"}
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct NameLimits {
    int rowBoxes = 10; // boxes in one answer row: the most letters one word may have
    int poolSize = 28; // letter buttons of the quiz screen: the most letters a whole name may have
};

class InstrumentNameRules {
public:
    explicit InstrumentNameRules(NameLimits limits = {}) : limits_(limits) {}

    const NameLimits& Limits() const { return limits_; }
    // Every rule the name breaks, in a sentence each; empty when the name is playable.
    std::vector<std::string> Problems(std::string_view name) const;

private:
    NameLimits limits_;
};

} // namespace tools
