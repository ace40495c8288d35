#pragma once
// The quiz screen beside the instrument's model: prepares the answer boxes and the letter panel
// for the selected instrument, moves each tapped letter into the next empty box (a tap on a filled
// box gives the letter back), writes the built answer into the typed-answer variable after every
// placed letter, and shows the quiz logic's verdict: green boxes when right, red boxes and a
// horizontal shake when wrong; until a letter is taken back the letter panel is locked. It also
// swaps the answer view for an info view with the description (the name blanked until the
// instrument is solved, InstrumentDescription), and shows the AR controls.
//
//   editor data:  the screen's show  -> QuizScreen.Initialize, ToggleARPlacementToggleButton
//                 info / back        -> QuizScreen.ToggleInfoArea(true / false), alternately
//                 the title's back   -> QuizScreen.Back: closes the info area when it is open
//                                       (through closeInfoButton), else raises onBack
//                                       (wired to leave AR mode, then the quiz)
//                 onShowResults      -> the results again: a tap on a box of a right answer
//
// Escape presses the title's back, so it too closes the topmost thing first. A right answer on
// display keeps its letters: a box tapped then brings the results back, the way on after the
// results were closed with their x.
//
// It never calls the quiz logic: it writes userAnswer and follows isAnswerCorrect, both shared
// with the QuizManager, whose verdict comes back inside the letter tap that completed the answer.
// The variables are followed from before the first frame until destruction, shown or not.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/presentation/ar/ARModeToggle.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/SelectionPanel.h"
#include "src/quiz/ui/ToggleButton.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/StringVariable.h"

#include <glm/vec4.hpp>

namespace Melodex::UI {

class QuizScreen : public engine::Component {
public:
    static constexpr float ToggleAreaInfoDuration = 0.2f; // seconds, the info area's animation
    static inline const glm::vec4 RightColor{0.5f, 1.0f, 0.5f, 1.0f};
    static inline const glm::vec4 WrongColor{1.0f, 0.5f, 0.5f, 1.0f};

    engine::Handle<AssetVariable> selectedInstrument; // holds an InstrumentInfo
    engine::Handle<StringVariable> userAnswer;        // judged by the quiz logic
    engine::Handle<BoolVariable> isAnswerCorrect;     // set by the quiz logic
    engine::Handle<BoolVariable> isARAvailable;
    engine::Handle<BoolVariable> isInARMode;
    engine::Handle<BoolVariable> isARPlaneDetected;
    engine::Handle<AnswerPanel> answerPanel;
    engine::Handle<SelectionPanel> selectionPanel;
    engine::Handle<ARModeToggle> arModeToggle; // only shown or hidden here
    engine::Handle<ToggleButton> placementToggleButton;
    engine::Handle<engine::RectTransform> arMessageInstruction; // shown in AR mode while no surface is found
    engine::Handle<engine::Entity> clearAnswerBtn;
    engine::Handle<engine::RectTransform> infoHeader;
    engine::Handle<engine::Text> infoDetailsTM;
    engine::Handle<InstrumentInfo> instrument; // the current question's
    engine::Handle<engine::Button> closeInfoButton; // the info area's own close, pressed by Back
    engine::Signal<> onBack;         // Back with the info area closed: leave the quiz
    engine::Signal<> onShowResults;  // a box of a right answer tapped

    // Prepares the screen for the selected instrument; without one it changes nothing.
    void Initialize();
    // Shows (true) or hides (false) the info area in place of the two panels, with additive scale
    // tweens: switching back midway reverses smoothly, two showings in a row add up. Hiding puts
    // the two panels back at full size at once (a letter tapped at once is taken) and the info
    // panel, shrinking away, takes no taps.
    void ToggleInfoArea(bool isVisible);
    // Shows the placement toggle button only in AR mode, there in its initial state.
    void ToggleARPlacementToggleButton();
    // The title bar's back: the info area first, then the quiz itself (onBack).
    void Back();
    bool IsInfoAreaShown() const { return infoAreaShown_; }

    static void Reflect(engine::TypeBuilder<QuizScreen>& t);

protected:
    void OnStart() override;   // starts following the letter panel and the variables
    void OnDestroy() override; // stops

private:
    void OnChosenButton(const engine::Handle<ChoicesButton>& chosen);
    void OnFullyAnswered(bool isCorrect);
    void OnCheckForARAvailability(bool value);
    void OnPlaneDetected(bool value);
    void OnARMode(bool value);

    // What a filled box keeps to give its letter back when tapped.
    struct PlacedLetter {
        engine::Handle<QuizScreen> screen;
        engine::Handle<ChoicesButton> chosen;
        engine::Handle<AnswerBoxUnit> answerBoxUnit;
        void operator()() const;
    };
    void TakeBack(ChoicesButton* chosen, AnswerBoxUnit& answerBoxUnit);
    void SetLetterPanelInteractable(bool interactable);
    static void SetShown(engine::Entity* entity, bool shown);
    static bool ValueOf(const engine::Handle<BoolVariable>& variable);

    bool infoAreaShown_ = false; // the last ToggleInfoArea's state; false after Initialize
};

} // namespace Melodex::UI
