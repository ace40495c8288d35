/*
 * Listens to three shared variables while enabled, turns the selected instrument into an expected
 * answer and compares each typed string with it. The selection callbacks fill instrumentInfo,
 * correctAnswer and currentGroup, which the other methods then read. SetNextInstrument writes only
 * the shared selection variable, so the fields here follow through the callback instead of being
 * set directly. Progress goes to the world's preference store by way of SolvedFlags, and both
 * methods that change it end with a flush.
 */
#include "src/quiz/QuizManager.h"

#include "engine/core/Utf16.h"
#include "engine/prefs/PreferenceService.h"
#include "src/quiz/SolvedFlags.h"

#include <algorithm>

void QuizManager::OnEnable() {
    if (auto* v = answerStringVariable.Get())
        v->Register(engine::Callback<std::string>(this, &QuizManager::AssessAnswer), VariableBase::kDeriveKey);
    if (auto* v = selectedInstrument.Get())
        v->Register(engine::Callback<engine::Handle<engine::DataAsset>>(this, &QuizManager::OnInstrumentSelected),
                    VariableBase::kDeriveKey);
    if (auto* v = selectedInstrumentGroup.Get()) {
        v->Register(engine::Callback<engine::Handle<engine::DataAsset>>(this, &QuizManager::OnInstrumentGroupSelected),
                    VariableBase::kDeriveKey);
        // Picks up a group chosen before this component was enabled; the callback reports later
        // choices.
        currentGroup = v->ValueAs<Melodex::InstrumentGroup>();
    }
}

void QuizManager::OnDisable() {
    // The callbacks are rebuilt here, not stored, so each must name the same object and method as
    // its counterpart in OnEnable.
    if (auto* v = answerStringVariable.Get())
        v->Deregister(engine::Callback<std::string>(this, &QuizManager::AssessAnswer));
    if (auto* v = selectedInstrument.Get())
        v->Deregister(engine::Callback<engine::Handle<engine::DataAsset>>(this, &QuizManager::OnInstrumentSelected));
    if (auto* v = selectedInstrumentGroup.Get())
        v->Deregister(engine::Callback<engine::Handle<engine::DataAsset>>(this, &QuizManager::OnInstrumentGroupSelected));
}

void QuizManager::OnInstrumentSelected(const engine::Handle<engine::DataAsset>& value) {
    engine::DataAsset* asset = value.Get();
    // The cast turns a null asset into null, so an emptied selection passes the check below and
    // clears the current instrument. Only a non-null asset of another type throws, and it does so
    // before any field changes.
    auto* info = dynamic_cast<Melodex::InstrumentInfo*>(asset);
    if (asset && !info)
        throw engine::InvalidCastError("the selected instrument '" + asset->GetName() + "' is not an InstrumentInfo");
    instrumentInfo = info;
    // Needed because the copy below appends: without it each new name would be added to the last
    // one. "Bass Drum" becomes "BassDrum"; characters other than the space, such as hyphens, stay.
    correctAnswer.clear();
    if (info)
        std::remove_copy(info->instrumentName.begin(), info->instrumentName.end(), std::back_inserter(correctAnswer), ' ');
}

void QuizManager::OnInstrumentGroupSelected(const engine::Handle<engine::DataAsset>& value) {
    engine::DataAsset* asset = value.Get();
    auto* group = dynamic_cast<Melodex::InstrumentGroup*>(asset);
    if (asset && !group)
        throw engine::InvalidCastError("the selected group '" + asset->GetName() + "' is not an InstrumentGroup");
    currentGroup = group;
}

void QuizManager::AssessAnswer(const std::string& answer) {
    // Only while an instrument is current: before any selection the expected answer is empty, and
    // an empty answer would otherwise count as right and be stored under no instrument's name.
    Melodex::InstrumentInfo* info = instrumentInfo.Get();
    if (!info)
        return;
    // An answer of another length gets no verdict: neither signal is raised and the flag keeps its
    // last value. For "BassDrum", seven letters return here and the eighth leads to the
    // comparison.
    if (engine::Utf16Length(answer) != engine::Utf16Length(correctAnswer))
        return;
    if (!engine::EqualsIgnoreCaseInvariant(correctAnswer, answer)) {
        if (auto* flag = isCorrectVariable.Get())
            flag->SetValue(false);
        onAnswerWrong.Invoke();
        return;
    }
    const engine::Handle<Melodex::InstrumentInfo> solved(info); // the signal's wiring may change the selection
    if (auto* flag = isCorrectVariable.Get())
        flag->SetValue(true);
    // Raised before the store is written: SolveRewards reads the solved flag during this signal,
    // and would take every answer for a repeat if it were already set.
    onAnswerCorrect.Invoke();
    engine::PreferenceStore& prefs = Prefs();
    if (const Melodex::InstrumentInfo* instrument = solved.Get()) {
        Melodex::SolvedFlags::MarkSolved(prefs, *instrument);
        // An unset variable counts as not listening. The heard mark is added to the solved mark
        // and never replaces it.
        if (const BoolVariable* listening = isListening.Get(); listening && listening->Value())
            Melodex::SolvedFlags::MarkHeard(prefs, *instrument);
    }
    prefs.Flush();
}

void QuizManager::SetNextInstrument() {
    Melodex::InstrumentGroup* group = currentGroup.Get();
    AssetVariable* selected = selectedInstrument.Get();
    if (!group || !selected)
        return;
    const auto& list = group->Instruments();
    const auto it = std::find(list.begin(), list.end(), instrumentInfo);
    // Signed, so that -1 can mean "not found" and the size minus one is -1 for an empty list. With
    // three instruments, index 2 equals 3 - 1 and stops; an instrument from outside the list gives
    // -1 and moves to entry 0.
    const long index = it == list.end() ? -1 : static_cast<long>(it - list.begin());
    if (index == static_cast<long>(list.size()) - 1)
        return; // the last one (an empty group has no instrument to move to either)
    selected->SetValue(engine::Handle<engine::DataAsset>(list[static_cast<std::size_t>(index + 1)]));
}

void QuizManager::ResetProgressOnCurrentGroup() {
    engine::PreferenceStore& prefs = Prefs();
    // Only stored marks are removed; the selection and the expected answer stay as they are.
    if (Melodex::InstrumentGroup* group = currentGroup.Get())
        for (const auto& instrument : *group)
            if (instrument)
                Melodex::SolvedFlags::Forget(prefs, *instrument);
    prefs.Flush();
}

engine::PreferenceStore& QuizManager::Prefs() const { return engine::PreferenceService::Of(GetWorld()); }

// instrumentInfo, currentGroup and correctAnswer are not registered, since they are run-time state
// derived from the variables.
void QuizManager::Reflect(engine::TypeBuilder<QuizManager>& t) {
    t.Field("selectedInstrument", &QuizManager::selectedInstrument);
    t.Field("selectedInstrumentGroup", &QuizManager::selectedInstrumentGroup);
    t.Field("isCorrectVariable", &QuizManager::isCorrectVariable);
    t.Field("answerStringVariable", &QuizManager::answerStringVariable);
    t.Field("isListening", &QuizManager::isListening);
    t.Field("onAnswerCorrect", &QuizManager::onAnswerCorrect);
    t.Field("onAnswerWrong", &QuizManager::onAnswerWrong);
    t.EntryPoint("SetNextInstrument", &QuizManager::SetNextInstrument);
    t.EntryPoint("ResetProgressOnCurrentGroup", &QuizManager::ResetProgressOnCurrentGroup);
}
