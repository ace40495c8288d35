/*
 * Exposes a group's title and instrument list to reflection by name.
 */
#include "src/quiz/InstrumentGroup.h"

namespace Melodex {

void InstrumentGroup::Reflect(engine::TypeBuilder<InstrumentGroup>& t) {
    t.Field("groupName", &InstrumentGroup::groupName);
    t.Field("instruments", &InstrumentGroup::instruments);
}

} // namespace Melodex
