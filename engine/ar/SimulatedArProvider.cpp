#include "engine/ar/SimulatedArProvider.h"

namespace engine {

void SimulatedArProvider::BeginCheck() {
    ++checks_;
    if (hold_) {
        holding_ = true;
        return;
    }
    FinishCheck(result_);
}

bool SimulatedArProvider::FinishHeldCheck() {
    if (!holding_)
        return false;
    holding_ = false;
    FinishCheck(result_);
    return true;
}

void SimulatedArProvider::SetState(ArSessionState state) { ReportState(state); }

} // namespace engine
