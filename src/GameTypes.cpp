#include "GameTypes.h"

#include "app_flow/ARAvailabilityManager.h"
#include "app_flow/GameManager.h"
#include "app_flow/SceneReference.h"
#include "audio/PreferencesManager.h"
#include "audio/SavingNotice.h"
#include "audio/SoundEvent.h"
#include "audio/SoundInfo.h"
#include "audio/SoundManager.h"
#include "audio/VolumeLabel.h"
#include "audio/VolumeSlider.h"
#include "engine/audio/AudioAssetKinds.h"
#include "engine/audio/AudioTypes.h"
#include "extras/FPSCounter.h"
#include "level_selection/InstrumentGroupButton.h"
#include "level_selection/InstrumentInfoButton.h"
#include "level_selection/LevelSelectionMenu.h"
#include "menus/KeyShortcut.h"
#include "menus/Menu.h"
#include "menus/SliderKeys.h"
#include "menus/VariableToggle.h"
#include "menus/MenuManager.h"
#include "menus/transitions/GameEventAndToRaise.h"
#include "menus/transitions/MenuTransitionManager.h"
#include "menus/transitions/ModalTweensitioningMenu.h"
#include "menus/transitions/ScreenFader.h"
#include "menus/transitions/SimpleTweensitioningMenu.h"
#include "menus/transitions/TransitionInfo.h"
#include "menus/transitions/TweensitioningMenuBase.h"
#include "menus/transitions/TweensitioningMenuSettings.h"
#include "extras/LoopingTiledBackground.h"
#include "extras/TransparencyCaptureToFile.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssetKinds.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "app_flow/SceneReferenceLoader.h"
#include "engine/reflection/TypeRegistry.h"
#include "quiz/InstrumentGroup.h"
#include "quiz/InstrumentInfo.h"
#include "quiz/QuizManager.h"
#include "quiz/layout/CentredGridLayout.h"
#include "quiz/ui/AnswerBoxUnit.h"
#include "quiz/ui/AnswerDisplayRow.h"
#include "quiz/ui/AnswerPanel.h"
#include "quiz/ui/ChoicesButton.h"
#include "quiz/ui/SelectionPanel.h"
#include "quiz/ui/LetterKeys.h"
#include "quiz/ui/QuizScreen.h"
#include "quiz/ui/QuizTitleBar.h"
#include "quiz/ui/ResultsScreen.h"
#include "quiz/ui/ToggleButton.h"
#include "presentation/InstrumentAnchorSpawner.h"
#include "presentation/InstrumentSizeLabel.h"
#include "presentation/RotateAndScaleGesture.h"
#include "presentation/ar/ARMessagePopup.h"
#include "presentation/ar/ARModeToggle.h"
#include "presentation/ar/PlaceOnPlane.h"
#include "presentation/ar/HiddenInARMode.h"
#include "engine/ar/ArReflection.h"
#include "shared_state/AddEntityToDataSet.h"
#include "shared_state/AssetDataSet.h"
#include "shared_state/AssetVariable.h"
#include "shared_state/BoolVariable.h"
#include "shared_state/EntityDataSet.h"
#include "shared_state/EntityVariable.h"
#include "shared_state/FloatVariable.h"
#include "shared_state/GameEvent.h"
#include "shared_state/GameEventAndResponse.h"
#include "shared_state/GameEventListener.h"
#include "shared_state/StringVariable.h"
#include "theme/Theme.h"
#include "theme/ThemeStyle.h"

