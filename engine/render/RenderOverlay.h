#pragma once
namespace engine {

class GraphicsDevice;
class RenderService;

// Something drawn over the screen after every camera (the UI's canvases): the render service
// opens a pass on the whole screen, without clearing, and calls each overlay in the order they
// were added. Overlays draw sprite batches, usually with SpriteBatch::PixelTransform.
//
// An overlay may also have a part drawn behind the scene (a backdrop that the cameras draw over:
// the UI's canvases marked behindCameras): when any overlay says it has one this frame, the
// service clears the screen in a pass of its own before the cameras and calls DrawUnderlay there.
// Cameras that keep the colour (ClearFlags::Depth) then show it around what they draw.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(RenderService& service, GraphicsDevice& device) = 0;
    virtual bool HasUnderlay() const { return false; }
    virtual void DrawUnderlay(RenderService& /*service*/, GraphicsDevice& /*device*/) {}
};

} // namespace engine
