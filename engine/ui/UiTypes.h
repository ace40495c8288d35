#pragma once
// Registers the UI's stored types (rect transforms, canvases, groups, graphics, controls, layout)
// with the engine's type registry, so that scene files can name them: "RectTransform", "Canvas",
// "CanvasGroup", "UiHitTester", "Image", "Text", "Button", "Toggle", "Slider", "GridLayoutGroup",
// "ContentSizeFitter", "Sprite", and the records "ColorBlock" and "Padding". Enumerations are read
// by name ("MiddleCenter", "Sliced", "FixedColumnCount"...). Call once at start-up.
namespace engine {

void RegisterUiTypes();

} // namespace engine
