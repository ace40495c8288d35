/*
 * Builds the dialog's question from a format and the selected group's name, read again at each
 * Initialize.
 */
#include "src/level_selection/ResetQuestion.h"

#include "engine/core/Entity.h"
#include "src/quiz/InstrumentGroup.h"

namespace Melodex::UI {

std::string ResetQuestion::QuestionFor(const std::string& format, const std::string& groupName) {
    const std::string name = groupName.empty() ? std::string("this group") : groupName;
    std::string text;
    text.reserve(format.size() + name.size());
    for (std::size_t i = 0; i < format.size();) {
        // Only the format is scanned, so a {0} inside a group's name stays as it is.
        if (format.compare(i, 3, "{0}") == 0) {
            text += name;
            i += 3;
        } else {
            text += format[i++];
        }
    }
    return text;
}

void ResetQuestion::OnCreate() {
    if (!question)
        question = GetEntity().GetComponent<engine::Text>();
}

void ResetQuestion::Initialize() {
    std::string name;
    // A missing variable, a missing group or a value of another type leaves the name empty, and
    // QuestionFor then falls back to its default words.
    if (const AssetVariable* v = selectedInstrumentGroup.Get())
        if (const auto* group = dynamic_cast<const InstrumentGroup*>(v->Value().Get()))
            name = group->GroupName();
    if (engine::Text* text = question.Get())
        text->SetText(QuestionFor(questionText, name));
}

} // namespace Melodex::UI
