#pragma once
// The question the level selection's Reset asks before anything is forgotten, naming the group on
// display: "Reset Strings?". The dialog's show signal calls Initialize; the dialog's own Reset
// button raises events/ResetProgress, its Cancel (and Escape) close it and forget nothing.
//
// Stored fields (scene files): selectedInstrumentGroup (AssetVariable asset holding an
// InstrumentGroup), question (a Text of the same scene; default: the one on its own entity),
// questionText ("{0}" is the group's name). Entry point: Initialize.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/shared_state/AssetVariable.h"

#include <string>

namespace Melodex::UI {

class ResetQuestion : public engine::Component {
public:
    engine::Handle<AssetVariable> selectedInstrumentGroup;
    engine::Handle<engine::Text> question;
    std::string questionText = "Reset {0}?";

    void Initialize(); // the question for the group selected now

    // questionText with every "{0}" replaced by the name; "this group" stands for a missing one.
    static std::string QuestionFor(const std::string& format, const std::string& groupName);

    static void Reflect(engine::TypeBuilder<ResetQuestion>& t) {
        t.Field("selectedInstrumentGroup", &ResetQuestion::selectedInstrumentGroup);
        t.Field("question", &ResetQuestion::question);
        t.Field("questionText", &ResetQuestion::questionText);
        t.EntryPoint("Initialize", &ResetQuestion::Initialize);
    }

protected:
    void OnCreate() override;
};

} // namespace Melodex::UI
