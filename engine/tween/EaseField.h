#pragma once
// Easing curves in editor data: a field of type engine::Ease reads the curve's name ("OutBack",
// see EaseName) or its number. Include this where such a field is declared.
#include "engine/reflection/FieldReaders.h"
#include "engine/tween/Ease.h"

namespace engine {

void ReadValue(Ease& out, const Json& j, LoadContext& ctx); // FieldError for an unknown name or number

} // namespace engine
