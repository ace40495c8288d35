#pragma once
// Which transition a menu's settings use: the name stored in editor data (methodName) and the
// function it names, resolved once the stored fields are loaded. An empty name resolves nothing;
// a name that no transition has raises InvalidOperationError("methodName field is empty.").
#include "engine/reflection/TypeBuilder.h"
#include "src/menus/transitions/SelectedTween.h"

#include <string>

namespace MenuSystem::Tweensitions {

struct TransitionInfo {
    SelectedTween TheSelectedTween = nullptr; // not stored: filled from methodName
    std::string methodName;                   // stored

    TransitionInfo() = default;
    explicit TransitionInfo(SelectedTween selectedTween) : TheSelectedTween(selectedTween) {}

    void OnAfterLoad(); // resolves methodName (see above)

    static void Reflect(engine::TypeBuilder<TransitionInfo>& t) {
        t.Field("methodName", &TransitionInfo::methodName);
    }
};

} // namespace MenuSystem::Tweensitions
