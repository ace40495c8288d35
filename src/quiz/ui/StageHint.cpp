/*
 * Visibility is worked out in one place, Refresh, from the current values of three shared flags;
 * the callbacks ignore the value they are given and only choose between a fade and an instant
 * change. The canvas group's alpha is the sole output, and at most one fade runs on it at a time.
 */
#include "src/quiz/ui/StageHint.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Melodex::UI {

void StageHint::OnCreate() {
    if (!group)
        group = GetEntity().GetComponent<engine::CanvasGroup>();
    if (BoolVariable* v = seen.Get())
        v->Register(engine::Callback<bool>::Bind<&StageHint::OnSeen>(this), VariableBase::kDeriveKey);
    for (BoolVariable* v : {isInARMode.Get(), isListening.Get()})
        if (v)
            v->Register(engine::Callback<bool>::Bind<&StageHint::OnAside>(this), VariableBase::kDeriveKey);
    // No fade at creation: a hint already seen on an earlier run must not flash up and fade again.
    Refresh(false);
}

void StageHint::OnDestroy() {
    fade_.Kill();
    if (BoolVariable* v = seen.Get())
        v->Deregister(engine::Callback<bool>::Bind<&StageHint::OnSeen>(this));
    for (BoolVariable* v : {isInARMode.Get(), isListening.Get()})
        if (v)
            v->Deregister(engine::Callback<bool>::Bind<&StageHint::OnAside>(this));
}

bool StageHint::IsShowing() const {
    const engine::CanvasGroup* g = group.Get();
    // The flags are tested besides the alpha, so the hint counts as gone from the moment a fade
    // begins.
    return g && g->GetAlpha() > 0.0f && !(seen && seen->Value()) && !Aside();
}

bool StageHint::Aside() const {
    return (isInARMode && isInARMode->Value()) || (isListening && isListening->Value());
}

void StageHint::OnSeen(bool) { Refresh(true); }
void StageHint::OnAside(bool) { Refresh(false); }

void StageHint::Refresh(bool fade) {
    engine::CanvasGroup* g = group.Get();
    if (!g)
        return;
    const bool wanted = !(seen && seen->Value()) && !Aside();
    // A fade still running would keep pulling the alpha to zero over the value set below.
    fade_.Kill();
    if (wanted) {
        g->SetAlpha(1.0f);
        return;
    }
    if (!fade || fadeSeconds <= 0.0f) {
        g->SetAlpha(0.0f);
        return;
    }
    // The first touch: it fades, in real time (a paused game still lets it go).
    fade_ = GetWorld()
                .GetService<engine::TweenManager>()
                .FloatTo(*g, &engine::CanvasGroup::GetAlpha, &engine::CanvasGroup::SetAlpha, 0.0f, fadeSeconds)
                .SetIgnoreTimeScale();
}

} // namespace Melodex::UI
