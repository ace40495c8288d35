#pragma once
// A selectable control that reports taps: onClick runs on every tap while it is active,
// enabled and interactable.
//
//   auto* button = entity->AddComponent<engine::Button>();
//   button->onClick.AddListener(engine::Callback<>(this, &Menu::Close));
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<Button>& t); // its stored fields and entry points (Button.cpp)
    Signal<> onClick;

    void OnPointerClick(const PointerEventData& event) override;
};

} // namespace engine
