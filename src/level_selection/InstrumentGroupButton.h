#pragma once
// One group (level) button of the level-selection screen. Tapped, it makes its group the selected
// group; every group button follows that variable and shows whether it is the selected one: an
// opaque background, its icon grown to 1.5 and no taps, or a transparent background, its icon at
// 1.0 and taps. The icon moves between the two sizes at 3 scale units a second (OutBack).
//
//   button->SelectAssignedInstrumentGroup();  // SelectedGroup = its group; every button follows
//   button->Initialize();                     // shows the selection made before it was listening
//
// Stored fields (scene files): selectedInstrumentGroup (AssetVariable asset holding an
// InstrumentGroup), instrumentGroup (InstrumentGroup asset), groupIconRect (a RectTransform of the
// same scene), groupNameLabel (a Text of the same scene, given the group's name when created). The background Image and the Button are those on its own entity.
// Entry points: SelectAssignedInstrumentGroup, Initialize.
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/shared_state/AssetVariable.h"

namespace Melodex::UI {

class InstrumentGroupButton : public engine::Component {
public:
    static constexpr float kSelectedIconScale = 1.5f;
    static constexpr float kIconScale = 1.0f;
    static constexpr float kIconTweenSpeed = 3.0f; // scale units a second

    engine::Handle<AssetVariable> selectedInstrumentGroup;
    engine::Handle<InstrumentGroup> instrumentGroup;
    engine::Handle<engine::RectTransform> groupIconRect;
    engine::Handle<engine::Text> groupNameLabel; // optional: the caption under the icon

    void SelectAssignedInstrumentGroup(); // the selected group becomes this button's
    void Initialize();                    // shows the variable's current value
    bool IsSelected() const { return isSelected; }

    static void Reflect(engine::TypeBuilder<InstrumentGroupButton>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ToggleSelection(const engine::Handle<engine::DataAsset>& value);

    engine::Handle<engine::Image> selectedBGImage;
    engine::Handle<engine::Button> button;
    bool isSelected = false;
};

} // namespace Melodex::UI
