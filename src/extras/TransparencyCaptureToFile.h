#pragma once
// A developer tool: the C key saves the main camera's view, with the background transparent, as
// "capture.png" in the working directory (overwritten each time), at the end of the frame in
// which the key went down.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"

class TransparencyCaptureToFile : public engine::Component {
public:
    static constexpr const char* kFileName = "capture.png";

    static void Reflect(engine::TypeBuilder<TransparencyCaptureToFile>&) {}

protected:
    void OnUpdate() override;

private:
    engine::Routine CaptureAtEndOfFrame();
};
