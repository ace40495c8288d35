#pragma once
// A selectable control that reports taps: onClick runs on every tap while it is active,
// enabled and interactable.
//
//   auto* button = entity->AddComponent<engine::Button>();
//   button->onClick.AddListener(engine::Callback<>(this, &Menu::Close));
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;

    void OnPointerClick(const PointerEventData& event) override;
};

} // namespace engine
