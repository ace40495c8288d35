#pragma once
// clang-format off
// engine/ui: the UI toolkit. Screens are trees of entities with RectTransforms under a Canvas;
// Images and Texts are what gets drawn (engine/uirender draws them; this folder draws nothing),
// Selectable controls (Button, Toggle, Slider, and the game's own) take taps, layout groups
// place children, and one world service each handles pointers and layout:
//
//   frame phase Input   UiEventSystem: samples the PointerInput, hit-tests, delivers taps/drags
//   frame phase Layout  LayoutSystem: rebuilds dirty layout groups, horizontal steps first
//
//   engine::Entity* root = scene->CreateEntity("Menu");
//   auto* canvas = root->AddComponent<engine::Canvas>();             // adds its RectTransform
//   canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);  // 1080 x 1920 design
//   root->AddComponent<engine::UiHitTester>();                       // takes pointer events
//
//   engine::Entity* ok = scene->CreateEntity("Ok", root);
//   ok->AddComponent<engine::RectTransform>()->sizeDelta = {300.0f, 120.0f};
//   ok->AddComponent<engine::Image>();
//   ok->AddComponent<engine::Button>()->onClick.AddListener(engine::Callback<>(this, &Menu::Close));
//
//   world.GetService<engine::UiEventSystem>().SetPointerInput(&pointers);
//   world.GetService<engine::CanvasSystem>().SetScreenSize({1170.0f, 2532.0f});
//
// Shapes: a root canvas may hold a second reference resolution for wide screens (landscape);
// WideRect and WideGrid (both ShapeSwitch) give elements and grids their second place there.
//
// Coordinates: screen pixels with the origin at the lower left and y upwards; canvas units are
// pixels divided by the canvas scale factor. Layout positions (padding, grid offsets) are
// measured from a container's upper-left corner, y downwards, as layout authors expect.
//
// Depends on engine/core (entities, components, the world's frame phases, handles, signals), on
// engine/input (the PointerInput it samples), engine/reflection (the stored fields) and on
// engine/render's data types only (Texture for sprites, Material for images, never the device).
// Does not: draw, load fonts or sprites (engine/uirender draws
// canvases, resolves sprites of atlases and brings a real TextMeasurer), rotate UI, hyphenate, navigate by
// keyboard, cross-fade tints, or mask/clip.
// clang-format on
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLines.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/WideGrid.h"
#include "engine/ui/WideRect.h"
