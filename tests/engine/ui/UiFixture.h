#pragma once
// A world with a 1080 x 1920 screen, a scene and scripted pointers, and helpers that build UI
// elements placed by their lower-left corner in the parent (pixels, for a canvas at scale 1).
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using Journal = std::vector<std::string>;

// Notes every pointer event its entity takes, as "<entity>.<event>".
class EventRecorder : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    explicit EventRecorder(Journal& journal) : journal_(&journal) {}
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }

private:
    void Note(const char* what) { journal_->push_back(GetEntity().GetName() + "." + what); }
    Journal* journal_;
};

struct UiTest : ::testing::Test {
    engine::QueuedPointerInput pointer; // outlives the world that reads it
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Ui");
    Journal journal;

    UiTest() {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                               engine::Entity* parent = nullptr) {
        engine::Entity* e = scene->CreateEntity(name, parent);
        auto* canvas = e->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        e->AddComponent<engine::UiHitTester>();
        return canvas;
    }

    // An element whose lower-left corner sits at (r.x, r.y) from its parent's lower-left corner.
    engine::RectTransform* MakeBox(const std::string& name, engine::Component* parent, engine::Rect r) {
        engine::Entity* e = scene->CreateEntity(name, &parent->GetEntity());
        auto* rt = e->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }

    engine::Image* MakeImage(const std::string& name, engine::Component* parent, engine::Rect r) {
        return MakeBox(name, parent, r)->GetEntity().AddComponent<engine::Image>();
    }

    EventRecorder* Record(engine::Component* c) {
        return c->GetEntity().AddComponent<EventRecorder>(journal);
    }

    std::string HitAt(glm::vec2 p) {
        engine::UiRaycastHit hit;
        if (!world.GetService<engine::UiEventSystem>().Raycast(p, hit))
            return "-";
        return hit.graphic->GetEntity().GetName();
    }

    void Tap(glm::vec2 p) {
        pointer.Tap(0, p);
        driver.StepFrames(2);
    }

    Journal Take() { return std::exchange(journal, {}); }
};

} // namespace uitest
