/*
 * Refresh works out both labels afresh from the two asset variables, while OnVerdict changes only
 * the instrument label, when the shared answer variable reports true. Nothing here listens to the
 * group or instrument variables, so a new selection reaches the labels only through a call to
 * Refresh. The verdict subscription lasts from OnStart to OnDestroy.
 */
#include "src/quiz/ui/QuizTitleBar.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceService.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/SolvedFlags.h"

#include <algorithm>
#include <string>

namespace Melodex::UI {

void QuizTitleBar::OnStart() {
    if (BoolVariable* v = isAnswerCorrect.Get())
        v->Register(engine::Callback<bool>::Bind<&QuizTitleBar::OnVerdict>(this), VariableBase::kDeriveKey);
}

void QuizTitleBar::OnDestroy() {
    // The callback is built again from the same method and object as in OnStart; change one and
    // the other must follow, or the registration is not matched.
    if (BoolVariable* v = isAnswerCorrect.Get())
        v->Deregister(engine::Callback<bool>::Bind<&QuizTitleBar::OnVerdict>(this));
}

void QuizTitleBar::Refresh() {
    const AssetVariable* g = selectedGroup.Get();
    const AssetVariable* i = selectedInstrument.Get();
    const InstrumentGroup* group = g ? g->ValueAs<InstrumentGroup>().Get() : nullptr;
    const InstrumentInfo* instrument = i ? i->ValueAs<InstrumentInfo>().Get() : nullptr;
    if (engine::Text* label = groupLabel.Get()) {
        std::string text = group ? group->GroupName() : std::string();
        if (group && instrument) {
            const auto& list = group->Instruments();
            // Handles are compared, so the position comes from the asset itself and not its name.
            // The third of eight has index 2 and gives "3 of 8"; an instrument outside the group
            // leaves the group's name alone.
            const auto it = std::find(list.begin(), list.end(), engine::Handle<InstrumentInfo>(instrument));
            if (it != list.end())
                text += " \xC2\xB7 " + std::to_string(it - list.begin() + 1) + " of " + std::to_string(list.size());
        }
        label->SetText(text);
    }
    if (engine::Text* label = instrumentLabel.Get()) {
        // The null test must come first, since the solved lookup dereferences the instrument.
        const bool solved =
            instrument && SolvedFlags::IsSolved(engine::PreferenceService::Of(GetWorld()), *instrument);
        label->SetText(solved ? instrument->instrumentName : kUnsolvedName);
    }
}

void QuizTitleBar::OnVerdict(bool isCorrect) {
    if (!isCorrect)
        return;
    const AssetVariable* i = selectedInstrument.Get();
    // The name is set without asking SolvedFlags, so it does not matter whether the solve has been
    // stored by now.
    const InstrumentInfo* instrument = i ? i->ValueAs<InstrumentInfo>().Get() : nullptr;
    if (engine::Text* label = instrumentLabel.Get(); label && instrument)
        label->SetText(instrument->instrumentName);
}

void QuizTitleBar::Reflect(engine::TypeBuilder<QuizTitleBar>& t) {
    t.Field("selectedGroup", &QuizTitleBar::selectedGroup);
    t.Field("selectedInstrument", &QuizTitleBar::selectedInstrument);
    t.Field("isAnswerCorrect", &QuizTitleBar::isAnswerCorrect);
    t.Field("groupLabel", &QuizTitleBar::groupLabel);
    t.Field("instrumentLabel", &QuizTitleBar::instrumentLabel);
    t.EntryPoint("Refresh", &QuizTitleBar::Refresh);
}

} // namespace Melodex::UI
