/*
 * Chooses a provider by exact name and supplies the fallbacks for one that detects no planes or
 * has no ray cast of its own. Results travel back through session_, which ArSession sets when it
 * installs a provider and clears when it drops it.
 */
#include "engine/ar/ArProvider.h"

#include "engine/ar/ArPlaneRaycaster.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/ar/UnsupportedArProvider.h"
#include "engine/core/Log.h"

#include <string>

namespace engine {

std::unique_ptr<ArProvider> ArProvider::Create(std::string_view name) {
    if (name == "simulated")
        return std::make_unique<SimulatedArProvider>();
    if (name != "unsupported")
        Log::Warning("Unknown AR provider '" + std::string(name) +
                     "'; using 'unsupported' (known: unsupported, simulated)");
    return std::make_unique<UnsupportedArProvider>();
}

const std::vector<ArPlaneData>& ArProvider::GetPlanes() const {
    // Static because the caller gets a reference that must outlive the call.
    static const std::vector<ArPlaneData> none;
    return none;
}

bool ArProvider::Raycast(const Ray& ray, ArTrackableType mask, std::vector<ArRaycastHit>& hits) {
    return ArPlaneRaycaster::Raycast(ray, GetPlanes(), mask, hits);
}

void ArProvider::FinishCheck(ArSessionState result) {
    // A result that arrives after the provider was detached is dropped.
    if (session_)
        session_->CheckFinished(result);
}

void ArProvider::ReportState(ArSessionState state) {
    if (session_)
        session_->SetState(state);
}

} // namespace engine
