/*
 * Keeps the canvases that register themselves in registration order and, on request, filters and
 * sorts them into a second list for drawing. Both lists hold plain pointers and own nothing, so a
 * canvas has to unregister before it is destroyed. The returned list is a reference to a member:
 * the next call refills it, and unregistering a canvas also removes it there.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/ui/Canvas.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

CanvasSystem::CanvasSystem(World& world) : WorldService(world) {
    registered_.reserve(16);
    ordered_.reserve(16);
}

CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::SetScreenSize(glm::vec2 pixels) {
    // Negative sizes become 0 on each axis separately.
    screenSize_ = glm::max(pixels, glm::vec2(0.0f));
}

const TextMeasurer& CanvasSystem::GetTextMeasurer() const {
    return measurer_ ? *measurer_ : static_cast<const TextMeasurer&>(fallbackMeasurer_);
}

const std::vector<Canvas*>& CanvasSystem::GetCanvasesInDrawOrder() {
    ordered_.clear();
    for (Canvas* c : registered_)
        if (c->IsSortingRoot() && c->IsVisible())
            ordered_.push_back(c);
    // Insertion sort: stable, allocation-free, and the list is short.
    for (std::size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* c = ordered_[i];
        const int order = c->GetSortingOrder();
        std::size_t j = i;
        // Strictly greater, so equal orders are not swapped: orders 2, 0, 2 become 0, 2, 2 with
        // the earlier registered 2 still first.
        for (; j > 0 && ordered_[j - 1]->GetSortingOrder() > order; --j)
            ordered_[j] = ordered_[j - 1];
        ordered_[j] = c;
    }
    return ordered_;
}

void CanvasSystem::Register(Canvas* canvas) {
    // Registering again moves the canvas to the end instead of listing it twice.
    Unregister(canvas);
    registered_.push_back(canvas);
}

void CanvasSystem::Unregister(Canvas* canvas) {
    registered_.erase(std::remove(registered_.begin(), registered_.end(), canvas), registered_.end());
    ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), canvas), ordered_.end());
}

} // namespace engine
