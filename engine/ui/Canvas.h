#pragma once
// The root of a UI tree: the graphics below it are drawn and hit-tested together, in hierarchy
// order (later siblings and children in front), and canvases are stacked by sorting order (higher
// in front). A disabled canvas is neither drawn nor hit. A root canvas (none above it) covers the
// screen; its canvas scaler maps a layout designed for a reference resolution onto any screen:
//
//   ScaleWithScreenSize, by its screen match mode:
//     MatchWidthOrHeight  factor = 2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match)
//     Expand              factor = min(screen.x / ref.x, screen.y / ref.y): the canvas holds the
//                         whole reference rect whatever the screen's shape, and more on one axis
//     Shrink              factor = max(...): the canvas fits inside the reference rect
//   ConstantPixelSize:    factor = the constant scale factor
//
// and the canvas measures screen / factor canvas units. With Expand, a child of the reference
// size anchored at the centre keeps the designed shape on every screen, centred, while children
// stretched over the canvas (a background) fill the rest. A canvas below another is part of it
// (same sorting order) unless it overrides sorting, which makes it a stack entry of its own.
// Pointer events reach a canvas's graphics only through an enabled UiHitTester on its entity.
//
// Wide shapes: a root canvas given a wide aspect (width / height, e.g. 1.3) and a wide reference
// resolution (e.g. 1920 x 1080) scales by that reference whenever the screen is at least that
// wide, so that a landscape window gets a layout of its own at the sizes the portrait one has,
// not the portrait screen shrunk. IsWide() tells the elements below which shape is on: a
// WideRect gives an element its second place, a WideGrid a grid its second cells.
//
//   auto* canvas = root->AddComponent<engine::Canvas>();
//   canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
//   canvas->SetReferenceResolution({1080.0f, 1920.0f});
//   canvas->SetMatchWidthOrHeight(0.5f);
//   root->AddComponent<engine::UiHitTester>();
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawItem.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

class Canvas final : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t); // its stored fields and entry points (Canvas.cpp)
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool GetOverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // A root canvas drawn before the cameras, as a backdrop that the 3D scene shows over (the
    // background behind the instrument); the others are drawn after them, over the scene.
    bool IsBehindCameras() const { return behindCameras_; }
    void SetBehindCameras(bool value) { behindCameras_ = value; }

    // Canvas scaler (root canvases only)
    ScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    glm::vec2 GetReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    float GetMatchWidthOrHeight() const { return match_; } // 0 width ... 1 height (MatchWidthOrHeight)
    void SetMatchWidthOrHeight(float match);               // clamped to 0 ... 1
    float GetConstantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float factor) { constantScale_ = factor; }
    // Wide shapes (root canvases only): from this aspect (width / height) on, the wide reference
    // resolution holds; 0 (the default) keeps one shape for every screen.
    float GetWideFromAspect() const { return wideFromAspect_; }
    void SetWideFromAspect(float aspect) { wideFromAspect_ = aspect > 0.0f ? aspect : 0.0f; }
    glm::vec2 GetWideReferenceResolution() const { return wideReferenceResolution_; }
    void SetWideReferenceResolution(glm::vec2 resolution) { wideReferenceResolution_ = resolution; }
    bool IsWide() const; // the root canvas's screen is at least its wide aspect (false without one)
    glm::vec2 GetActiveReferenceResolution() const; // the root's wide or usual reference, as the screen is
    static float ComputeScaleFactor(ScaleMode mode, glm::vec2 screen, glm::vec2 reference, float match,
                                    float constantFactor,
                                    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight);

    float GetScaleFactor() const;              // screen pixels per canvas unit (a nested canvas: its root's)
    glm::vec2 GetScreenSize() const;           // pixels, from the world's CanvasSystem
    glm::vec2 GetSize() const;                 // a root canvas's size in canvas units
    RectTransform::Frame GetRootFrame() const; // a root canvas's frame: the whole screen

    // Structure
    Canvas* GetParentCanvas() const; // the nearest canvas above this entity
    Canvas* GetRootCanvas() const;
    bool IsRootCanvas() const { return GetParentCanvas() == nullptr; }
    bool IsSortingRoot() const { return overrideSorting_ || IsRootCanvas(); }
    Canvas* GetSortingRoot() const; // this canvas or the one above whose order it shares
    int GetEffectiveSortingOrder() const { return GetSortingRoot()->sortingOrder_; }
    bool IsVisible() const; // enabled and active, and so is every canvas above

    // The graphics this canvas draws itself (nested canvases with their own sorting excluded),
    // back to front, with their screen rects and final colours. Appends to `out`.
    void CollectDrawItems(std::vector<UiDrawItem>& out) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiReflection; // declares the stored fields for scene files
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool behindCameras_ = false;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    float wideFromAspect_ = 0.0f;
    glm::vec2 wideReferenceResolution_{0.0f};
};

} // namespace engine
