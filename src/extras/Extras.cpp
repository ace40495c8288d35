/*
 * Binds each component class of the folder to the string name it has in the type registry.
 */
#include "src/extras/Extras.h"

#include "src/extras/FPSCounter.h"
#include "src/extras/FrameRateSwitch.h"
#include "src/extras/LoopingTiledBackground.h"
#include "src/extras/TransparencyCaptureToFile.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterExtrasTypes() {
    using engine::TypeRegistry;
    // The name spells out the namespace with dots; the three classes below are global.
    TypeRegistry::Register<Melodex::UI::LoopingTiledBackground>("Melodex.UI.LoopingTiledBackground");
    TypeRegistry::Register<FPSCounter>("FPSCounter");
    TypeRegistry::Register<FrameRateSwitch>("FrameRateSwitch");
    TypeRegistry::Register<TransparencyCaptureToFile>("TransparencyCaptureToFile");
}
