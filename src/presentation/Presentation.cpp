/*
 * Ties each component type of the stage and of AR mode to the text name the engine's type registry
 * knows it by.
 */
#include "src/presentation/Presentation.h"

#include "src/presentation/InstrumentAnchorSpawner.h"
#include "src/presentation/InstrumentSizeLabel.h"
#include "src/presentation/RotateAndScaleGesture.h"
#include "src/presentation/StageFraming.h"
#include "src/presentation/ar/ARMessagePopup.h"
#include "src/presentation/ar/ARModeToggle.h"
#include "src/presentation/ar/HiddenInARMode.h"
#include "src/presentation/ar/PlaceOnPlane.h"
#include "engine/reflection/TypeRegistry.h"

// No guard stands here: that a second call is harmless rests on TypeRegistry::Register.
void RegisterPresentationTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Melodex::UI::ARModeToggle>("Melodex.UI.ARModeToggle");
    TypeRegistry::Register<Melodex::InstrumentAnchorSpawner>("Melodex.InstrumentAnchorSpawner");
    TypeRegistry::Register<Melodex::InstrumentSizeLabel>("Melodex.InstrumentSizeLabel");
    // Registered without the "Melodex." prefix, as is PlaceOnPlane, because both classes sit in
    // the global namespace; the names follow the C++ qualification.
    TypeRegistry::Register<RotateAndScaleGesture>("RotateAndScaleGesture");
    TypeRegistry::Register<Melodex::StageFraming>("Melodex.StageFraming");
    TypeRegistry::Register<Melodex::UI::ARMessagePopup>("Melodex.UI.ARMessagePopup");
    TypeRegistry::Register<Melodex::UI::HiddenInARMode>("Melodex.UI.HiddenInARMode");
    TypeRegistry::Register<PlaceOnPlane>("PlaceOnPlane");
}
