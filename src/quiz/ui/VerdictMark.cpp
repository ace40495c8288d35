/*
 * Two inputs drive one entity here: a bool variable pushes each verdict in through a callback, and
 * the answer panel is polled on every update. The callback fills in text and colour before it
 * activates the entity, while the update can only hide it. References are resolved again at each
 * use, so an unset one skips just the step that needs it.
 */
#include "src/quiz/ui/VerdictMark.h"

namespace Melodex::UI {

void VerdictMark::OnStart() {
    if (engine::Entity* shown = mark.Get())
        shown->SetActive(false);
    if (BoolVariable* v = isAnswerCorrect.Get())
        v->Register(engine::Callback<bool>::Bind<&VerdictMark::OnVerdict>(this), VariableBase::kDeriveKey);
}

void VerdictMark::OnDestroy() {
    if (BoolVariable* v = isAnswerCorrect.Get())
        v->Deregister(engine::Callback<bool>::Bind<&VerdictMark::OnVerdict>(this));
}

void VerdictMark::OnVerdict(bool isCorrect) {
    const AnswerPanel* answer = answerPanel.Get();
    // With no panel set, the verdict is shown unconditionally, and OnUpdate then never hides it.
    if (answer && !answer->areAllBoxesOccupied())
        return; // not the verdict of the answer on display
    if (engine::Text* text = label.Get()) {
        text->SetText(isCorrect ? rightText : wrongText);
        text->SetColor(isCorrect ? rightColor : wrongColor);
    }
    if (engine::Entity* shown = mark.Get())
        shown->SetActive(true);
}

void VerdictMark::OnUpdate() {
    const AnswerPanel* answer = answerPanel.Get();
    // IsShown has just resolved mark to a live entity, which is what allows the unchecked
    // dereference below.
    if (IsShown() && answer && !answer->areAllBoxesOccupied())
        mark->SetActive(false);
}

bool VerdictMark::IsShown() const {
    const engine::Entity* shown = mark.Get();
    return shown && shown->IsActiveSelf();
}

void VerdictMark::Reflect(engine::TypeBuilder<VerdictMark>& t) {
    t.Field("isAnswerCorrect", &VerdictMark::isAnswerCorrect);
    t.Field("answerPanel", &VerdictMark::answerPanel);
    t.Field("mark", &VerdictMark::mark);
    t.Field("label", &VerdictMark::label);
    t.Field("rightText", &VerdictMark::rightText);
    t.Field("wrongText", &VerdictMark::wrongText);
    t.Field("rightColor", &VerdictMark::rightColor);
    t.Field("wrongColor", &VerdictMark::wrongColor);
}

} // namespace Melodex::UI
