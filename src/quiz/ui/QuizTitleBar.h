#pragma once
// The quiz screen's title: the selected group's name with the instrument's place in it
// ("Strings · 3 of 8"), and the instrument's name once it is solved ("???" until then, so that
// the title never gives the answer away). It follows the quiz logic's verdict, so a right answer
// names the instrument at once; a solved instrument is named when it is shown again.
//
// Stored fields (scene files): selectedGroup, selectedInstrument (AssetVariable assets),
// isAnswerCorrect (BoolVariable asset), groupLabel, instrumentLabel (Text components of the same
// scene). Entry point: Refresh.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"

namespace Melodex::UI {

class QuizTitleBar : public engine::Component {
public:
    static constexpr const char* kUnsolvedName = "???";

    engine::Handle<AssetVariable> selectedGroup;
    engine::Handle<AssetVariable> selectedInstrument;
    engine::Handle<BoolVariable> isAnswerCorrect;
    engine::Handle<engine::Text> groupLabel;
    engine::Handle<engine::Text> instrumentLabel;

    void Refresh(); // both labels for the selected group and instrument

    static void Reflect(engine::TypeBuilder<QuizTitleBar>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnVerdict(bool isCorrect);
};

} // namespace Melodex::UI
