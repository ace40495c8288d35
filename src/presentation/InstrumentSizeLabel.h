#pragma once
// Shows the selected instrument's real size beside its model on the stage ("about 60 cm",
// "about 1.9 m"), so that instruments the stage shows alike (every model is one unit tall there)
// can be told apart by size. ShowSize, wired to the event that shows an instrument, writes the
// label; an instrument whose size is not known leaves it blank.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/shared_state/AssetVariable.h"

#include <string>

namespace Melodex {

class InstrumentSizeLabel : public engine::Component {
public:
    engine::Handle<AssetVariable> selectedInstrument;
    engine::Handle<engine::Text> label;

    void ShowSize(); // the label for the selected instrument

    // "about N cm" below a metre (to the nearest 5 cm from 20 cm, else the nearest cm),
    // "about N.N m" from a metre; "" for a size that is not positive or not a number.
    static std::string FormatSize(float metres);

    static void Reflect(engine::TypeBuilder<InstrumentSizeLabel>& t);
};

} // namespace Melodex
