#pragma once
// The value an entry point is called with: none, or one bool, int, float, text, 2D vector or
// object reference. Persistent calls authored in editor data carry one of these.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <string>
#include <variant>

namespace engine {

using Argument = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, Handle<Object>>;

enum class ArgumentKind { None, Bool, Int, Float, String, Vector2, Object };

inline ArgumentKind KindOf(const Argument& a) { return static_cast<ArgumentKind>(a.index()); }
const char* ArgumentKindName(ArgumentKind kind);

} // namespace engine
