#include "quiz/ui/QuizUi.h"

#include "quiz/ui/AnswerBoxUnit.h"
#include "quiz/ui/AnswerDisplayRow.h"
#include "quiz/ui/AnswerPanel.h"
#include "quiz/ui/ChoicesButton.h"
#include "quiz/ui/LetterKeys.h"
#include "quiz/ui/QuizScreen.h"
#include "quiz/ui/QuizTitleBar.h"
#include "quiz/ui/ResultsScreen.h"
#include "quiz/ui/SelectionPanel.h"
#include "quiz/ui/ToggleButton.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterQuizUiTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<AnswerBoxUnit>("AnswerBoxUnit");
    TypeRegistry::Register<AnswerDisplayRow>("AnswerDisplayRow");
    TypeRegistry::Register<AnswerPanel>("AnswerPanel");
    TypeRegistry::Register<Melodex::UI::ChoicesButton>("Melodex.UI.ChoicesButton");
    TypeRegistry::Register<Melodex::UI::SelectionPanel>("Melodex.UI.SelectionPanel");
    TypeRegistry::Register<Melodex::UI::QuizScreen>("Melodex.UI.QuizScreen");
    TypeRegistry::Register<ResultsScreen>("ResultsScreen");
    TypeRegistry::Register<ToggleButton>("ToggleButton");
    TypeRegistry::Register<Melodex::UI::QuizTitleBar>("Melodex.UI.QuizTitleBar");
    TypeRegistry::Register<Melodex::UI::LetterKeys>("Melodex.UI.LetterKeys");
}
