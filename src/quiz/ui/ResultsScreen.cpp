#include "src/quiz/ui/ResultsScreen.h"

#include "src/quiz/InstrumentDescription.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"

void ResultsScreen::Initialize() {
    AssetVariable* instrumentVariable = selectedInstrument.Get();
    Melodex::InstrumentInfo* instrument =
        instrumentVariable ? instrumentVariable->ValueAs<Melodex::InstrumentInfo>().Get() : nullptr;
    if (!instrument)
        return; // the screen is reached only after an answer; leave it as it is

    engine::Text* title = instrumentNameTM.Get();
    if (title)
        title->SetText(instrument->instrumentName);
    if (engine::Text* description = instrumentDescTM.Get())
        description->SetText(Melodex::InstrumentDescription::Full(instrument->description));

    // The next button is there unless the title names the group's last instrument. Without a
    // group, or with an empty one, there is nothing to move on to.
    AssetVariable* groupVariable = currentSelectedInstrumentGroup.Get();
    Melodex::InstrumentGroup* group =
        groupVariable ? groupVariable->ValueAs<Melodex::InstrumentGroup>().Get() : nullptr;
    bool showNext = false;
    if (group && !group->Instruments().empty()) {
        const Melodex::InstrumentInfo* last = group->Instruments().back().Get();
        const std::string& shown = title ? title->GetText() : instrument->instrumentName;
        showNext = !last || last->instrumentName != shown;
    }
    if (engine::Entity* next = nextButton.Get())
        next->SetActive(showNext);
}

void ResultsScreen::Reflect(engine::TypeBuilder<ResultsScreen>& t) {
    t.Field("selectedInstrument", &ResultsScreen::selectedInstrument);
    t.Field("currentSelectedInstrumentGroup", &ResultsScreen::currentSelectedInstrumentGroup);
    t.Field("nextButton", &ResultsScreen::nextButton);
    t.Field("instrumentNameTM", &ResultsScreen::instrumentNameTM);
    t.Field("instrumentDescTM", &ResultsScreen::instrumentDescTM);
    t.EntryPoint("Initialize", &ResultsScreen::Initialize);
}
