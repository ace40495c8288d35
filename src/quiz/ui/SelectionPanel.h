#pragma once
// The letter panel: a fixed pool of letter buttons in a grid of C columns, filled for a name of L
// letters. The first N = min(pool, (L / C + 2) * C) buttons are shown (whole rows: the rows the
// letters need, rounded down, plus two); the name's letters go to random ones of them, each on its
// own button, and the others carry random decoys from A to Y that are not in the name. Every tap
// on a button is reported through onSelected.
//
//   panel->onSelected.AddListener(engine::Callback<engine::Handle<ChoicesButton>>(this, &Quiz::OnChosen));
//   panel->PopulateChoices(u"TRUMPET");   // the name without spaces, upper-cased by the caller
//
// The panel's entity carries a canvas group (ToggleInteractability switches every button) and a
// Quillon::CentredGridLayout with a fixed column count (C); both are fetched on creation. Hidden
// buttons take no part in the grid's layout.
//
// A name with more letters than the pool has buttons cannot be shown: the error is logged and no
// letter is shown. When the name holds every letter from A to Y no decoy exists: the buttons
// beyond the name's letters stay hidden.
//
// Stored fields (scene files): choicesButtonsPool (ChoicesButton components of the same scene, in
// grid order), onSelected (signal with the tapped button). Entry point: ToggleInteractability(bool).
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "src/quiz/layout/CentredGridLayout.h"
#include "src/quiz/ui/ChoicesButton.h"

#include <string_view>
#include <vector>

class SeededRandom;

namespace Melodex::UI {

class SelectionPanel : public engine::Component {
public:
    std::vector<engine::Handle<ChoicesButton>> choicesButtonsPool; // every letter button, in grid order
    engine::Signal<engine::Handle<ChoicesButton>> onSelected;      // the tapped button
    engine::Handle<Quillon::CentredGridLayout> gridLayout; // on the panel's entity; C = its constraint count
    engine::Handle<engine::CanvasGroup> canvasGroup;       // on the panel's entity

    // Fills the pool for a name whose letters, in answer order, are rightLetters (compared with
    // the decoys exactly as given, so the caller upper-cases them).
    void PopulateChoices(std::u16string_view rightLetters);
    void ToggleInteractability(bool isInteractable); // the canvas group's interactable flag

    // The generator of the shuffle and the decoys (not owned); nullptr, the default: the calling
    // thread's (RandomizerExtensions::ThreadSafeRandom). Tests give a seeded one.
    void SetRandom(SeededRandom* random) { random_ = random; }

    static void Reflect(engine::TypeBuilder<SelectionPanel>& t);

protected:
    void OnCreate() override;  // fetches the group and the grid; listens to every button
    void OnDestroy() override; // stops listening

private:
    struct Listening {
        engine::Handle<ChoicesButton> button;
        engine::Callback<> callback;
    };
    SeededRandom& Random() const;
    void HideAll();

    std::vector<Listening> listening_;
    std::vector<int> positions_; // reused by every PopulateChoices
    SeededRandom* random_ = nullptr;
};

} // namespace Melodex::UI