void RegisterGameTypes() {
    using engine::TypeRegistry;
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    // Shared state
    TypeRegistry::Register<BoolVariable>("BoolVariable");
    TypeRegistry::Register<FloatVariable>("FloatVariable");
    TypeRegistry::Register<StringVariable>("StringVariable");
    TypeRegistry::Register<AssetVariable>("AssetVariable");
    TypeRegistry::Register<EntityVariable>("EntityVariable");
    TypeRegistry::Register<GameEvent>("GameEvent");
    TypeRegistry::Register<GameEventAndResponse>("GameEventAndResponse");
    TypeRegistry::Register<GameEventListener>("GameEventListener");
    TypeRegistry::Register<EntityDataSet>("EntityDataSet");
    TypeRegistry::Register<AssetDataSet>("AssetDataSet");
    TypeRegistry::Register<AddEntityToDataSet>("AddEntityToDataSet");
    // Quiz
    TypeRegistry::Register<Melodex::InstrumentInfo>("Melodex.InstrumentInfo");
    TypeRegistry::Register<Melodex::InstrumentGroup>("Melodex.InstrumentGroup");
    TypeRegistry::Register<QuizManager>("QuizManager");
    // Quiz answer boxes, letter choices and their grid
    TypeRegistry::Register<Quillon::CentredGridLayout>("Quillon.CentredGridLayout");
    TypeRegistry::Register<AnswerBoxUnit>("AnswerBoxUnit");
    TypeRegistry::Register<AnswerDisplayRow>("AnswerDisplayRow");
    TypeRegistry::Register<AnswerPanel>("AnswerPanel");
    TypeRegistry::Register<Melodex::UI::ChoicesButton>("Melodex.UI.ChoicesButton");
    TypeRegistry::Register<Melodex::UI::SelectionPanel>("Melodex.UI.SelectionPanel");
    // Quiz screens and AR mode controls
    TypeRegistry::Register<Melodex::UI::QuizScreen>("Melodex.UI.QuizScreen");
    TypeRegistry::Register<ResultsScreen>("ResultsScreen");
    TypeRegistry::Register<ToggleButton>("ToggleButton");
    TypeRegistry::Register<Melodex::UI::ARModeToggle>("Melodex.UI.ARModeToggle");
    TypeRegistry::Register<Melodex::InstrumentAnchorSpawner>("Melodex.InstrumentAnchorSpawner");
    TypeRegistry::Register<Melodex::InstrumentSizeLabel>("Melodex.InstrumentSizeLabel");
    TypeRegistry::Register<RotateAndScaleGesture>("RotateAndScaleGesture");
    TypeRegistry::Register<Melodex::UI::ARMessagePopup>("Melodex.UI.ARMessagePopup");
    TypeRegistry::Register<Melodex::UI::HiddenInARMode>("Melodex.UI.HiddenInARMode");
    TypeRegistry::Register<Melodex::UI::QuizTitleBar>("Melodex.UI.QuizTitleBar");
    TypeRegistry::Register<Melodex::UI::LetterKeys>("Melodex.UI.LetterKeys");
    // Level selection: group buttons, instrument tiles and the menu that fills them
    TypeRegistry::Register<Melodex::UI::InstrumentGroupButton>("Melodex.UI.InstrumentGroupButton");
    TypeRegistry::Register<Melodex::UI::InstrumentInfoButton>("Melodex.UI.InstrumentInfoButton");
    TypeRegistry::Register<Melodex::UI::LevelSelectionMenu>("Melodex.UI.LevelSelectionMenu");
    // Application flow
    TypeRegistry::Register<SceneReference>("SceneReference");
    TypeRegistry::Register<SceneReferences::SceneReferenceLoader>("SceneReferences.SceneReferenceLoader");
    TypeRegistry::Register<GameManager>("GameManager");
    TypeRegistry::Register<ARAvailabilityManager>("ARAvailabilityManager");
    // Audio
    TypeRegistry::Register<SoundEvent>("SoundEvent");
    TypeRegistry::Register<SoundInfo>("SoundInfo");
    TypeRegistry::Register<VolumeSlider>("VolumeSlider");
    TypeRegistry::Register<VolumeLabel>("VolumeLabel");
    TypeRegistry::Register<Melodex::PreferencesManager>("Melodex.PreferencesManager");
    TypeRegistry::Register<Melodex::SavingNotice>("Melodex.SavingNotice");
    TypeRegistry::Register<GameManagers::SoundManager>("GameManagers.SoundManager");
    // Menus and transitions
    {
        using namespace MenuSystem;
        using namespace MenuSystem::Tweensitions;
        TypeRegistry::Register<Menu>("MenuSystem.Menu");
        TypeRegistry::Register<MenuManager>("MenuSystem.MenuManager");
        TypeRegistry::Register<TransitionInfo>("MenuSystem.Tweensitions.TransitionInfo");
        TypeRegistry::Register<TweensitioningMenuSettings>("MenuSystem.Tweensitions.TweensitioningMenuSettings");
        TypeRegistry::Register<TweensitioningMenuBase>("MenuSystem.Tweensitions.TweensitioningMenuBase");
        TypeRegistry::Register<SimpleTweensitioningMenu>("MenuSystem.Tweensitions.SimpleTweensitioningMenu");
        TypeRegistry::Register<ModalTweensitioningMenu>("MenuSystem.Tweensitions.ModalTweensitioningMenu");
        TypeRegistry::Register<MenuTransitionManager>("MenuSystem.Tweensitions.MenuTransitionManager");
        TypeRegistry::Register<GameEventAndToRaise>("MenuSystem.Tweensitions.GameEventAndToRaise");
        TypeRegistry::Register<ScreenFader>("MenuSystem.Tweensitions.ScreenFader");
        TypeRegistry::Register<KeyShortcut>("MenuSystem.KeyShortcut");
        TypeRegistry::Register<SliderKeys>("MenuSystem.SliderKeys");
        TypeRegistry::Register<VariableToggle>("MenuSystem.VariableToggle");
    }
    // The look: one theme, and the style each element takes from it
    TypeRegistry::Register<Melodex::UI::ThemeColor>("Melodex.UI.ThemeColor");
    TypeRegistry::Register<Melodex::UI::ThemeSize>("Melodex.UI.ThemeSize");
    TypeRegistry::Register<Melodex::UI::ThemeShape>("Melodex.UI.ThemeShape");
    TypeRegistry::Register<Melodex::UI::Theme>("Melodex.UI.Theme");
    TypeRegistry::Register<Melodex::UI::ThemeStyle>("Melodex.UI.ThemeStyle");
    // Visual extras; their materials (the tiled background's) and cameras (the capture's) are the
    // renderer's types
    engine::RegisterRenderTypes();
    engine::RegisterParticleTypes();
    TypeRegistry::Register<Melodex::UI::LoopingTiledBackground>("Melodex.UI.LoopingTiledBackground");
    TypeRegistry::Register<FPSCounter>("FPSCounter");
    TypeRegistry::Register<TransparencyCaptureToFile>("TransparencyCaptureToFile");
    // The instruments' models: their templates' model instances (a render type) and fitted box colliders
    engine::RegisterPhysicsTypes();
    // AR: the session origin's ray-cast and plane services, the AR camera, and the placement on a plane
    engine::RegisterArTypes();
    TypeRegistry::Register<PlaceOnPlane>("PlaceOnPlane");
}

void RegisterGameAssetKinds(engine::AssetKinds& kinds) {
    engine::RegisterAudioAssetKinds(kinds);
    engine::RegisterRenderAssetKinds(kinds); // the instruments' models (.glb)
}
