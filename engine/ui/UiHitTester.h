#pragma once
// Marks a canvas as taking pointer events: the graphics of a canvas are hit only while an enabled
// hit-tester sits on the canvas's entity. A nested canvas follows the canvas it is part of unless
// it carries a hit-tester of its own. Switch it off together with the canvas to take a screen out
// of input while keeping it drawn (or the reverse).
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"

namespace engine {

class UiHitTester final : public Component {
public:
    static void Reflect(TypeBuilder<UiHitTester>& t) {
        t.EntryPointFn<bool>("SetEnabled", [](UiHitTester& c, bool on) { c.SetEnabled(on); });
    }
};

} // namespace engine
