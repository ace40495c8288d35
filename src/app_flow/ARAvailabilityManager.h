#pragma once
// Finds out once, before its first frame, whether the device can run the AR mode, and publishes
// the answer: only a session state of Ready counts as available.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"

class ARAvailabilityManager : public engine::Component {
public:
    engine::Handle<BoolVariable> isARAvailable;

    static void Reflect(engine::TypeBuilder<ARAvailabilityManager>& t) {
        t.Field("isARAvailable", &ARAvailabilityManager::isARAvailable);
    }

protected:
    void OnStart() override;

private:
    engine::Routine Check();
};
