/*
 * Maps a component's dynamic type to a bit set of the UI roles it fulfils, and finds an entity's
 * rect or canvas with it. The first query for a type on a thread runs the whole row of
 * dynamic_casts in Compute; later ones read the result from a hash table indexed by the type_info
 * address. Each thread has its own table, so no locking is needed, and entries are not removed
 * once written.
 */
#include "engine/ui/ComponentKinds.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiHitTester.h"

#include <cstddef>
#include <typeinfo>

namespace engine {
namespace {
// The cast tests the dynamic type, so classes derived from T get the bit as well, and T may be an
// interface unrelated to Component.
template <class T> uint32_t If(const Component& c, uint32_t kind) {
    return dynamic_cast<const T*>(&c) ? kind : 0u;
}

uint32_t Compute(const Component& c) {
    // The bits are independent and one type can have several: an Image has at least GraphicKind
    // and LayoutElementKind. A new Kind needs its own line here, or Is() answers false for it.
    return If<RectTransform>(c, ComponentKinds::RectTransformKind) |
           If<Canvas>(c, ComponentKinds::CanvasKind) | If<CanvasGroup>(c, ComponentKinds::CanvasGroupKind) |
           If<UiHitTester>(c, ComponentKinds::HitTesterKind) | If<Graphic>(c, ComponentKinds::GraphicKind) |
           If<Selectable>(c, ComponentKinds::SelectableKind) |
           If<ILayoutElement>(c, ComponentKinds::LayoutElementKind) |
           If<ILayoutController>(c, ComponentKinds::LayoutControllerKind) |
           If<ILayoutSelfController>(c, ComponentKinds::LayoutSelfControllerKind) |
           If<ILayoutGroup>(c, ComponentKinds::LayoutGroupKind) |
           If<LayoutGroup>(c, ComponentKinds::LayoutGroupClassKind) |
           If<IPointerClickHandler>(c, ComponentKinds::PointerClickKind) |
           If<IPointerDownHandler>(c, ComponentKinds::PointerDownKind) |
           If<IPointerUpHandler>(c, ComponentKinds::PointerUpKind) |
           If<IPointerEnterHandler>(c, ComponentKinds::PointerEnterKind) |
           If<IPointerExitHandler>(c, ComponentKinds::PointerExitKind) |
           If<IBeginDragHandler>(c, ComponentKinds::BeginDragKind) |
           If<IDragHandler>(c, ComponentKinds::DragKind) |
           If<IEndDragHandler>(c, ComponentKinds::EndDragKind);
}

// An open-addressed table keyed by the address of the type's type_info. Should a type have two
// such objects (types split across shared libraries), it merely takes two slots, each computed
// correctly. A full table still answers, by computing.
struct Slot {
    const std::type_info* type;
    uint32_t kinds;
};
constexpr std::size_t kSlots = 512; // a power of two, far above the number of component types
// Thread-local storage starts zeroed, so a null type marks a free slot.
thread_local Slot t_slots[kSlots];
} // namespace

uint32_t ComponentKinds::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    // The lowest address bits hardly vary between aligned objects, so they are shifted out before
    // masking: address 0x12340 gives 0x1234, and its low nine bits give slot 52.
    std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
    for (std::size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) & (kSlots - 1)) {
        Slot& slot = t_slots[i];
        if (slot.type == type)
            return slot.kinds;
        // As entries stay in place, a free slot ends the search: the type would have been stored
        // here or earlier. It is computed and stored for the next query.
        if (!slot.type) {
            slot = {type, Compute(component)};
            return slot.kinds;
        }
    }
    return Compute(component);
}

RectTransform* ComponentKinds::FindRect(const Entity& entity) {
    // The kind bit has already proved the type, so a static_cast is enough. A destroyed component
    // is passed over and the search goes on to the next one.
    for (const auto& c : entity.GetComponents())
        if (Is(*c, RectTransformKind) && !c->IsDestroyed())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

Canvas* ComponentKinds::FindCanvas(const Entity& entity) {
    for (const auto& c : entity.GetComponents())
        if (Is(*c, CanvasKind) && !c->IsDestroyed())
            return static_cast<Canvas*>(c.get());
    return nullptr;
}

} // namespace engine
