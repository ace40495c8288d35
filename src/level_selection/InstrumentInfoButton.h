#pragma once
// One instrument tile of the level-selection grid. The level selection menu keeps a fixed pool of
// them and fills each with an instrument: the tile loads the instrument's icon through the asset
// loader, shows "???" and the icon as a black silhouette until the instrument is solved, then its
// name and the icon in its own colours, and pops in after a delay. Tapped, it makes its
// instrument the selected instrument.
//
//   tile->SetInfo(violin).Forget();   // icon hidden until it has loaded (fire and forget)
//   tile->ChangeState(solved);        // "Violin" in colour, or "???" in black
//   tile->Appear(index * 0.05f);      // from scale 0 to 1 in 0.2 s after the delay; no taps while it grows
//   tile->SetSelectedInstrument();    // SelectedInstrument = violin
//
// The tile owns the load of its instrument's sprite and gives it back only when it is given
// another instrument (or the same one again); a newer SetInfo cancels a load still running, and
// the newer load owns the icon. Load errors end the SetInfo task (a forgotten task's error is
// logged by the task facility); the icon then stays hidden until the next load succeeds.
//
// Stored fields (scene files): selectedInstrument (AssetVariable asset holding an InstrumentInfo),
// icon (an Image of the same scene), label (a Text of the same scene). The Button is the one on
// its own entity. Entry point: SetSelectedInstrument.
#include "engine/assets/AssetReference.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/shared_state/AssetVariable.h"

#include <memory>

namespace Melodex::UI {

class InstrumentInfoButton : public engine::Component {
public:
    static constexpr const char* nameWhenUnfinished = "???";
    static constexpr float kAppearDuration = 0.2f; // seconds, from scale 0 to 1

    engine::Handle<AssetVariable> selectedInstrument;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> label;

    engine::Task<> SetInfo(engine::Handle<InstrumentInfo> data); // returns at the load's first wait
    void ChangeState(bool isCompleted);
    void Appear(float delay);
    void SetSelectedInstrument();

    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    InstrumentInfo* Instrument() const { return instrumentInfo.Get(); }

    static void Reflect(engine::TypeBuilder<InstrumentInfoButton>& t);

protected:
    void OnCreate() override;

private:
    engine::Task<> LoadIcon();

    engine::CancellationTokenSource iconLoadingToken;
    engine::Handle<InstrumentInfo> instrumentInfo;
    engine::Handle<engine::Button> button;
    engine::AssetReference heldIcon_;        // the sprite load this tile holds, empty when none
    std::unique_ptr<engine::Sprite> sprite_; // the drawable sprite of the loaded region
};

} // namespace Melodex::UI
