#pragma once
// The first-time hint over the stage ("Tap to hear it, drag to turn"): shown on the quiz until the
// player first taps or drags the instrument, which sets the shared "hint seen" flag (the stage's
// gesture does, and the preferences keep it); then it fades out over fadeSeconds and stays gone,
// on this run and the next. It stands aside while AR mode is on, where the AR instruction speaks,
// and in the listening round, where the curtain over the stage takes the taps.
//
// Stored fields (scene files): seen, isInARMode, isListening (BoolVariable assets), group (a
// CanvasGroup of the same scene, on the hint's own entity by default), fadeSeconds (0 to 5).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shared_state/BoolVariable.h"

namespace Melodex::UI {

class StageHint : public engine::Component {
public:
    engine::Handle<BoolVariable> seen;
    engine::Handle<BoolVariable> isInARMode;
    engine::Handle<BoolVariable> isListening;
    engine::Handle<engine::CanvasGroup> group;
    float fadeSeconds = 0.4f;

    bool IsShowing() const; // not seen, not aside (AR mode, listening round), and not faded out

    static void Reflect(engine::TypeBuilder<StageHint>& t) {
        t.Field("seen", &StageHint::seen);
        t.Field("isInARMode", &StageHint::isInARMode);
        t.Field("isListening", &StageHint::isListening);
        t.Field("group", &StageHint::group);
        t.Field("fadeSeconds", &StageHint::fadeSeconds, 0.0f, 5.0f);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSeen(bool value);
    void OnAside(bool value);
    bool Aside() const; // AR mode or the listening round
    void Refresh(bool fade);

    engine::Tween fade_;
};

} // namespace Melodex::UI
