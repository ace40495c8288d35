#include "src/GameTypes.h"

#include "src/app_flow/AppFlow.h"
#include "src/audio/Audio.h"
#include "engine/ar/ArReflection.h"
#include "engine/audio/AudioAssetKinds.h"
#include "engine/audio/AudioTypes.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssetKinds.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "src/extras/Extras.h"
#include "src/level_selection/LevelSelection.h"
#include "src/menus/Menus.h"
#include "src/presentation/Presentation.h"
#include "src/quiz/Quiz.h"
#include "src/quiz/ui/QuizUi.h"
#include "src/shared_state/SharedState.h"
#include "src/theme/Theming.h"

void RegisterGameTypes() {
    // The engine's types that the game's content names: the UI's, the sound's, the renderer's
    // (materials, cameras, the models' instances), particles, box colliders and the AR session's.
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterParticleTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterArTypes();
    // Each folder's own, in the game's order.
    RegisterSharedStateTypes();
    RegisterThemeTypes();
    RegisterQuizTypes();
    RegisterSoundAndMusicTypes();
    RegisterPresentationTypes();
    RegisterLevelSelectionTypes();
    RegisterMenusTypes();
    RegisterQuizUiTypes();
    RegisterAppFlowTypes();
    RegisterExtrasTypes();
}

// Unlike the type registration, this fills the one registry it is given, so it has to be called
// for each AssetKinds object that should know these files. Nothing here checks whether the same
// registry has been through it before.
void RegisterGameAssetKinds(engine::AssetKinds& kinds) {
    engine::RegisterAudioAssetKinds(kinds);
    engine::RegisterRenderAssetKinds(kinds); // the instruments' models (.glb)
}
