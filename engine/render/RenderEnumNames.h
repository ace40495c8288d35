#pragma once
// The names by which scene files give the renderer's enumerations ("Lit", "Unlit"; "Opaque",
// "Alpha", "Additive"; a camera's "SolidColor", "Depth", "Nothing"). Every file that declares a
// field of one of these types includes this, so that every reader of such a field reads the same
// names, in a unity build or not.
#include "engine/reflection/FieldReaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsTypes.h"

namespace engine {

template <> struct EnumNames<Shading> { static constexpr const char* names[] = {"Lit", "Unlit"}; };
template <> struct EnumNames<BlendMode> {
    static constexpr const char* names[] = {"Opaque", "Alpha", "Additive"};
};
template <> struct EnumNames<Camera::ClearFlags> {
    static constexpr const char* names[] = {"SolidColor", "Depth", "Nothing"};
};

} // namespace engine
