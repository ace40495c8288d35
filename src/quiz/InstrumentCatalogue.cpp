/*
 * Totals the instruments over the groups and names the stored list for reflection.
 */
#include "src/quiz/InstrumentCatalogue.h"

namespace Melodex {

int InstrumentCatalogue::InstrumentCount() const {
    // An instrument listed in two groups counts twice; an empty group handle adds nothing.
    int count = 0;
    for (const Group& group : groups)
        if (group)
            for (const auto& instrument : *group)
                count += instrument ? 1 : 0;
    return count;
}

void InstrumentCatalogue::Reflect(engine::TypeBuilder<InstrumentCatalogue>& t) {
    t.Field("groups", &InstrumentCatalogue::groups);
}

} // namespace Melodex
