/*
 * Works out a canvas's scale, size and frame from the screen size that the world's CanvasSystem
 * holds, and its place among the canvases above it. Nothing is cached: the queries climb the
 * parent entities and compute anew, so a changed setting, screen or parent shows at the next call.
 * The scaler settings are read from the root canvas, whichever canvas is asked. Enabling registers
 * the canvas with CanvasSystem and disabling unregisters it.
 */
#include "engine/ui/Canvas.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ComponentKinds.h"

#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTreeWalker.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

// Sizes or a constant factor that are not positive give 1, so GetSize and GetRootFrame can divide
// by the result. For a reference of 1080 x 1920 on a screen of 1080 x 3840 the ratios are 1 and 2:
// Expand gives 1, Shrink 2, and a match of 0.5 gives 2^0.5, about 1.41.
float Canvas::ComputeScaleFactor(ScaleMode mode, glm::vec2 screen, glm::vec2 reference, float match,
                                 float constantFactor, ScreenMatchMode matchMode) {
    if (mode == ScaleMode::ConstantPixelSize)
        return constantFactor > 0.0f ? constantFactor : 1.0f;
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
        return 1.0f; // nothing sensible to scale by
    const glm::vec2 ratio = screen / reference;
    if (matchMode == ScreenMatchMode::Expand)
        return std::min(ratio.x, ratio.y);
    if (matchMode == ScreenMatchMode::Shrink)
        return std::max(ratio.x, ratio.y);
    // Interpolating the logarithms keeps the result symmetric: a screen twice as wide and half as
    // tall as the reference, matched halfway, is drawn at scale 1.
    const float logWidth = std::log2(ratio.x);
    const float logHeight = std::log2(ratio.y);
    // Callers may pass any match to this static function; outside 0 ... 1 the interpolation would
    // run past both ratios.
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

glm::vec2 Canvas::GetScreenSize() const {
    return GetWorld().GetService<CanvasSystem>().GetScreenSize();
}

bool Canvas::IsWide() const {
    const Canvas* root = GetRootCanvas();
    if (root->wideFromAspect_ <= 0.0f)
        return false;
    const glm::vec2 screen = root->GetScreenSize();
    // Multiplying by the height spares a division: with a wide aspect of 1.3, a screen 1000 high
    // is wide from a width of 1300 on.
    return screen.x > 0.0f && screen.y > 0.0f && screen.x >= root->wideFromAspect_ * screen.y;
}

glm::vec2 Canvas::GetActiveReferenceResolution() const {
    const Canvas* root = GetRootCanvas();
    const glm::vec2 wide = root->wideReferenceResolution_;
    // A wide reference with a zero or negative side is ignored, so the usual reference holds even
    // while IsWide() is true.
    if (wide.x > 0.0f && wide.y > 0.0f && IsWide())
        return wide;
    return root->referenceResolution_;
}

float Canvas::GetScaleFactor() const {
    const Canvas* root = GetRootCanvas();
    return ComputeScaleFactor(root->scaleMode_, root->GetScreenSize(), GetActiveReferenceResolution(),
                              root->match_, root->constantScale_, root->screenMatchMode_);
}

glm::vec2 Canvas::GetSize() const {
    return GetScreenSize() / GetScaleFactor();
}

RectTransform::Frame Canvas::GetRootFrame() const {
    const glm::vec2 screen = GetScreenSize();
    const float factor = GetScaleFactor();
    const RectTransform* rt = ComponentKinds::FindRect(GetEntity());
    RectTransform::Frame f;
    f.pivot = rt ? rt->pivot : glm::vec2(0.5f);
    f.size = screen / factor;
    // The origin is the pivot's place in screen pixels, while the size is in canvas units: a
    // centred pivot on a 1080 x 1920 screen gives (540, 960).
    f.origin = screen * f.pivot;
    // The transform's scale applies about the pivot, so that a whole screen can pop in.
    f.scale = glm::vec2(factor) * glm::vec2(GetTransform().localScale);
    return f;
}

// The search starts one entity up, so a canvas never finds itself. Disabled canvases are returned
// too, which IsVisible needs to see that one above is off.
Canvas* Canvas::GetParentCanvas() const {
    for (Entity* e = GetEntity().GetParent(); e; e = e->GetParent())
        if (Canvas* canvas = ComponentKinds::FindCanvas(*e))
            return canvas;
    return nullptr;
}

// Returns this canvas when none is above it, so the result is never null and callers use it
// unchecked.
Canvas* Canvas::GetRootCanvas() const {
    const Canvas* c = this;
    while (Canvas* parent = c->GetParentCanvas())
        c = parent;
    return const_cast<Canvas*>(c);
}

Canvas* Canvas::GetSortingRoot() const {
    const Canvas* c = this;
    // A canvas with no parent canvas is a sorting root, so the loop ends before the parent could
    // be null.
    while (!c->IsSortingRoot())
        c = c->GetParentCanvas();
    return const_cast<Canvas*>(c);
}

bool Canvas::IsVisible() const {
    for (const Canvas* c = this; c; c = c->GetParentCanvas())
        if (!c->IsActiveAndEnabled())
            return false;
    return true;
}

namespace {
// Appends one item per visited entry, so the list keeps the order of the walk.
class DrawCollector final : public UiTreeWalker::Visitor {
public:
    explicit DrawCollector(std::vector<UiDrawItem>& out) : out_(&out) {}
    void Visit(const UiTreeWalker::Entry& v) override { out_->push_back({v.graphic, v.screenRect, v.color, v.scale}); }

private:
    std::vector<UiDrawItem>* out_;
};
} // namespace

void Canvas::CollectDrawItems(std::vector<UiDrawItem>& out) const {
    DrawCollector collector(out);
    UiTreeWalker::Walk(*this, collector);
}

void Canvas::OnCreate() {
    // A RectTransform already on the entity is kept, and with it the pivot that GetRootFrame
    // reads.
    if (!GetEntity().GetComponent<RectTransform>())
        GetEntity().AddComponent<RectTransform>(); // every canvas has a rect: the screen's
}

void Canvas::OnEnable() {
    GetWorld().GetService<CanvasSystem>().Register(this);
    GetWorld().GetService<UiEventSystem>(); // pointer events run from the first canvas on
}

void Canvas::OnDisable() {
    GetWorld().GetService<CanvasSystem>().Unregister(this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder_);
    t.Field("overrideSorting", &Canvas::overrideSorting_);
    t.Field("behindCameras", &Canvas::behindCameras_);
    t.Field("scaleMode", &Canvas::scaleMode_);
    t.Field("referenceResolution", &Canvas::referenceResolution_);
    t.Field("screenMatchMode", &Canvas::screenMatchMode_);
    t.Field("match", &Canvas::match_);
    t.Field("constantScale", &Canvas::constantScale_);
    t.Field("wideFromAspect", &Canvas::wideFromAspect_, 0.0f, 100.0f);
    t.Field("wideReferenceResolution", &Canvas::wideReferenceResolution_);
    t.EntryPointFn<bool>("SetEnabled", [](Canvas& c, bool on) { c.SetEnabled(on); });
}

} // namespace engine
