/*
 * Keeps a group button in step with the shared selected-group variable. A tap only writes the
 * variable; the look changes in ToggleSelection, which the variable calls while the button is
 * enabled and which Initialize calls with the current value. Buttons don't know each other: the
 * one gaining the selection and the one losing it each compare the new value with their own group.
 * The share label is refreshed separately, from the solved flags.
 */
#include "src/level_selection/InstrumentGroupButton.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/tween/TweenManager.h"
#include "src/quiz/SolvedFlags.h"

namespace Melodex::UI {

namespace {
constexpr glm::vec4 kSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kUnselectedColor{0.0f, 0.0f, 0.0f, 0.0f};
using GroupCallback = engine::Callback<engine::Handle<engine::DataAsset>>;
} // namespace

void InstrumentGroupButton::OnCreate() {
    button = GetEntity().GetComponent<engine::Button>();
    selectedBGImage = GetEntity().GetComponent<engine::Image>();
    // Starts out unselected; the real state comes with the first ToggleSelection.
    if (engine::Image* bg = selectedBGImage.Get())
        bg->SetColor(kUnselectedColor);
    if (engine::Text* label = groupNameLabel.Get())
        if (const InstrumentGroup* group = instrumentGroup.Get())
            label->SetText(group->GroupName());
}

void InstrumentGroupButton::OnEnable() {
    if (AssetVariable* v = selectedInstrumentGroup.Get())
        v->Register(GroupCallback(this, &InstrumentGroupButton::ToggleSelection), VariableBase::kDeriveKey);
}

void InstrumentGroupButton::OnDisable() {
    // The registration is found by an equal callback, so object and method must stay the same as
    // in OnEnable.
    if (AssetVariable* v = selectedInstrumentGroup.Get())
        v->Deregister(GroupCallback(this, &InstrumentGroupButton::ToggleSelection));
}

void InstrumentGroupButton::SelectAssignedInstrumentGroup() {
    // Sets no look here; the button changes when the variable calls ToggleSelection.
    if (AssetVariable* v = selectedInstrumentGroup.Get())
        v->SetValue(engine::Handle<engine::DataAsset>(instrumentGroup.Get()));
}

void InstrumentGroupButton::Initialize() {
    if (const AssetVariable* v = selectedInstrumentGroup.Get())
        ToggleSelection(v->Value());
    ShowShare();
}

std::string InstrumentGroupButton::ShareText(int solved, int count) {
    return std::to_string(solved) + "/" + std::to_string(count);
}

void InstrumentGroupButton::ShowShare() {
    engine::Text* label = shareLabel.Get();
    const InstrumentGroup* group = instrumentGroup.Get();
    if (!label)
        return;
    if (!group) {
        // Emptied so that no text set earlier stays on a button without a group.
        label->SetText("");
        return;
    }
    const engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    label->SetText(ShareText(SolvedFlags::CountSolved(prefs, *group), group->instrumentCount()));
}

void InstrumentGroupButton::ShowShareAfterReset() {
    engine::Text* label = shareLabel.Get();
    const InstrumentGroup* group = instrumentGroup.Get();
    // A selected group of 8 shows 0/8 even while its flags still say 3; other buttons read their
    // flags as usual.
    if (label && group && isSelected)
        label->SetText(ShareText(0, group->instrumentCount()));
    else
        ShowShare();
}

void InstrumentGroupButton::ToggleSelection(const engine::Handle<engine::DataAsset>& value) {
    engine::DataAsset* asset = value.Get();
    // The cast gives null both for an empty value and for an asset of another type, so asset is
    // tested too: empty means no selection, another type is an error. The throw comes before any
    // member changes, so the button keeps its previous look.
    auto* group = dynamic_cast<InstrumentGroup*>(asset);
    if (asset && !group)
        throw engine::InvalidCastError("the selected group '" + asset->GetName() +
                                       "' is not an InstrumentGroup");
    // The null test keeps a button without a group from counting as selected when the selection is
    // empty as well.
    isSelected = group && group == instrumentGroup.Get();
    if (engine::Button* b = button.Get())
        b->SetInteractable(!isSelected);
    if (engine::Image* bg = selectedBGImage.Get())
        bg->SetColor(isSelected ? kSelectedColor : kUnselectedColor);
    engine::RectTransform* iconRect = groupIconRect.Get();
    if (!iconRect)
        return;
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Transform& icon = iconRect->GetTransform();
    // A tween still running from the last change would compete with the new one for the same
    // scale.
    tweens.Kill(icon);
    // SetSpeedBased makes the third argument a speed instead of a duration: from 1.0 to 1.5 at 3
    // units a second takes 0.5 / 3, about 0.17 s.
    tweens.ScaleTo(icon, isSelected ? kSelectedIconScale : kIconScale, kIconTweenSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::OutBack);
}

void InstrumentGroupButton::Reflect(engine::TypeBuilder<InstrumentGroupButton>& t) {
    t.Field("selectedInstrumentGroup", &InstrumentGroupButton::selectedInstrumentGroup);
    t.Field("instrumentGroup", &InstrumentGroupButton::instrumentGroup);
    t.Field("groupIconRect", &InstrumentGroupButton::groupIconRect);
    t.Field("groupNameLabel", &InstrumentGroupButton::groupNameLabel);
    t.Field("shareLabel", &InstrumentGroupButton::shareLabel);
    t.EntryPoint("SelectAssignedInstrumentGroup", &InstrumentGroupButton::SelectAssignedInstrumentGroup);
    t.EntryPoint("Initialize", &InstrumentGroupButton::Initialize);
    t.EntryPoint("ShowShare", &InstrumentGroupButton::ShowShare);
    t.EntryPoint("ShowShareAfterReset", &InstrumentGroupButton::ShowShareAfterReset);
}

} // namespace Melodex::UI
