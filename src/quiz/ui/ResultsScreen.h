#pragma once
// The screen after a right answer: the instrument's name as its title, its description, and a
// next button shown only while the selected group holds an instrument after this one.
//
// Initialize rewrites all three from the selected-instrument and selected-group variables each
// time; it keeps no state. Moving on is the quiz logic's SetNextInstrument, bound in editor data.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/shared_state/AssetVariable.h"

class ResultsScreen : public engine::Component {
public:
    engine::Handle<AssetVariable> selectedInstrument;             // holds an InstrumentInfo
    engine::Handle<AssetVariable> currentSelectedInstrumentGroup; // holds an InstrumentGroup
    engine::Handle<engine::Entity> nextButton;
    engine::Handle<engine::Text> instrumentNameTM;
    engine::Handle<engine::Text> instrumentDescTM;

    // Fills the screen for the selected instrument. A variable holding an asset of another kind
    // raises InvalidCastError; with no instrument selected nothing changes.
    void Initialize();

    static void Reflect(engine::TypeBuilder<ResultsScreen>& t);
};
