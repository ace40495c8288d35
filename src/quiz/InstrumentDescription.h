#pragma once
// The text of an instrument's description as the screens show it: Full is the authored text
// without leading or trailing white space; WithNameBlanked is the same text with every word of
// the instrument's name, in any case, replaced by a line of underscores as long as the word, so
// that the description of an unsolved instrument does not give the answer away. A word is
// blanked wherever it stands, also inside a longer word ("Violins", "VIOLINIST", "violoncello"
// for "Violin" and "Cello"): a plural or a player's name tells as much as the name.
// Lengths count UTF-16 units, as the answer boxes do; case is compared through the invariant
// upper case.
#include "src/quiz/InstrumentInfo.h"

#include <string>
#include <string_view>

namespace Melodex {

class InstrumentDescription {
public:
    static std::string Full(std::string_view description);
    static std::string WithNameBlanked(std::string_view description, std::string_view instrumentName);
    // The one the player may read: the full text once solved, the blanked one before.
    static std::string ForPlayer(const InstrumentInfo& instrument, bool solved);
};

} // namespace Melodex
