#pragma once
// Sizes its own rect to what its content asks for: the minimum or preferred size that the
// layout elements on the same entity report (a label's text, a grid's cells), per axis.
//
//   auto* fit = label->AddComponent<engine::ContentSizeFitter>();
//   fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

template <class T>
class TypeBuilder;

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    static void Reflect(TypeBuilder<ContentSizeFitter>& t); // its stored fields and entry points (ContentSizeFitter.cpp)
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode GetHorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode);
    FitMode GetVerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { SetDirty(); }

private:
    friend class UiReflection; // declares the stored fields for scene files
    void Fit(int axis);
    void SetDirty();

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

} // namespace engine
