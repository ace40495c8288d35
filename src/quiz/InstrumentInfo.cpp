#include "quiz/InstrumentInfo.h"

namespace Melodex {

void InstrumentInfo::Reflect(engine::TypeBuilder<InstrumentInfo>& t) {
    t.Field("instrumentName", &InstrumentInfo::instrumentName);
    t.Field("description", &InstrumentInfo::description);
}

} // namespace Melodex
