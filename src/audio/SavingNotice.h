#pragma once
// A line that tells the player when progress is not being saved: this copy of the game found the
// preference file (or the browser's storage) in use by another copy, or there is nowhere to save.
// Empty while saving works. It follows the world's preference store every frame, so the line goes
// as soon as the other copy has closed and this one saves again.
//
// Stored fields (scene files): label (a Text of the same scene; default: the one on its own entity),
// openElsewhereText, memoryOnlyText (what the line says in each case).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace Melodex {

class SavingNotice : public engine::Component {
public:
    engine::Handle<engine::Text> label;
    std::string openElsewhereText = "Melodex is open in another window: progress made here is not saved";
    std::string memoryOnlyText = "Progress cannot be saved here: it lasts until the game is closed";

    const std::string& TextFor(engine::SaveState state) const; // empty for SaveState::Saving

    static void Reflect(engine::TypeBuilder<SavingNotice>& t) {
        t.Field("label", &SavingNotice::label);
        t.Field("openElsewhereText", &SavingNotice::openElsewhereText);
        t.Field("memoryOnlyText", &SavingNotice::memoryOnlyText);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::optional<engine::SaveState> shown_;
};

} // namespace Melodex
