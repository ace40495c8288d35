/*
 * Keeps the screen in step with one cached group. OnCreate takes that group from the shared
 * variable, the registered callback replaces it on a change, and Initialize shows it again without
 * rereading the variable. A full refresh goes through DisplayInstrumentSelections, which zeroes
 * the solved counter, lets PopulateInstrumentGrid fill the tiles and count, and then derives the
 * percentage and the reset button from that count. ResetAllButtons repaints the present view
 * without reading the flags.
 */
#include "src/level_selection/LevelSelectionMenu.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/tween/TweenManager.h"
#include "src/quiz/SolvedFlags.h"

#include <cmath>
#include <cstdio>

namespace Melodex::UI {

namespace {
using GroupCallback = engine::Callback<engine::Handle<engine::DataAsset>>;

// A null handle passes through as null, which the menu treats as no group; only an asset of
// another type throws.
InstrumentGroup* AsGroup(const engine::Handle<engine::DataAsset>& value) {
    engine::DataAsset* asset = value.Get();
    auto* group = dynamic_cast<InstrumentGroup*>(asset);
    if (asset && !group)
        throw engine::InvalidCastError("the selected group '" + asset->GetName() +
                                       "' is not an InstrumentGroup");
    return group;
}
} // namespace

void LevelSelectionMenu::OnCreate() {
    if (const AssetVariable* v = selectedInstrumentGroup.Get())
        currentInstrumentGroup = AsGroup(v->Value());
}

void LevelSelectionMenu::OnEnable() {
    if (AssetVariable* v = selectedInstrumentGroup.Get())
        v->Register(GroupCallback(this, &LevelSelectionMenu::OnInstrumentGroupSelected),
                    VariableBase::kDeriveKey);
}

// The callback is built anew from the same object and method as in OnEnable; the two must stay the
// same pair for Deregister to find the registration.
void LevelSelectionMenu::OnDisable() {
    if (AssetVariable* v = selectedInstrumentGroup.Get())
        v->Deregister(GroupCallback(this, &LevelSelectionMenu::OnInstrumentGroupSelected));
}

void LevelSelectionMenu::Initialize() {
    DisplayInstrumentSelections();
}

void LevelSelectionMenu::OnInstrumentGroupSelected(const engine::Handle<engine::DataAsset>& value) {
    currentInstrumentGroup = AsGroup(value);
    DisplayInstrumentSelections();
}

// For 5 of 8 the share is 0.625, the percent 62.5 and the result 62; 7 of 8 gives 87.5 and so 88.
// Rounding to whole numbers here is what lets PercentageText print no decimals.
float LevelSelectionMenu::CompletionPercentage(int32_t completed, int32_t count) {
    if (count <= 0)
        return 0.0f; // 0 / 0 has no share: nothing to complete
    // volatile keeps each step in single precision, whatever the compiler would contract.
    volatile float share = static_cast<float>(completed) / static_cast<float>(count);
    volatile float percent = share * 100.0f;
    return std::nearbyint(percent); // the default rounding mode: halves to the even neighbour
}

std::string LevelSelectionMenu::PercentageText(float value) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    std::string text = kPercentageText;
    // The format must contain {0}: without it find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find("{0}"), 3, number);
    return text;
}

void LevelSelectionMenu::DisplayInstrumentSelections() {
    // Zeroed first because PopulateInstrumentGrid only adds to it; otherwise a second refresh
    // would count the solved instruments twice.
    totalCompletedInCurrentGroup = 0;
    PopulateInstrumentGrid();
    const InstrumentGroup* group = currentInstrumentGroup.Get();
    if (engine::Text* title = instrumentGrpTM.Get())
        title->SetText(group ? group->GroupName() : std::string());
    SetCompletionPercentageText(
        CompletionPercentage(totalCompletedInCurrentGroup, group ? group->instrumentCount() : 0));
    ToggleResetButtonVisibility(totalCompletedInCurrentGroup > 0);
    // A pop still running from the previous group is killed first, or two tweens would drive one
    // label's scale.
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    for (engine::Text* label : {instrumentGrpTM.Get(), completionPercentageTM.Get()})
        if (label)
            tweens.Kill(label->GetTransform());
    PopLabel(instrumentGrpTM.Get());
    PopLabel(completionPercentageTM.Get());
}

void LevelSelectionMenu::PopLabel(engine::Text* label) {
    if (!label)
        return;
    GetWorld()
        .GetService<engine::TweenManager>()
        .ScaleTo(label->GetTransform(), 1.0f, kLabelPopDuration)
        .From(kLabelPopFrom)
        .SetEase(engine::Ease::OutBack, kLabelPopOvershoot);
}

