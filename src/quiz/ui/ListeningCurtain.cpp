/*
 * Shows, hides and fades one entity. Initialize sets its active state outright from the shared
 * flag, while Reveal fades the group's alpha to zero and deactivates the entity once the tween
 * completes. Both kill the group's running tweens first, so that an earlier fade does not work
 * against the new state.
 */
#include "src/quiz/ui/ListeningCurtain.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace Melodex::UI {

void ListeningCurtain::Initialize() {
    engine::Entity* entity = curtain.Get();
    if (!entity)
        return;
    const BoolVariable* listening = isListening.Get();
    // A missing variable counts as false, which leaves the curtain inactive.
    const bool drawn = listening && listening->Value();
    if (auto* group = entity->GetComponent<engine::CanvasGroup>()) {
        GetWorld().GetService<engine::TweenManager>().Kill(*group);
        group->SetAlpha(1.0f);
    }
    entity->SetActive(drawn);
}

void ListeningCurtain::Reveal() {
    engine::Entity* entity = curtain.Get();
    if (!entity || !entity->IsActiveSelf())
        return;
    auto* group = entity->GetComponent<engine::CanvasGroup>();
    if (!group) {
        entity->SetActive(false);
        return;
    }
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    tweens.Kill(*group);
    group->SetBlocksRaycasts(false); // the stage takes taps at once
    // The callback holds a handle, not a raw pointer, and looks the entity up again when the fade
    // ends, doing nothing if it is gone.
    const engine::Handle<engine::Entity> target = curtain;
    tweens.FloatTo(*group, &engine::CanvasGroup::GetAlpha, &engine::CanvasGroup::SetAlpha, 0.0f, kRevealSeconds)
        .OnComplete([target] {
            if (engine::Entity* e = target.Get()) {
                e->SetActive(false);
                if (auto* g = e->GetComponent<engine::CanvasGroup>()) {
                    // Restored only after deactivation, so the full alpha is not seen now but is
                    // ready for the next showing.
                    g->SetAlpha(1.0f);
                    g->SetBlocksRaycasts(true);
                }
            }
        });
}

bool ListeningCurtain::IsDrawn() const {
    const engine::Entity* entity = curtain.Get();
    return entity && entity->IsActiveSelf();
}

void ListeningCurtain::Reflect(engine::TypeBuilder<ListeningCurtain>& t) {
    t.Field("isListening", &ListeningCurtain::isListening);
    t.Field("curtain", &ListeningCurtain::curtain);
    t.EntryPoint("Initialize", &ListeningCurtain::Initialize);
    t.EntryPoint("Reveal", &ListeningCurtain::Reveal);
}

} // namespace Melodex::UI
