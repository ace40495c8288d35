#pragma once
// The level-selection screen's logic: for the selected group it shows the group's name as the
// title, a grid of instrument tiles from a fixed pool, the share of the group already solved
// ("38% Complete") and a reset button that is there only while something of the group is solved.
// It follows the selected-group variable and refills everything when a group button changes it.
//
//   menu->Initialize();        // refresh for the group on display (the screen's show signal)
//   menu->ResetAllButtons();   // after the quiz logic forgot the group's progress: all "???"
//
// The pool's tiles are never made or destroyed: the first tiles are filled, the rest deactivated,
// and the inactive ones always form the pool's tail (the scene must start that way). A group with
// more instruments than the pool has tiles is a content fault (melodex-content-check rejects it):
// the menu logs an error naming the group and both sizes and shows the first tiles' worth, while
// its percentage and reset button still count every instrument of the group. A group without
// instruments, or no group at all, shows no tile, "0% Complete" and no reset button.
//
// Stored fields (scene files): selectedInstrumentGroup (AssetVariable asset holding an
// InstrumentGroup), instrumentGrpTM, completionPercentageTM (Text components),
// instrumentSelectionGridCanvasGrp (the grid's CanvasGroup), resetButtonRect (RectTransform),
// instrumentInfoButtonPool (array of InstrumentInfoButton components, in grid order), all of the
// same scene. Entry points: Initialize, ResetAllButtons.
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/level_selection/InstrumentInfoButton.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/shared_state/AssetVariable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Melodex::UI {

class LevelSelectionMenu : public engine::Component {
public:
    static constexpr float kTileStagger = 0.05f; // seconds between two tiles' pop-ins
    static constexpr float kLabelPopDuration = 0.333f;
    static constexpr float kLabelPopFrom = 0.5f;
    static constexpr float kLabelPopOvershoot = 2.0f;
    static constexpr float kResetPopDuration = 0.25f;
    static constexpr const char* kPercentageText = "{0}% Complete";

    engine::Handle<AssetVariable> selectedInstrumentGroup;
    engine::Handle<engine::Text> instrumentGrpTM;
    engine::Handle<engine::Text> completionPercentageTM;
    engine::Handle<engine::CanvasGroup> instrumentSelectionGridCanvasGrp;
    engine::Handle<engine::RectTransform> resetButtonRect;
    std::vector<engine::Handle<InstrumentInfoButton>> instrumentInfoButtonPool;

    void Initialize();
    void ResetAllButtons();

    InstrumentGroup* CurrentGroup() const { return currentInstrumentGroup.Get(); }
    int32_t CompletedInCurrentGroup() const { return totalCompletedInCurrentGroup; }

    // completed / count * 100 in single precision, rounded half to even (1 of 8: 12, 3 of 8: 38);
    // 0 for a group without instruments.
    static float CompletionPercentage(int32_t completed, int32_t count);
    static std::string PercentageText(float value); // "38% Complete"

    static void Reflect(engine::TypeBuilder<LevelSelectionMenu>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInstrumentGroupSelected(const engine::Handle<engine::DataAsset>& value);
    void DisplayInstrumentSelections();
    void PopulateInstrumentGrid();
    void SetCompletionPercentageText(float value);
    void ToggleResetButtonVisibility(bool isVisible);
    void PopLabel(engine::Text* label);

    engine::Handle<InstrumentGroup> currentInstrumentGroup;
    int32_t totalCompletedInCurrentGroup = 0;
};

} // namespace Melodex::UI
