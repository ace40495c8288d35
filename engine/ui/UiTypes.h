#pragma once
// Registers the UI's stored types (rect transforms, canvases, groups, graphics, controls, layout)
// with the engine's type registry, so that scene files can name them: "RectTransform", "Canvas",
// "CanvasGroup", "UiHitTester", "Image", "Text", "Button", "Toggle", "Slider", "GridLayoutGroup",
// "ContentSizeFitter", "Sprite", and the records "ColorBlock" and "Padding". Enumerations are read
// by name ("MiddleCenter", "Sliced", "Bold", "FixedColumnCount"...). A "Sprite" names its
// texture by path and an "Image" its "material" (the render types, see RenderTypes.h). Call once
// at start-up.
namespace engine {

void RegisterUiTypes();

} // namespace engine
