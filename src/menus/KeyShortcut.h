#pragma once
// A key that presses a button, for players at a keyboard: Escape on a screen's back control,
// Enter on its main button, digits on a list's rows. While the key goes down the button is
// pressed as a tap would press it (its onClick runs), provided a tap could reach it now: shown,
// on a visible canvas that takes pointer events, interactable with every canvas group above it,
// and of some size. Of the shortcuts of one key that could, only the front-most fires (the
// highest sorting order, then the highest priority, then the one enabled first), once a frame.
//
//   {"type": "MenuSystem.KeyShortcut", "fields": {"key": "Escape"}}      // beside a Button
//
// Without a keyboard (a phone) nothing happens. An unknown key name is logged once, naming the
// entity, and the shortcut takes no part.
//
// Stored fields (scene files): key (a key's name, see engine/input/Key.h), priority, button (a
// Button of the same scene; default: the one on its own entity).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"

#include <optional>
#include <string>

namespace engine {
class Selectable;
}

namespace MenuSystem {

class KeyShortcut : public engine::Component {
public:
    std::string key;
    int priority = 0;
    engine::Handle<engine::Button> button;

    std::optional<engine::Key> GetKey() const { return key_; }
    engine::Button* GetButton() const { return button.Get(); }

    // Whether a tap at the control's centre could reach it now (see above).
    static bool IsReachable(const engine::Selectable& control);
    // The sorting order a tap on the control is ranked by.
    static int SortingOrderOf(const engine::Selectable& control);

    static void Reflect(engine::TypeBuilder<KeyShortcut>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<engine::Key> key_;
};

} // namespace MenuSystem
