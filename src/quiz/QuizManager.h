#pragma once
// The quiz logic, with no display of its own: follows the selected group and instrument, derives
// the expected answer (the name without its spaces), judges every full-length typed answer, reports
// the verdict through a flag and two signals, and records solved instruments in the preference
// store (key: the instrument's name exactly as authored; value 1).
//
// A right answer runs, in this order: the flag's callbacks, onAnswerCorrect, the store, the flush.
// While the optional isListening variable is true (the listening round: the model hidden), the
// store also keeps the instrument as named by ear (SolvedFlags::MarkHeard); the judging is the same.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/StringVariable.h"

#include <string>

namespace engine {
class PreferenceStore;
}

class QuizManager : public engine::Component {
public:
    engine::Handle<AssetVariable> selectedInstrument;      // holds an InstrumentInfo
    engine::Handle<AssetVariable> selectedInstrumentGroup; // holds an InstrumentGroup
    engine::Handle<BoolVariable> isCorrectVariable;
    engine::Handle<StringVariable> answerStringVariable;
    engine::Handle<BoolVariable> isListening; // optional: the listening round is on
    engine::Signal<> onAnswerCorrect;
    engine::Signal<> onAnswerWrong;

    engine::Handle<Melodex::InstrumentInfo> instrumentInfo; // the current instrument
    engine::Handle<Melodex::InstrumentGroup> currentGroup;
    std::string correctAnswer;

    void SetNextInstrument();           // selects the instrument after the current one in its group
    void ResetProgressOnCurrentGroup(); // forgets the solved state of the current group's instruments

    static void Reflect(engine::TypeBuilder<QuizManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AssessAnswer(const std::string& answer);
    void OnInstrumentSelected(const engine::Handle<engine::DataAsset>& value);
    void OnInstrumentGroupSelected(const engine::Handle<engine::DataAsset>& value);
    engine::PreferenceStore& Prefs() const;
};
