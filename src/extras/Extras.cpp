#include "extras/Extras.h"

#include "extras/FPSCounter.h"
#include "extras/LoopingTiledBackground.h"
#include "extras/TransparencyCaptureToFile.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterExtrasTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Melodex::UI::LoopingTiledBackground>("Melodex.UI.LoopingTiledBackground");
    TypeRegistry::Register<FPSCounter>("FPSCounter");
    TypeRegistry::Register<TransparencyCaptureToFile>("TransparencyCaptureToFile");
}
