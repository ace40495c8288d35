#pragma once
// clang-format off
// engine/uirender: the UI made visible. It joins the UI toolkit (engine/ui: canvases, images,
// labels) to the renderer (engine/render: sprite batches on the graphics device) and to the
// content (engine/assets: sprite atlases and textures by path):
//
//   UiRenderer          a world service and render overlay that draws every visible canvas, back to
//                       front, in few draw calls (UiBatcher groups what does not overlap by texture)
//   FontAtlas, Font     the UI's two faces as one signed-distance-field atlas and its metrics, made
//                       at content build (content/fonts); FontTextMeasurer sizes labels with them;
//                       TextLayout places glyphs by nine-way alignment, wrapped lines broken by
//                       engine/ui's TextLines
//   UiSpriteAtlas       an atlas file's regions as Sprites ("icons/ui.atlas.json#Panel" in scene files)
//   RegisterUiAssetKinds  ".png" textures and ".atlas.json" atlases for the asset database;
//                       MakeRegionSprite turns a region loaded by the AssetLoader into a Sprite
//
//   engine::RegisterUiAssetKinds(assets);                          // before scenes load
//   auto& ui = world.GetService<engine::UiRenderer>();
//   ui.LoadFonts(content + "/fonts");                              // ui_font.json, ui_font.png
//   ui.SetScreenSize(windowPixels);                                // each frame, from the window
//
// The fonts are DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core), baked by
// melodex-font-atlas (tools/font_atlas) with the glyphs the content needs; no TrueType file is read
// at run time, and a damaged atlas is refused with one error naming the file (labels go blank).
//
// Depends on engine/ui, engine/render, engine/assets.
// Does not: hyphenate, clip or mask, right-to-left or shaped scripts, kerning outside printable
// ASCII, characters the atlas was not baked with (they draw its fallback glyph), more than two
// faces, or text in 3D.
// clang-format on
#include "engine/uirender/Font.h"
#include "engine/uirender/FontAtlas.h"
#include "engine/uirender/FontTextMeasurer.h"
#include "engine/uirender/TextLayout.h"
#include "engine/uirender/UiAssetKinds.h"
#include "engine/uirender/UiBatcher.h"
#include "engine/uirender/UiRenderer.h"
#include "engine/uirender/UiSpriteAtlas.h"
