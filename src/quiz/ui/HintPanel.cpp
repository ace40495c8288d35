/*
 * Sells two hints for notes and shows the note count, the prices and the reason for a refusal.
 * Both hints take the same path: find the instrument and the panels, check that the hint would do
 * something, pay, carry it out through LetterHints, refresh. The check comes before the payment,
 * so a useless hint costs nothing. OnUpdate calls Refresh, which compares the count, the
 * instrument and a hash of the letters with those of its last full pass. Refuse keeps an
 * instrument and a hash of its own, by which Refresh knows when a message is out of date.
 */
#include "src/quiz/ui/HintPanel.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/tween/TweenManager.h"
#include "src/quiz/Notes.h"
#include "src/quiz/ui/LetterHints.h"

#include <algorithm>
#include <cmath>

namespace Melodex::UI {

namespace {
constexpr float kShortestMessage = 0.5f, kLongestMessage = 30.0f; // seconds

std::string NotesWord(int32_t n) {
    return std::to_string(n) + (n == 1 ? " note" : " notes");
}

// A missing label is skipped, and text that is already there is not set again.
void SetText(engine::Text* label, const std::string& text) {
    if (label && label->GetText() != text)
        label->SetText(text);
}

// Exact comparison is enough here, as the aim is only to skip setting the very same value again.
void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group && group->GetAlpha() != alpha)
        group->SetAlpha(alpha);
}
} // namespace

void HintPanel::OnStart() {
    // A bad cost goes to the maximum and not to the nearest limit, so -1 does not turn into a free
    // hint.
    const auto checkCost = [this](int32_t& cost, const char* field) {
        if (cost >= 0 && cost <= Notes::kMost)
            return;
        engine::Log::Error("HintPanel '" + GetEntity().GetName() + "': " + field + " " +
                               std::to_string(cost) + " is not from 0 to " + std::to_string(Notes::kMost) +
                               "; " + std::to_string(Notes::kMost) + " is used",
                           this);
        cost = Notes::kMost;
    };
    checkCost(revealCost, "revealCost");
    checkCost(removeDecoysCost, "removeDecoysCost");
    // NaN would slip through the two comparisons, hence the finite test in front.
    if (!std::isfinite(messageSeconds) || messageSeconds < kShortestMessage ||
        messageSeconds > kLongestMessage) {
        engine::Log::Error("HintPanel '" + GetEntity().GetName() +
                               "': messageSeconds is not from 0.5 to 30; 2.5 is used",
                           this);
        messageSeconds = 2.5f;
    }
    // Corrected without a log entry: 1.7 becomes 1, and NaN or infinity becomes 0.5.
    refusedAlpha = std::isfinite(refusedAlpha) ? std::clamp(refusedAlpha, 0.0f, 1.0f) : 0.5f;
    HideMessage();
}

void HintPanel::OnUpdate() {
    Refresh();
}

void HintPanel::OnDisable() {
    HideMessage();
}

// Null stands both for a missing variable and for one that yields no InstrumentInfo; callers must
// check.
InstrumentInfo* HintPanel::Current() const {
    const AssetVariable* selected = selectedInstrument.Get();
    return selected ? selected->ValueAs<InstrumentInfo>().Get() : nullptr;
}

