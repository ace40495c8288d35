#pragma once
// Draws the UI: every visible canvas of the world, back to front by sorting order, over the
// screen after the cameras (it is one of the render service's overlays), or into a render texture
// on demand. Images are drawn with their sprites (stretched, or nine-sliced by the sprite's
// borders when the image is Sliced), their material's main texture (scaled and offset, for a
// scrolling tiled background; the offset moves in whole screen pixels) or as plain rectangles; labels with the fonts of a FontAtlas; each
// in its graphic's final colour (colour, selectable tint, fade and canvas-group alpha; times the
// material's colour). Within a canvas, graphics that do not overlap are grouped by texture
// (UiBatcher), so a screen of sprites from one atlas and text in one font takes a handful of
// draw calls.
//
//   auto& ui = world.GetService<engine::UiRenderer>();          // joins the render service's overlays
//   ui.LoadFonts(content + "/fonts");                            // ui_font.json and ui_font.png
//   ui.SetScreenSize({1170, 2532});                              // the window's pixels, each frame
//   ...                                                          // frames render the UI
//   ui.DrawTo(capture.get(), true, {0, 0, 0, 1});                // or into a render texture, now
//   int calls = ui.GetLastFrameStats().drawCalls;
//
// Set the fonts before scenes load: labels measured earlier keep their stand-in sizes until
// their layout is rebuilt. Without fonts, labels are not drawn.
#include "engine/assets/FileSystem.h"
#include "engine/core/WorldService.h"
#include "engine/render/GraphicsTypes.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/uirender/FontAtlas.h"
#include "engine/uirender/FontTextMeasurer.h"
#include "engine/uirender/UiBatcher.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class CanvasSystem;
class RenderService;
class RenderTexture;

class UiRenderer final : public WorldService, public RenderOverlay {
public:
    struct FrameStats {
        int canvases = 0;
        int graphics = 0;  // images and labels drawn
        int drawCalls = 0; // sprite batches submitted
        int quads = 0;
    };
    // The font atlas in the content's fonts folder (made by melodex-font-atlas).
    static constexpr const char* kFontMetricsFile = "ui_font.json";
    static constexpr const char* kFontImageFile = "ui_font.png";

    explicit UiRenderer(World& world);
    ~UiRenderer() override;

    // Fonts: the font atlas (both faces) from a folder; false, with one error naming the file and
    // what is wrong, when it cannot be had, and the fonts held before stay.
    bool LoadFonts(const std::string& folder);
    bool LoadFonts(FileSystem& files, const std::string& folder); // the same, through `files` (content paths)
    void SetFonts(std::unique_ptr<FontAtlas> fonts); // also measures the canvases' labels; nullptr: none
    const FontAtlas* GetFonts() const { return fonts_.get(); }

    // The screen in pixels, for the render service and the canvases alike.
    void SetScreenSize(glm::ivec2 pixels);

    void DrawOverlay(RenderService& service, GraphicsDevice& device) override;  // canvases over the scene
    bool HasUnderlay() const override;                                          // a visible canvas behind it
    void DrawUnderlay(RenderService& service, GraphicsDevice& device) override; // canvases behind the scene
    // Draws the canvases into a render texture now, in a pass of its own (cleared first when asked).
    void DrawTo(RenderTexture& target, bool clear, glm::vec4 clearColor = {0.0f, 0.0f, 0.0f, 0.0f});
    const FrameStats& GetLastFrameStats() const { return stats_; }

private:
    bool TakeFonts(std::unique_ptr<FontAtlas> fonts, const std::string& error); // or logs why not
    struct Prepared {
        const UiDrawItem* item;
        bool text;
        bool sliced;
        TextureId texture;
        glm::vec4 uv;
        glm::vec4 color;
        glm::vec4 border;   // pixels on the screen
        glm::vec4 uvBorder; // the same edges in uv units
    };
    enum class Layer { All, BehindCameras, OverCameras };
    void DrawCanvases(RenderService& service, GraphicsDevice& device, Layer layer);
    void DrawCanvas(const Canvas& canvas, RenderService& service, GraphicsDevice& device);
    bool Prepare(const UiDrawItem& item, RenderService& service, Prepared& out, Rect& bounds) const;
    void Emit(const Prepared& p);
    void Flush(GraphicsDevice& device, int sortingOrder);

    RenderService* render_;
    CanvasSystem* canvases_;
    std::unique_ptr<FontAtlas> fonts_;
    std::unique_ptr<FontTextMeasurer> measurer_;
    TextureId fontTexture_;
    glm::mat4 transform_{1.0f};
    std::vector<UiDrawItem> items_;
    std::vector<Prepared> prepared_;
    UiBatcher batcher_;
    SpriteBatch batch_;
    FrameStats stats_;
    bool underlayDrawn_ = false; // this frame's stats began with the canvases behind the cameras
};

} // namespace engine
