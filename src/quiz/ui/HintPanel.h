#pragma once
// The quiz's two hints and the player's notes: "Reveal a letter" (revealCost notes) and "Remove
// decoys" (removeDecoysCost notes), each carried out by LetterHints the way taps are, each paid
// from the notes in the preferences (Notes), and the count of notes the player has.
//
//   editor data:  Reveal's button  -> HintPanel.RevealLetter
//                 Remove's button  -> HintPanel.RemoveDecoys
//
// A hint the player cannot pay for, or one that would do nothing (every letter right, no decoy
// left), is refused: nothing changes, and the message box says why ("You need 3 notes; you have
// 1") for messageSeconds, or until a letter is placed or taken back. A hint refused now is dimmed
// (refusedAlpha) and still takes taps, so that the reason can be read. Every frame it is shown,
// the panel reads the count and a hash of the letters (without allocating), and redoes its labels
// and dimming only when either changed, so a solve's notes, a tap or a new instrument show at once.
//
// Stored fields (scene files): selectedInstrument (asset variable), answerPanel, selectionPanel,
// revealCost, removeDecoysCost (0..Notes::kMost), notesLabel, revealCostLabel,
// removeDecoysCostLabel, notesFormat, costFormat ("{n}" is the number, "{notes}" it with "note"
// or "notes"), revealGroup, removeDecoysGroup (canvas groups dimmed), refusedAlpha, messageBox,
// messageLabel, messageSeconds (0.5..30). Entry points: RevealLetter, RemoveDecoys, Refresh.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/SelectionPanel.h"
#include "src/shared_state/AssetVariable.h"

#include <cstdint>
#include <string>

namespace Melodex::UI {

class HintPanel : public engine::Component {
public:
    engine::Handle<AssetVariable> selectedInstrument; // holds an InstrumentInfo
    engine::Handle<AnswerPanel> answerPanel;
    engine::Handle<SelectionPanel> selectionPanel;
    int32_t revealCost = 2;
    int32_t removeDecoysCost = 3;
    engine::Handle<engine::Text> notesLabel;
    engine::Handle<engine::Text> revealCostLabel;
    engine::Handle<engine::Text> removeDecoysCostLabel;
    std::string notesFormat = "{notes}";
    std::string costFormat = "{n}";
    engine::Handle<engine::CanvasGroup> revealGroup;
    engine::Handle<engine::CanvasGroup> removeDecoysGroup;
    float refusedAlpha = 0.5f;
    engine::Handle<engine::RectTransform> messageBox; // shown with a refusal
    engine::Handle<engine::Text> messageLabel;
    float messageSeconds = 2.5f;

    void RevealLetter();
    void RemoveDecoys();
    void Refresh(); // the count, the costs and the dimming, from the store and the letters as they are
                    // (only when the count, the instrument or the letters changed since the last)

    bool IsMessageShown() const;
    const std::string& Message() const; // the last refusal's text

    static void Reflect(engine::TypeBuilder<HintPanel>& t);

protected:
    void OnStart() override;   // checks the ranges
    void OnUpdate() override;  // Refresh
    void OnDisable() override; // the message goes with the screen

private:
    InstrumentInfo* Current() const;
    bool Pay(int32_t cost);                  // false, with the refusal shown, when too few notes
    void Refuse(const std::string& message); // shows it for messageSeconds
    void HideMessage();
    static std::string WithNumber(const std::string& format, int32_t n); // {n}: 3, {notes}: "3 notes"

    engine::Tween messageTimer_;
    std::string message_;
    uint64_t LettersSignature() const; // the boxes' letters and the shown buttons', hashed

    const InstrumentInfo* shownFor_ = nullptr; // the instrument the message was about,
    uint64_t lettersWhenShown_ = 0;            // and the letters then
    // What the last full refresh showed: a frame where none of it changed does no more.
    bool refreshed_ = false;
    int32_t refreshedNotes_ = 0;
    const InstrumentInfo* refreshedFor_ = nullptr;
    uint64_t refreshedLetters_ = 0;
};

} // namespace Melodex::UI