// Replaces the first occurrence of each placeholder; 7 and 3 are their lengths. "{n}" includes its
// closing brace and so does not match inside "{notes}". For n = 1, "{notes} ({n})" becomes "1 note
// (1)".
std::string HintPanel::WithNumber(const std::string& format, int32_t n) {
    std::string text = format;
    if (const auto at = text.find("{notes}"); at != std::string::npos)
        text.replace(at, 7, NotesWord(n));
    if (const auto at = text.find("{n}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(n));
    return text;
}

uint64_t HintPanel::LettersSignature() const {
    // FNV-1a over what the hints' effects depend on, read without allocating: it runs every frame.
    uint64_t hash = 1469598103934665603ull;
    // Each value is folded into the product of those before it, so the order of the letters counts
    // as well as which letters they are.
    const auto mix = [&hash](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    // An empty box mixes in 0 instead of being left out, so the same letter in another box gives
    // another sequence.
    if (const AnswerPanel* answer = answerPanel.Get())
        for (const auto& handle : answer->answerBoxUnitsAvailable)
            mix(handle && handle->isOccupied() ? handle->currentLetter() : 0u);
    // A char16_t ends at 0xFFFF, so this separator cannot be mistaken for a letter.
    mix(0x10000u); // between the boxes and the buttons
    // Buttons count by whether they are active, so hiding one changes the hash even though it
    // keeps its letter.
    if (const SelectionPanel* letters = selectionPanel.Get())
        for (const auto& handle : letters->choicesButtonsPool)
            mix(handle && handle->GetEntity().IsActiveInHierarchy() ? handle->CurrentLetter() : 0u);
    return hash;
}

void HintPanel::Refresh() {
    const int32_t have = Notes::Count(engine::PreferenceService::Of(GetWorld()));
    const InstrumentInfo* info = Current();
    const uint64_t letters = LettersSignature();
    // A refusal is about the letters as they were: another instrument, or a letter placed or
    // taken back since, and it says nothing any more.
    if (IsMessageShown() && (info != shownFor_ || letters != lettersWhenShown_))
        HideMessage();
    // Until refreshed_ is set the first pass always goes through, even if the values match the
    // defaults. Costs and formats are not compared: a change to them at run time shows with the
    // next full pass.
    if (refreshed_ && have == refreshedNotes_ && info == refreshedFor_ && letters == refreshedLetters_)
        return; // nothing the panel shows can have changed
    refreshed_ = true;
    refreshedNotes_ = have;
    refreshedFor_ = info;
    refreshedLetters_ = letters;
    SetText(notesLabel.Get(), WithNumber(notesFormat, have));
    SetText(revealCostLabel.Get(), WithNumber(costFormat, revealCost));
    SetText(removeDecoysCostLabel.Get(), WithNumber(costFormat, removeDecoysCost));
    const AnswerPanel* answer = answerPanel.Get();
    const SelectionPanel* panel = selectionPanel.Get();
    // Both stay false without an instrument or either panel, which leaves both hints dimmed.
    bool canReveal = false, canRemove = false;
    if (info && answer && panel) {
        const std::u16string right = LetterHints::AnswerLetters(info->instrumentName);
        // These are the same conditions that RevealLetter and RemoveDecoys test, so the dimming
        // agrees with what a tap would do. The cost is compared first, and the letters are only
        // examined when it can be paid.
        canReveal = have >= revealCost && LetterHints::CanReveal(*answer, right);
        canRemove = have >= removeDecoysCost && !LetterHints::FreeDecoys(*answer, *panel, right).empty();
    }
    SetAlpha(revealGroup.Get(), canReveal ? 1.0f : refusedAlpha);
    SetAlpha(removeDecoysGroup.Get(), canRemove ? 1.0f : refusedAlpha);
}

bool HintPanel::Pay(int32_t cost) {
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    // Read before the spending, for the refusal text. A failed payment returns without a flush.
    const int32_t have = Notes::Count(prefs);
    if (!Notes::Spend(prefs, cost)) {
        Refuse("You need " + NotesWord(cost) + "; you have " + std::to_string(have));
        return false;
    }
    prefs.Flush();
    return true;
}

// With something unassigned it returns silently; the refusals are for the player, not for an
// incomplete setup.
void HintPanel::RevealLetter() {
    InstrumentInfo* info = Current();
    AnswerPanel* answer = answerPanel.Get();
    SelectionPanel* letters = selectionPanel.Get();
    if (!info || !answer || !letters)
        return;
    const std::u16string right = LetterHints::AnswerLetters(info->instrumentName);
    if (!LetterHints::CanReveal(*answer, right)) {
        Refuse("Every letter is already in place");
        return;
    }
    // Payment comes before the letter is placed, so the price is met from the notes held now and
    // not from those a solve would add. With 1 note and a cost of 2 the hint is refused, even if
    // it would finish the answer.
    if (!Pay(revealCost))
        return;
    HideMessage();
    // The letter can finish the answer: it is judged, and a solve's notes added, inside this call.
    if (!LetterHints::Reveal(*answer, *letters, right)) {
        Notes::Add(engine::PreferenceService::Of(GetWorld()), revealCost); // nothing placed: nothing paid
        // Pay has already flushed the lower count, so the refund needs a flush of its own.
        engine::PreferenceService::Of(GetWorld()).Flush();
    }
    Refresh();
}

void HintPanel::RemoveDecoys() {
    InstrumentInfo* info = Current();
    AnswerPanel* answer = answerPanel.Get();
    SelectionPanel* letters = selectionPanel.Get();
    if (!info || !answer || !letters)
        return;
    const std::u16string right = LetterHints::AnswerLetters(info->instrumentName);
    // Asked before paying, with the same call that Refresh uses for the dimming.
    if (LetterHints::FreeDecoys(*answer, *letters, right).empty()) {
        Refuse("No decoys left to remove");
        return;
    }
    if (!Pay(removeDecoysCost))
        return;
    HideMessage();
    // No refund follows, unlike in RevealLetter: the list of free decoys was found not to be empty
    // just before the payment.
    LetterHints::RemoveDecoys(*answer, *letters, right);
    Refresh();
}

// Records the instrument and the letters along with the text; Refresh hides the message as soon as
// either differs. A new refusal replaces the one on show.
void HintPanel::Refuse(const std::string& message) {
    message_ = message;
    shownFor_ = Current();
    lettersWhenShown_ = LettersSignature();
    SetText(messageLabel.Get(), message);
    if (engine::RectTransform* box = messageBox.Get())
        box->GetEntity().SetActive(true);
    // Without this the timer of an earlier refusal would cut the new one short: at 2.5 seconds
    // each, a second refusal after 2 seconds would be gone in half a second.
    messageTimer_.Kill();
    // The handle lets the callback notice that the panel no longer exists.
    const engine::Handle<HintPanel> self(this);
    messageTimer_ = GetWorld().GetService<engine::TweenManager>().DelayedCall(
        messageSeconds,
        [self] {
            if (HintPanel* panel = self.Get())
                panel->HideMessage();
        },
        this);
}

// Also stops the timer, so hiding early leaves no callback pending. message_ is kept, and
// Message() still returns the last refusal.
void HintPanel::HideMessage() {
    messageTimer_.Kill();
    if (engine::RectTransform* box = messageBox.Get())
        box->GetEntity().SetActive(false);
}

// Depends on the box alone: without one it returns false, even just after a refusal.
bool HintPanel::IsMessageShown() const {
    const engine::RectTransform* box = messageBox.Get();
    return box && box->GetEntity().IsActiveSelf();
}

const std::string& HintPanel::Message() const {
    return message_;
}

// Scene files store the fields under these strings, and buttons call the entry points by them, so
// they must stay the same when a member is renamed.
void HintPanel::Reflect(engine::TypeBuilder<HintPanel>& t) {
    t.Field("selectedInstrument", &HintPanel::selectedInstrument);
    t.Field("answerPanel", &HintPanel::answerPanel);
    t.Field("selectionPanel", &HintPanel::selectionPanel);
    t.Field("revealCost", &HintPanel::revealCost);
    t.Field("removeDecoysCost", &HintPanel::removeDecoysCost);
    t.Field("notesLabel", &HintPanel::notesLabel);
    t.Field("revealCostLabel", &HintPanel::revealCostLabel);
    t.Field("removeDecoysCostLabel", &HintPanel::removeDecoysCostLabel);
    t.Field("notesFormat", &HintPanel::notesFormat);
    t.Field("costFormat", &HintPanel::costFormat);
    t.Field("revealGroup", &HintPanel::revealGroup);
    t.Field("removeDecoysGroup", &HintPanel::removeDecoysGroup);
    t.Field("refusedAlpha", &HintPanel::refusedAlpha);
    t.Field("messageBox", &HintPanel::messageBox);
    t.Field("messageLabel", &HintPanel::messageLabel);
    t.Field("messageSeconds", &HintPanel::messageSeconds);
    t.EntryPoint("RevealLetter", &HintPanel::RevealLetter);
    t.EntryPoint("RemoveDecoys", &HintPanel::RemoveDecoys);
    t.EntryPoint("Refresh", &HintPanel::Refresh);
}

} // namespace Melodex::UI
