#pragma once
// The start-up component of the first scene: fixes the frame rate at 30, waits for the asset
// loader's initialisation (whether it succeeds or not), then fires onAppStart; loads the scene list
// of the current mode and swaps the two lists when the mode changes. A mode list that names the
// first scene (the one holding this component, loaded for the whole run) is one error naming the
// list and the scene, and the list goes on without it.
#include "src/app_flow/SceneReferenceLoader.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"

class GameManager : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 30;

    engine::Handle<BoolVariable> isInArMode;
    engine::Handle<SceneReferences::SceneReferenceLoader> normalModeLoader;
    engine::Handle<SceneReferences::SceneReferenceLoader> ARModeLoader;
    engine::Signal<> onAppStart;

    void LoadGameScene();        // the list of the current mode
    void ToggleGameModeScenes(); // the current mode's list in, the other's out, side by side

    static void Reflect(engine::TypeBuilder<GameManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine StartUp();
    void LeaveOutFirstScene();
    bool InArMode() const { return isInArMode && isInArMode->Value(); }
};
