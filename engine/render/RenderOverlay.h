#pragma once
namespace engine {

class GraphicsDevice;
class RenderService;

// Something drawn over the screen after every camera (the UI's canvases): the render service
// opens a pass on the whole screen, without clearing, and calls each overlay in the order they
// were added. Overlays draw sprite batches, usually with SpriteBatch::PixelTransform.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(RenderService& service, GraphicsDevice& device) = 0;
};

} // namespace engine
