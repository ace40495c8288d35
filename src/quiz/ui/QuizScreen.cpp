#include "src/quiz/ui/QuizScreen.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/tween/TweenManager.h"
#include "src/quiz/InstrumentDescription.h"
#include "src/quiz/SolvedFlags.h"
#include "src/quiz/ui/LetterHints.h"

#include <string>

namespace Melodex::UI {

namespace {
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kShakeDuration = 0.5f;
const glm::vec3 kShakeStrength{10.0f, 0.0f, 0.0f}; // horizontal only
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;

engine::Transform* TransformOf(engine::Component* component) {
    return component ? &component->GetTransform() : nullptr;
}
} // namespace

// A handle left empty is skipped, and the screen then simply does not follow that source.
// OnDestroy finds the subscriptions through the same handles, so they must not be pointed
// elsewhere in between.
void QuizScreen::OnStart() {
    if (SelectionPanel* letters = selectionPanel.Get())
        letters->onSelected.AddListener(
            engine::Callback<engine::Handle<ChoicesButton>>::Bind<&QuizScreen::OnChosenButton>(this));
    if (BoolVariable* v = isAnswerCorrect.Get())
        v->Register(engine::Callback<bool>::Bind<&QuizScreen::OnFullyAnswered>(this),
                    VariableBase::kDeriveKey);
    if (BoolVariable* v = isARAvailable.Get())
        v->Register(engine::Callback<bool>::Bind<&QuizScreen::OnCheckForARAvailability>(this),
                    VariableBase::kDeriveKey);
    if (BoolVariable* v = isARPlaneDetected.Get())
        v->Register(engine::Callback<bool>::Bind<&QuizScreen::OnPlaneDetected>(this),
                    VariableBase::kDeriveKey);
    if (BoolVariable* v = isInARMode.Get())
        v->Register(engine::Callback<bool>::Bind<&QuizScreen::OnARMode>(this), VariableBase::kDeriveKey);
}

// The callbacks are bound to this, while the variables are shared and may live longer than the
// screen; one left behind would call into a destroyed object. Binding the same method to the same
// object again is what identifies the callback to remove, so a subscription added in OnStart needs
// its twin here.
void QuizScreen::OnDestroy() {
    if (SelectionPanel* letters = selectionPanel.Get())
        letters->onSelected.RemoveListener(
            engine::Callback<engine::Handle<ChoicesButton>>::Bind<&QuizScreen::OnChosenButton>(this));
    if (BoolVariable* v = isAnswerCorrect.Get())
        v->Deregister(engine::Callback<bool>::Bind<&QuizScreen::OnFullyAnswered>(this));
    if (BoolVariable* v = isARAvailable.Get())
        v->Deregister(engine::Callback<bool>::Bind<&QuizScreen::OnCheckForARAvailability>(this));
    if (BoolVariable* v = isARPlaneDetected.Get())
        v->Deregister(engine::Callback<bool>::Bind<&QuizScreen::OnPlaneDetected>(this));
    if (BoolVariable* v = isInARMode.Get())
        v->Deregister(engine::Callback<bool>::Bind<&QuizScreen::OnARMode>(this));
}

void QuizScreen::Initialize() {
    AssetVariable* selected = selectedInstrument.Get();
    InstrumentInfo* info = selected ? selected->ValueAs<InstrumentInfo>().Get() : nullptr;
    if (!info)
        return;
    instrument = info;

    if (AnswerPanel* answer = answerPanel.Get())
        answer->Initialize(info->instrumentName);

    // The letters as the judging sees them: UTF-16 units, the invariant upper case (never the
    // current locale's, whose rules could turn a letter into one the judging would not accept).
    if (SelectionPanel* panel = selectionPanel.Get())
        panel->PopulateChoices(LetterHints::AnswerLetters(info->instrumentName));

    // The info area starts hidden. A switch of the info area still running would add the rest of
    // its change on top of these scales: its tweens are completed first, and so is a shake, which
    // puts the answer panel back where it belongs.
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    const auto setScale = [&tweens](engine::Transform* t, float scale) {
        if (!t)
            return;
        tweens.Kill(*t, true);
        t->localScale = glm::vec3(scale);
    };
    setScale(TransformOf(selectionPanel.Get()), 1.0f);
    setScale(TransformOf(answerPanel.Get()), 1.0f);
    setScale(TransformOf(infoDetailsTM.Get()), 0.0f);
    setScale(TransformOf(infoHeader.Get()), 0.0f);
    infoAreaShown_ = false;

    // Until it is solved the description must not name the answer.
    if (engine::Text* details = infoDetailsTM.Get())
        details->SetText(InstrumentDescription::ForPlayer(
            *info, SolvedFlags::IsSolved(engine::PreferenceService::Of(GetWorld()), *info)));
    SetShown(clearAnswerBtn.Get(), true);

    OnPlaneDetected(true);
    OnCheckForARAvailability(ValueOf(isARAvailable));
}

// Nothing is changed until a box has been found, so a refused tap leaves the button available. The
// steps after that have an order: the box must hold its letter before the answer is built, and
// must have its take-back callback before the answer is published, since the verdict can arrive
// inside SetValue.
void QuizScreen::OnChosenButton(const engine::Handle<ChoicesButton>& chosenHandle) {
    ChoicesButton* chosen = chosenHandle.Get();
    AnswerPanel* answer = answerPanel.Get();
    if (!chosen || !answer || answer->areAllBoxesOccupied())
        return; // a full answer takes no more letters; the button stays available
    AnswerBoxUnit* box = answer->GetNextBoxToFillWith(chosen->CurrentLetter());
    if (!box)
        return;
    chosen->MarkAsUsed(true);
    box->SetLetter(chosen->CurrentLetter());
    // Three handles rather than pointers, because the callback stays in the box until the box is
    // reset and the objects could be gone by then.
    box->onClicked.AddListener(engine::Callback<>::FromFunction(PlacedLetter{this, chosen, box}));
    // The quiz logic judges at once; the verdict of a full answer comes back through
    // OnFullyAnswered before this returns.
    if (StringVariable* typed = userAnswer.Get())
        typed->SetValue(answer->GetConstructedAnswer());
}

// TakeBack resets the box and so removes this callback while it is running. Everything needed is
// therefore read out beforehand, and no member may be touched after the call.
void QuizScreen::PlacedLetter::operator()() const {
    QuizScreen* self = screen.Get();
    AnswerBoxUnit* box = answerBoxUnit.Get();
    if (self && box)
        self->TakeBack(chosen.Get(), *box);
}

void QuizScreen::TakeBack(ChoicesButton* chosen, AnswerBoxUnit& answerBoxUnit) {
    AnswerPanel* answer = answerPanel.Get();
    if (answer && answer->areAllBoxesOccupied() && ValueOf(isAnswerCorrect)) {
        onShowResults.Invoke(); // the solved answer stays; its results come back
        return;
    }
    if (answer && answer->areAllBoxesOccupied()) { // a verdict is on display: back to an open answer
        answer->ColorAnswerBoxes(kWhite);
        SetLetterPanelInteractable(true);
    }
    if (chosen)
        chosen->MarkAsUsed(false);
    answerBoxUnit.ResetState(); // empties the box and removes this callback with the others
    if (answer)
        answer->ReturnToSelection(&answerBoxUnit);
}

void QuizScreen::OnFullyAnswered(bool isCorrect) {
    AnswerPanel* answer = answerPanel.Get();
    if (answer)
        answer->ColorAnswerBoxes(isCorrect ? RightColor : WrongColor);
    SetLetterPanelInteractable(false);
    if (engine::Text* details = infoDetailsTM.Get(); details && isCorrect && instrument)
        details->SetText(InstrumentDescription::ForPlayer(*instrument, true));
    if (isCorrect || !answer)
        return;
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Transform& panel = answer->GetTransform();
    tweens.Kill(panel, true); // a shake still running ends where it started first
    tweens.ShakePosition(panel, kShakeDuration, kShakeStrength, kShakeVibrato, kShakeRandomness,
                         /*snapping=*/true, /*fadeOut=*/true);
}

void QuizScreen::ToggleInfoArea(bool isVisible) {
    infoAreaShown_ = isVisible;
    SetShown(clearAnswerBtn.Get(), !isVisible);
    const engine::Ease ease = isVisible ? engine::Ease::InSine : engine::Ease::OutSine;
    const glm::vec3 infoChange(isVisible ? 1.0f : -1.0f);
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    const auto scaleBy = [&](engine::Transform* t, glm::vec3 change) {
        if (t)
            tweens.ScaleBy(*t, change, ToggleAreaInfoDuration).SetEase(ease);
    };
    // Additive: each adds its change to whatever the others do, so a switch back midway is smooth.
    scaleBy(TransformOf(infoHeader.Get()), infoChange);
    scaleBy(TransformOf(infoDetailsTM.Get()), infoChange);
    // The panel over the letters takes taps only while it is coming or there: shrinking away, it
    // would catch the first letter tapped after it was closed.
    if (engine::RectTransform* header = infoHeader.Get())
        if (auto* panel = header->GetEntity().GetComponent<engine::Image>())
            panel->SetRaycastTarget(isVisible);
    if (isVisible) {
        scaleBy(TransformOf(answerPanel.Get()), -infoChange);
        scaleBy(TransformOf(selectionPanel.Get()), -infoChange);
        return;
    }
    // Closed, the answer and the letters are back at once, where a tap finds them, while the
    // info shrinks away over them.
    for (engine::Transform* t : {TransformOf(answerPanel.Get()), TransformOf(selectionPanel.Get())}) {
        if (!t)
            continue;
        tweens.Kill(*t, false);
        t->localScale = glm::vec3(1.0f);
    }
}

// The instruction needs three things at once: no surface, AR available and AR mode on. With AR
// mode off, a report of false still disables the placement toggle but shows no message.
void QuizScreen::OnPlaneDetected(bool value) {
    if (engine::RectTransform* instruction = arMessageInstruction.Get())
        SetShown(&instruction->GetEntity(), !value && ValueOf(isARAvailable) && ValueOf(isInARMode));
    if (ToggleButton* placement = placementToggleButton.Get())
        placement->SetIsInteractable(value);
}

// The argument is ignored and the variable read instead, so the callback and Initialize both
// follow its current value.
void QuizScreen::OnCheckForARAvailability(bool) {
    if (ARModeToggle* arSwitch = arModeToggle.Get())
        SetShown(&arSwitch->GetEntity(), ValueOf(isARAvailable));
}

void QuizScreen::OnARMode(bool value) {
    if (value)
        return; // the instruction waits for the next report that no surface is found
    if (engine::RectTransform* instruction = arMessageInstruction.Get())
        SetShown(&instruction->GetEntity(), false);
}

// Each call in AR mode puts the toggle back to its initial state; outside AR mode it is hidden and
// its state left alone.
void QuizScreen::ToggleARPlacementToggleButton() {
    ToggleButton* placement = placementToggleButton.Get();
    if (!placement)
        return;
    const bool inArMode = ValueOf(isInARMode);
    SetShown(&placement->GetEntity(), inArMode);
    if (inArMode)
        placement->Initialize();
}

void QuizScreen::Back() {
    if (infoAreaShown_) {
        // The close button's own wiring also swaps which of info and close takes taps.
        if (engine::Button* close = closeInfoButton.Get())
            close->onClick.Invoke();
        else
            ToggleInfoArea(false);
        return;
    }
    onBack.Invoke();
}

// Sets the group's flag, not those of the buttons, so a used button stays shut when the panel is
// unlocked.
void QuizScreen::SetLetterPanelInteractable(bool interactable) {
    if (SelectionPanel* letters = selectionPanel.Get())
        if (engine::CanvasGroup* group = letters->canvasGroup.Get())
            group->SetInteractable(interactable);
}

void QuizScreen::SetShown(engine::Entity* entity, bool shown) {
    if (entity)
        entity->SetActive(shown);
}

// A missing variable counts as false, which keeps the AR controls hidden in a scene without AR.
bool QuizScreen::ValueOf(const engine::Handle<BoolVariable>& variable) {
    const BoolVariable* v = variable.Get();
    return v && v->Value();
}

void QuizScreen::Reflect(engine::TypeBuilder<QuizScreen>& t) {
    t.Field("selectedInstrument", &QuizScreen::selectedInstrument);
    t.Field("userAnswer", &QuizScreen::userAnswer);
    t.Field("isAnswerCorrect", &QuizScreen::isAnswerCorrect);
    t.Field("isARAvailable", &QuizScreen::isARAvailable);
    t.Field("isInARMode", &QuizScreen::isInARMode);
    t.Field("isARPlaneDetected", &QuizScreen::isARPlaneDetected);
    t.Field("answerPanel", &QuizScreen::answerPanel);
    t.Field("selectionPanel", &QuizScreen::selectionPanel);
    t.Field("arModeToggle", &QuizScreen::arModeToggle);
    t.Field("placementToggleButton", &QuizScreen::placementToggleButton);
    t.Field("arMessageInstruction", &QuizScreen::arMessageInstruction);
    t.Field("clearAnswerBtn", &QuizScreen::clearAnswerBtn);
    t.Field("infoHeader", &QuizScreen::infoHeader);
    t.Field("infoDetailsTM", &QuizScreen::infoDetailsTM);
    t.Field("closeInfoButton", &QuizScreen::closeInfoButton);
    t.Field("onBack", &QuizScreen::onBack);
    t.Field("onShowResults", &QuizScreen::onShowResults);
    t.EntryPoint("Initialize", &QuizScreen::Initialize);
    t.EntryPoint("ToggleInfoArea", &QuizScreen::ToggleInfoArea);
    t.EntryPoint("ToggleARPlacementToggleButton", &QuizScreen::ToggleARPlacementToggleButton);
    t.EntryPoint("Back", &QuizScreen::Back);
}

} // namespace Melodex::UI
