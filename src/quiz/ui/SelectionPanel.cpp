/*
 * OnCreate hooks a forwarding callback to each pooled button, and OnDestroy unhooks the same
 * callbacks from the list kept in between. PopulateChoices deals through a shuffled list of pool
 * positions: the name's letters come first, then decoys, and the rest of the pool is hidden. The
 * shuffle and the decoys draw from one generator in that order, so a seeded generator repeats a
 * layout only while the order of draws stays the same.
 */
#include "src/quiz/ui/SelectionPanel.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Utf16.h"
#include "src/shared_state/RandomizerExtensions.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

namespace Melodex::UI {

namespace {

constexpr char16_t kFirstDecoy = u'A';
constexpr int kDecoyCount = 25; // A to Y: Z is never drawn

bool Contains(std::u16string_view letters, char16_t c) {
    return letters.find(c) != std::u16string_view::npos;
}

// Tests the same range that the decoy draw uses. The two must stay in step, because the draw loops
// until it finds a letter outside the name and would never end if there were none.
bool AnyDecoyPossible(std::u16string_view rightLetters) {
    for (int k = 0; k < kDecoyCount; ++k)
        if (!Contains(rightLetters, static_cast<char16_t>(kFirstDecoy + k)))
            return true;
    return false;
}

} // namespace

void SelectionPanel::OnCreate() {
    gridLayout = GetEntity().GetComponent<Quillon::CentredGridLayout>();
    canvasGroup = GetEntity().GetComponent<engine::CanvasGroup>();
    if (!gridLayout)
        engine::Log::Error(
            "SelectionPanel '" + GetEntity().GetName() +
                "' has no Quillon.CentredGridLayout on its entity: it fills its pool as if it had one column",
            this);
    if (!canvasGroup)
        engine::Log::Error("SelectionPanel '" + GetEntity().GetName() +
                               "' has no CanvasGroup on its entity: its buttons cannot be locked together",
                           this);
    for (const auto& handle : choicesButtonsPool) {
        ChoicesButton* button = handle.Get();
        if (!button)
            continue;
        // The lambda holds its own copy of the handle, so each button reports itself after the
        // loop has moved on.
        const engine::Handle<ChoicesButton> tapped = handle;
        auto callback = engine::Callback<>::FromFunction([this, tapped] { onSelected.Invoke(tapped); });
        button->onClicked.AddListener(callback);
        // The callback is kept because removal needs the one that was added; a lambda written
        // again in OnDestroy would be a different one.
        listening_.push_back({handle, callback});
    }
}

void SelectionPanel::OnDestroy() {
    // Handles are resolved again here, since a button may already be gone when the panel is
    // destroyed.
    for (const Listening& l : listening_)
        if (ChoicesButton* button = l.button.Get())
            button->onClicked.RemoveListener(l.callback);
    listening_.clear();
}

SeededRandom& SelectionPanel::Random() const {
    return random_ ? *random_ : RandomizerExtensions::ThreadSafeRandom::ThisThreadsRandom();
}

void SelectionPanel::HideAll() {
    for (const auto& handle : choicesButtonsPool)
        if (ChoicesButton* button = handle.Get())
            button->ToggleVisibility(false);
}

void SelectionPanel::PopulateChoices(std::u16string_view rightLetters) {
    const int letters = static_cast<int>(rightLetters.size());
    const int pool = static_cast<int>(choicesButtonsPool.size());
    // Checked before anything is dealt, so past this point each letter is sure of a position
    // within the pool.
    if (letters > pool) {
        // Each letter needs a button of its own; reading on would run past the pool.
        engine::Log::Error("SelectionPanel '" + GetEntity().GetName() + "' cannot show the " +
                               std::to_string(letters) + " letters of '" + engine::ToUtf8(rightLetters) +
                               "': its pool has only " + std::to_string(pool) + " buttons",
                           this);
        HideAll();
        return;
    }
    const Quillon::CentredGridLayout* grid = gridLayout.Get();
    // At least one column, which keeps the division below valid when the grid is missing or
    // reports zero.
    const int64_t columns = std::max(1, grid ? grid->GetConstraintCount() : 1);
    // With 7 letters, 6 columns and a pool of 24: 7 / 6 + 2 = 3 rows, so 18 buttons, 11 of them
    // for decoys. An empty name still gets two rows. The product always exceeds the letter count,
    // so only the pool can cap it, and the check above covers that. The 64-bit type keeps a very
    // large column count from overflowing.
    const auto shown = static_cast<int>(std::min<int64_t>(pool, (letters / columns + 2) * columns));

    positions_.resize(static_cast<std::size_t>(shown));
    // Positions 0 to shown - 1, each once; shuffling keeps them distinct, so no two letters land
    // on one button.
    std::iota(positions_.begin(), positions_.end(), 0);
    SeededRandom& random = Random();
    RandomizerExtensions::Shuffle(positions_, random);

    // Undoes a lock left by ToggleInteractability, so a new name starts with buttons that can be
    // tapped.
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->SetInteractable(true);
    // The whole pool is reset, hidden buttons included, so no used mark survives into a later,
    // longer name.
    for (const auto& handle : choicesButtonsPool)
        if (ChoicesButton* button = handle.Get())
            button->MarkAsUsed(false);

    const bool decoys = AnyDecoyPossible(rightLetters);
    for (int j = 0; j < shown; ++j) {
        ChoicesButton* button =
            choicesButtonsPool[static_cast<std::size_t>(positions_[static_cast<std::size_t>(j)])].Get();
        if (!button)
            continue;
        // j counts the deal, not the grid: rightLetters[j] goes to the button at positions_[j]. A
        // letter that occurs twice in the name is dealt twice, to two buttons.
        if (j < letters) {
            button->SetButton(rightLetters[static_cast<std::size_t>(j)]);
            button->ToggleVisibility(true);
        } else if (decoys) {
            char16_t decoy = 0;
            // Draws again while the letter is in the name. Decoys are not compared with each
            // other, so the same one can appear on several buttons.
            do
                decoy = static_cast<char16_t>(kFirstDecoy + random.Next(kDecoyCount));
            while (Contains(rightLetters, decoy));
            button->SetButton(decoy);
            button->ToggleVisibility(true);
        } else {
            button->ToggleVisibility(false); // the name holds every letter a decoy could be
        }
    }
    for (int p = shown; p < pool; ++p)
        if (ChoicesButton* button = choicesButtonsPool[static_cast<std::size_t>(p)].Get())
            button->ToggleVisibility(false);
}

void SelectionPanel::ToggleInteractability(bool isInteractable) {
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->SetInteractable(isInteractable);
}

void SelectionPanel::Reflect(engine::TypeBuilder<SelectionPanel>& t) {
    t.Field("choicesButtonsPool", &SelectionPanel::choicesButtonsPool);
    t.Field("onSelected", &SelectionPanel::onSelected);
    t.EntryPoint("ToggleInteractability", &SelectionPanel::ToggleInteractability);
}

} // namespace Melodex::UI
