/*
 * Names an instrument's fields for reflection, passing the byte limits of the two texts along with
 * them.
 */
#include "src/quiz/InstrumentInfo.h"

namespace Melodex {

void InstrumentInfo::Reflect(engine::TypeBuilder<InstrumentInfo>& t) {
    t.Field("instrumentName", &InstrumentInfo::instrumentName, kMaxNameLength);
    t.Field("description", &InstrumentInfo::description, kMaxDescriptionLength);
    // Given no range here: 0, meaning not known, lies below kMinHeightMetres.
    t.Field("heightMetres", &InstrumentInfo::heightMetres);
    t.Field("addressableInstrumentSound", &InstrumentInfo::addressableInstrumentSound);
    t.Field("addressableInstrumentSprite", &InstrumentInfo::addressableInstrumentSprite);
    t.Field("addressableInstrumentModel", &InstrumentInfo::addressableInstrumentModel);
}

} // namespace Melodex
