#pragma once
// One group (level) button of the level-selection screen. Tapped, it makes its group the selected
// group; every group button follows that variable and shows whether it is the selected one: an
// opaque background, its icon grown to 1.5 and no taps, or a transparent background, its icon at
// 1.0 and taps. The icon moves between the two sizes at 3 scale units a second (OutBack).
//
//   button->SelectAssignedInstrumentGroup();  // SelectedGroup = its group; every button follows
//   button->Initialize();                     // shows the selection made before it was listening
//                                             // and the group's share solved ("3/8")
//   button->ShowShareAfterReset();            // the selected group's progress was just forgotten
//
// The share is read from the solved flags when the button is initialised (the screen's show
// signal). Reset forgets the selected group's flags after the screen's own listener has run, so
// ShowShareAfterReset shows the selected group's share as none solved instead of reading it.
//
// Stored fields (scene files): selectedInstrumentGroup (AssetVariable asset holding an
// InstrumentGroup), instrumentGroup (InstrumentGroup asset), groupIconRect (a RectTransform of the
// same scene), groupNameLabel (a Text of the same scene, given the group's name when created), shareLabel
// (optional Text of the same scene: the share solved). The background Image and the Button are those on its own entity.
// Entry points: SelectAssignedInstrumentGroup, Initialize, ShowShare, ShowShareAfterReset.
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

#include <string>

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
    engine::Handle<engine::Text> shareLabel;     // optional: "3/8", the share solved

    void SelectAssignedInstrumentGroup(); // the selected group becomes this button's
    void Initialize();                    // shows the variable's current value and the share
    void ShowShare();                     // "solved/count" from the solved flags
    void ShowShareAfterReset();           // "0/count" when selected, else as ShowShare
    static std::string ShareText(int solved, int count); // "3/8"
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
