#pragma once
// The names by which scene files give a text alignment ("MiddleCenter", "LowerLeft"...), for the
// game's own alignment fields. Every file that reads an alignment field must see the same names:
// this is the same list, in the same order, as the UI toolkit's registration declares, so that
// every reading of an alignment is the same function wherever it is compiled.
#include "engine/reflection/FieldReaders.h"
#include "engine/ui/Alignment.h"

namespace engine {

template <> struct EnumNames<Alignment> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

} // namespace engine
