#include "src/audio/SavingNotice.h"

#include "engine/core/Entity.h"
#include "engine/prefs/PreferenceService.h"

namespace Melodex {

const std::string& SavingNotice::TextFor(engine::SaveState state) const {
    static const std::string nothing;
    switch (state) {
    case engine::SaveState::OpenElsewhere:
        return openElsewhereText;
    case engine::SaveState::MemoryOnly:
        return memoryOnlyText;
    case engine::SaveState::Saving:
        break;
    }
    return nothing;
}

void SavingNotice::OnCreate() {
    if (!label)
        label = GetEntity().GetComponent<engine::Text>();
    OnUpdate();
}

// A question to the store each frame (no notification exists, and the answer changes when another
// program closes); the text is touched only when the answer changes.
void SavingNotice::OnUpdate() {
    const engine::SaveState state = engine::PreferenceService::Of(GetWorld()).Saving();
    if (shown_ == state)
        return;
    if (engine::Text* text = label.Get()) {
        text->SetText(TextFor(state));
        shown_ = state;
    }
}

} // namespace Melodex
