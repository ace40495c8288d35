#pragma once
// The main menu's total: how many instruments of the whole catalogue are solved, as "23 of 64
// solved", read from the solved flags whenever Refresh runs (the main menu's show signal).
//
//   total->Refresh();   // "23 of 64 solved"
//
// Stored fields (scene files): catalogue (an InstrumentCatalogue asset), label (a Text of the
// same scene; default: the one on its own entity). Entry point: Refresh.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/quiz/InstrumentCatalogue.h"

#include <string>

namespace Melodex::UI {

class ProgressTotalLabel : public engine::Component {
public:
    engine::Handle<InstrumentCatalogue> catalogue;
    engine::Handle<engine::Text> label;

    void Refresh();                                      // the label shows the total now
    static std::string TotalText(int solved, int count); // "23 of 64 solved"

    static void Reflect(engine::TypeBuilder<ProgressTotalLabel>& t);

protected:
    void OnCreate() override;
};

} // namespace Melodex::UI
