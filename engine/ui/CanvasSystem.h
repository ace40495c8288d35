#pragma once
// The canvases of one world and the screen they are drawn on: the screen size in pixels, the text
// measurer labels are sized with, and the visible canvases in drawing order for the renderer and
// the hit-tests. Canvases join it while they are enabled.
//
//   auto& canvases = world.GetService<engine::CanvasSystem>();
//   canvases.SetScreenSize({1170.0f, 2532.0f});
//   for (engine::Canvas* c : canvases.GetCanvasesInDrawOrder()) c->CollectDrawItems(items);
#include "engine/core/WorldService.h"
#include "engine/ui/FixedAdvanceTextMeasurer.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class TextMeasurer;

class CanvasSystem final : public WorldService {
public:
    explicit CanvasSystem(World& world);
    ~CanvasSystem() override;

    glm::vec2 GetScreenSize() const { return screenSize_; } // pixels; 1080 x 1920 until told
    void SetScreenSize(glm::vec2 pixels);

    // Labels are measured with this (not owned; nullptr: the fixed-advance stand-in). Every call
    // counts as a new measurer: labels measure again (they keep their extent between changes).
    void SetTextMeasurer(const TextMeasurer* measurer) {
        measurer_ = measurer;
        ++measurerVersion_;
    }
    const TextMeasurer& GetTextMeasurer() const;
    uint64_t GetTextMeasurerVersion() const { return measurerVersion_; }

    // The visible canvases that are stack entries of their own (root canvases and nested ones
    // that override sorting), back to front: by sorting order, and for equal orders in the order
    // they were enabled (the latest in front). The list is refilled by every call.
    const std::vector<Canvas*>& GetCanvasesInDrawOrder();

    void Register(Canvas* canvas);   // by Canvas when enabled
    void Unregister(Canvas* canvas); // by Canvas when disabled

private:
    glm::vec2 screenSize_{1080.0f, 1920.0f};
    const TextMeasurer* measurer_ = nullptr;
    uint64_t measurerVersion_ = 1;
    FixedAdvanceTextMeasurer fallbackMeasurer_;
    std::vector<Canvas*> registered_; // enabled canvases, in the order they were enabled
    std::vector<Canvas*> ordered_;
};

} // namespace engine
