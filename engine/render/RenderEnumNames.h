#pragma once
// The names by which scene files give the renderer's enumerations ("Lit", "Unlit"; "Opaque",
// "Alpha", "Additive"). Every file that declares a field of one of these types includes this, so
// that every reader of such a field reads the same names.
#include "engine/reflection/FieldReaders.h"
#include "engine/render/GraphicsTypes.h"

namespace engine {

template <> struct EnumNames<Shading> { static constexpr const char* names[] = {"Lit", "Unlit"}; };
template <> struct EnumNames<BlendMode> {
    static constexpr const char* names[] = {"Opaque", "Alpha", "Additive"};
};

} // namespace engine
