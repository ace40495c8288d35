#include "presentation/Presentation.h"

#include "presentation/InstrumentAnchorSpawner.h"
#include "presentation/InstrumentSizeLabel.h"
#include "presentation/RotateAndScaleGesture.h"
#include "presentation/ar/ARMessagePopup.h"
#include "presentation/ar/ARModeToggle.h"
#include "presentation/ar/HiddenInARMode.h"
#include "presentation/ar/PlaceOnPlane.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterPresentationTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Melodex::UI::ARModeToggle>("Melodex.UI.ARModeToggle");
    TypeRegistry::Register<Melodex::InstrumentAnchorSpawner>("Melodex.InstrumentAnchorSpawner");
    TypeRegistry::Register<Melodex::InstrumentSizeLabel>("Melodex.InstrumentSizeLabel");
    TypeRegistry::Register<RotateAndScaleGesture>("RotateAndScaleGesture");
    TypeRegistry::Register<Melodex::UI::ARMessagePopup>("Melodex.UI.ARMessagePopup");
    TypeRegistry::Register<Melodex::UI::HiddenInARMode>("Melodex.UI.HiddenInARMode");
    TypeRegistry::Register<PlaceOnPlane>("PlaceOnPlane");
}
