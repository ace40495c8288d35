/*
 * Ties each of the quiz screen's component classes to the string that the engine's type registry
 * knows it by. It creates no component and keeps no state of its own. A new component stored in
 * scenes needs both its include and its line in this function.
 */
#include "src/quiz/ui/QuizUi.h"

#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/AnswerDisplayRow.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/Celebration.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/HintPanel.h"
#include "src/quiz/ui/LetterKeys.h"
#include "src/quiz/ui/ListeningCurtain.h"
#include "src/quiz/ui/QuizScreen.h"
#include "src/quiz/ui/QuizTitleBar.h"
#include "src/quiz/ui/ResultsScreen.h"
#include "src/quiz/ui/SelectionPanel.h"
#include "src/quiz/ui/StageHint.h"
#include "src/quiz/ui/ToggleButton.h"
#include "src/quiz/ui/VerdictMark.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterQuizUiTypes() {
    using engine::TypeRegistry;
    // The strings are stored names, independent of the C++ identifiers, so renaming a class must
    // leave its string alone. Classes in the global namespace use their bare name; those in
    // Melodex::UI carry the namespace with dots, as in "Melodex.UI.StageHint".
    TypeRegistry::Register<AnswerBoxUnit>("AnswerBoxUnit");
    TypeRegistry::Register<Melodex::UI::StageHint>("Melodex.UI.StageHint");
    TypeRegistry::Register<AnswerDisplayRow>("AnswerDisplayRow");
    TypeRegistry::Register<AnswerPanel>("AnswerPanel");
    TypeRegistry::Register<Melodex::UI::ChoicesButton>("Melodex.UI.ChoicesButton");
    TypeRegistry::Register<Melodex::UI::SelectionPanel>("Melodex.UI.SelectionPanel");
    TypeRegistry::Register<Melodex::UI::QuizScreen>("Melodex.UI.QuizScreen");
    TypeRegistry::Register<ResultsScreen>("ResultsScreen");
    TypeRegistry::Register<ToggleButton>("ToggleButton");
    TypeRegistry::Register<Melodex::UI::QuizTitleBar>("Melodex.UI.QuizTitleBar");
    TypeRegistry::Register<Melodex::UI::LetterKeys>("Melodex.UI.LetterKeys");
    TypeRegistry::Register<Melodex::UI::ListeningCurtain>("Melodex.UI.ListeningCurtain");
    TypeRegistry::Register<Melodex::UI::HintPanel>("Melodex.UI.HintPanel");
    TypeRegistry::Register<Melodex::UI::VerdictMark>("Melodex.UI.VerdictMark");
    TypeRegistry::Register<Melodex::UI::Celebration>("Melodex.UI.Celebration");
}