void LevelSelectionMenu::PopulateInstrumentGrid() {
    const InstrumentGroup* group = currentInstrumentGroup.Get();
    const int count = group ? group->instrumentCount() : 0;
    const int pool = static_cast<int>(instrumentInfoButtonPool.size());
    auto& tweens = GetWorld().GetService<engine::TweenManager>();

    // No taps on the grid while its tiles come in.
    if (engine::CanvasGroup* grid = instrumentSelectionGridCanvasGrp.Get()) {
        // The callbacks hold a handle instead of the pointer, since the grid may be gone by the
        // time the delay ends.
        const engine::Handle<engine::CanvasGroup> lock(grid);
        // An unlock left over from an earlier fill would make the grid interactable while the new
        // tiles are still coming in. The delayed call below is tied to the grid, which is how this
        // Kill finds it.
        tweens.Kill(*grid);
        tweens
            .DelayedCall(
                static_cast<float>(count) * kTileStagger,
                [lock] {
                    if (engine::CanvasGroup* g = lock.Get())
                        g->SetInteractable(true);
                },
                grid)
            .OnStart([lock] {
                if (engine::CanvasGroup* g = lock.Get())
                    g->SetInteractable(false);
            });
    }

    const engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    for (int i = 0; i < pool; ++i) {
        InstrumentInfoButton* tile = instrumentInfoButtonPool[static_cast<std::size_t>(i)].Get();
        if (!tile)
            continue;
        engine::Entity& entity = tile->GetEntity();
        if (i < count) {
            const engine::Handle<InstrumentInfo>& instrument =
                group->Instruments()[static_cast<std::size_t>(i)];
            const bool solved = instrument && SolvedFlags::IsSolved(prefs, *instrument);
            if (solved)
                ++totalCompletedInCurrentGroup;
            entity.SetActive(true);
            tile->SetInfo(instrument).Forget();
            tile->ChangeState(solved);
            tile->Appear(static_cast<float>(i) * kTileStagger);
        } else if (!entity.IsActiveSelf()) {
            // Going from 12 instruments to 5 deactivates tiles 5 to 11 and stops at tile 12. This
            // relies on the inactive tiles forming one run at the end; a gap in the middle would
            // leave later tiles showing.
            break; // the rest of the pool is inactive too
        } else {
            entity.SetActive(false);
        }
    }

    // A group larger than the pool shows what fits; its share counts the whole group all the same.
    if (count > pool) {
        engine::Log::Error("level selection: group '" + group->GroupName() + "' holds " +
                               std::to_string(count) + " instruments but the grid has " +
                               std::to_string(pool) + " tiles; only the first " + std::to_string(pool) +
                               " are shown",
                           this);
        // Starts where the tile loop ended, so no instrument is counted twice: with 12 tiles and
        // 14 instruments it looks at indexes 12 and 13.
        for (int i = pool; i < count; ++i)
            if (const InstrumentInfo* instrument = group->Instruments()[static_cast<std::size_t>(i)].Get())
                totalCompletedInCurrentGroup += SolvedFlags::IsSolved(prefs, *instrument) ? 1 : 0;
    }
}

void LevelSelectionMenu::SetCompletionPercentageText(float value) {
    if (engine::Text* label = completionPercentageTM.Get())
        label->SetText(PercentageText(value));
}

void LevelSelectionMenu::ToggleResetButtonVisibility(bool isVisible) {
    engine::RectTransform* rect = resetButtonRect.Get();
    if (!rect)
        return;
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Transform& transform = rect->GetTransform();
    if (isVisible) {
        // A second refresh during the pop-in lets it finish instead of starting over from 0.
        if (tweens.IsTweening(transform))
            return; // its pop-in is still running
        tweens.ScaleTo(transform, 1.0f, kResetPopDuration).From(0.0f).SetEase(engine::Ease::OutBack, 1.0f);
        return;
    }
    // Killed before the scale is set, or a running pop-in would write over the zero in its next
    // step.
    tweens.Kill(transform);
    transform.localScale = glm::vec3(0.0f);
}

// Touches the view only. The solved flags must be cleared before the next full refresh, which
// reads them again and would bring the solved tiles back.
void LevelSelectionMenu::ResetAllButtons() {
    const InstrumentGroup* group = currentInstrumentGroup.Get();
    const int count = group ? group->instrumentCount() : 0;
    const int pool = static_cast<int>(instrumentInfoButtonPool.size());
    for (int i = 0; i < pool && i < count; ++i)
        if (InstrumentInfoButton* tile = instrumentInfoButtonPool[static_cast<std::size_t>(i)].Get())
            tile->ChangeState(false);
    ToggleResetButtonVisibility(false);
    SetCompletionPercentageText(0.0f);
}

void LevelSelectionMenu::Reflect(engine::TypeBuilder<LevelSelectionMenu>& t) {
    t.Field("selectedInstrumentGroup", &LevelSelectionMenu::selectedInstrumentGroup);
    t.Field("instrumentGrpTM", &LevelSelectionMenu::instrumentGrpTM);
    t.Field("completionPercentageTM", &LevelSelectionMenu::completionPercentageTM);
    t.Field("instrumentSelectionGridCanvasGrp", &LevelSelectionMenu::instrumentSelectionGridCanvasGrp);
    t.Field("resetButtonRect", &LevelSelectionMenu::resetButtonRect);
    t.Field("instrumentInfoButtonPool", &LevelSelectionMenu::instrumentInfoButtonPool);
    t.EntryPoint("Initialize", &LevelSelectionMenu::Initialize);
    t.EntryPoint("ResetAllButtons", &LevelSelectionMenu::ResetAllButtons);
}

} // namespace Melodex::UI
