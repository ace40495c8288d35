#include "src/extras/TransparencyCaptureToFile.h"

#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "src/extras/zzTransparencyCapture.h"

void TransparencyCaptureToFile::OnUpdate() {
    if (GetWorld().GetService<engine::Keyboard>().GetKeyDown(engine::Key::C))
        engine::StartRoutine(*this, CaptureAtEndOfFrame());
}

engine::Routine TransparencyCaptureToFile::CaptureAtEndOfFrame() {
    co_await engine::EndOfFrame{}; // after the frame has been drawn
    zzTransparencyCapture::captureScreenshot(kFileName);
}
