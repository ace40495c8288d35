/*
 * Turns a stored transition name into its function at load, so that starting a transition needs no
 * lookup by name.
 */
#include "src/menus/transitions/TransitionInfo.h"

#include "engine/core/Errors.h"
#include "src/menus/transitions/Transitions.h"

namespace MenuSystem::Tweensitions {

void TransitionInfo::OnAfterLoad() {
    // A function already set through the constructor stays when the name is empty.
    if (methodName.empty())
        return;
    SelectedTween found = Transitions::Find(methodName);
    if (!found)
        throw engine::InvalidOperationError("methodName field is empty.");
    TheSelectedTween = found;
}

} // namespace MenuSystem::Tweensitions
