#pragma once
// The base of everything the UI draws (images, text labels): a colour, whether pointer events may
// hit it, and two multipliers that others drive without touching that colour: the visual-state
// tint of the control it belongs to, and a fade alpha (a toggle's checkmark). Its final colour is
//
//   colour * tint, with alpha also multiplied by the fade alpha and the alpha of its canvas groups.
//
// A graphic needs a RectTransform on its entity and a canvas above it to be drawn or hit.
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

template <class T>
class TypeBuilder;

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& t); // its stored fields and entry points (Graphic.cpp)
    glm::vec4 GetColor() const { return color_; } // RGBA, 0 ... 1
    void SetColor(glm::vec4 color) { color_ = color; }
    bool GetRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    glm::vec4 GetTint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    float GetFadeAlpha() const { return fadeAlpha_; }
    void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }

    glm::vec4 GetDrawColor(float groupAlpha) const; // colour * tint, alpha * fade * groupAlpha
    glm::vec4 GetFinalColor() const;                // with the alpha of its canvas groups

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

protected:
    Graphic() = default;

private:
    friend class UiReflection; // declares the stored fields for scene files
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    float fadeAlpha_ = 1.0f;
    bool raycastTarget_ = true;
};

} // namespace engine
