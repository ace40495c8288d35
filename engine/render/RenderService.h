#pragma once
// The world's render service: it holds the graphics device, the device copies of textures and
// meshes, and the lists of enabled cameras, mesh renderers and billboard sets, and draws the
// frame in the frame's render phase:
//
//   1. device copies of objects that are gone are freed;
//   2. the screen is cleared to black when no camera draws to it;
//   3. every enabled camera, lower depth first (equal depths in enabling order): a pass on its
//      target that clears as the camera says, the opaque meshes in enabling order, then the
//      transparent meshes and billboard sets (particle effects) from the farthest to the nearest;
//   4. the overlays (the UI), in one pass on the whole screen.
//
// With SetSkipUnchangedFrames (the front-ends turn it on) the frame is drawn through a
// FrameRecorder: a frame whose passes and draws are those of the frame before, with no texture
// or mesh changed in between, does not reach the device (IsFrameDrawn says false, and the
// front-end leaves the screen as it is).
//
//   auto& render = world.GetService<engine::RenderService>();
//   render.SetDevice(std::make_unique<engine::GlGraphicsDevice>()); // a front-end; the default is headless
//   render.SetScreenSize({1170, 2532});                             // each frame, from the window
//   render.ReadPixels(nullptr, {0, 0, 1170, 2532}, *capture, 0, 0); // after rendering
#include "engine/core/WorldService.h"
#include "engine/render/BillboardSet.h"
#include "engine/render/DeviceResourceCache.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/GraphicsTypes.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderOverlay;
class RenderTexture;
class Texture;
class Texture2D;

class RenderService final : public WorldService {
public:
    explicit RenderService(World& world); // draws on a HeadlessGraphicsDevice until SetDevice
    ~RenderService() override;

    // Replaces the device; the copies on the old one are destroyed first. nullptr: a new headless one.
    void SetDevice(std::unique_ptr<GraphicsDevice> device);
    GraphicsDevice& GetDevice() const { return *device_; }
    void SetScreenSize(glm::ivec2 pixels); // the default framebuffer's size
    glm::ivec2 GetScreenSize() const { return device_->GetScreenSize(); }
    const Lighting& GetLighting() const { return lighting_; }
    void SetLighting(const Lighting& lighting) { lighting_ = lighting; }

    // Frames that would draw what the screen already shows are left out (off by default).
    void SetSkipUnchangedFrames(bool skip) { recorder_->SetSkipUnchanged(skip); }
    bool IsFrameDrawn() const { return recorder_->WasFrameDrawn(); } // the last frame reached the device
    int GetFramesLeftOut() const { return recorder_->GetFramesLeftOut(); } // since the device was set
    void RequestRedraw() { recorder_->RequestRedraw(); } // the next frame is drawn (the window was uncovered)
    // A screen nobody sees (a minimised window): frames draw nothing, not even into render
    // textures, until it shows again.
    void SetScreenShown(bool shown) { screenShown_ = shown; }

    void RunPhase(FramePhase phase) override;
    void RenderFrame();                // the whole frame, as the render phase does
    void RenderCamera(Camera& camera); // one camera into its target, now

    // Enabled cameras in enabling order, and in drawing order (a list kept by the service, valid
    // until the next call; no allocation once it has reached its size).
    const std::vector<Camera*>& GetCameras() const { return cameras_; }
    const std::vector<Camera*>& GetCamerasInDrawOrder();
    int GetRendererCount() const { return static_cast<int>(renderers_.size()); }
    int GetBillboardSetCount() const { return static_cast<int>(billboards_.size()); }

    // Copies `rect` of a render texture (nullptr: the screen) into `destination` at (destX, destY),
    // as drawn so far; call Apply on the destination to see the pixels on the GPU. Parts of the
    // rectangle outside the source or the destination are left out with a warning. False when
    // nothing was copied.
    bool ReadPixels(const RenderTexture* source, RectInt rect, Texture2D& destination, int destX, int destY);

    // Device copies, made or renewed on demand (for overlays that draw textures of their own).
    TextureId GetTextureId(const Texture* texture); // empty for nullptr
    MeshId GetMeshId(const Mesh* mesh);
    RenderTargetId GetRenderTargetId(const RenderTexture* texture);
    int GetDeviceResourceCount() const { return cache_->GetCount(); }

    void AddOverlay(RenderOverlay* overlay); // not owned; drawn until removed
    void RemoveOverlay(RenderOverlay* overlay);

    // Registration, by the components when they are enabled and disabled
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(MeshRenderer* renderer);
    void Unregister(MeshRenderer* renderer);
    void Register(BillboardSet* set);
    void Unregister(BillboardSet* set);

private:
    struct Transparent {
        float distance;
        int listed; // its place in the list before sorting
        const MeshRenderer* renderer;
        int subMesh;
        const BillboardSet* billboards;
    };
    void DrawRenderer(const MeshRenderer& renderer, int subMesh, const Material& material);
    void DrawBillboards(const BillboardSet& set, const Camera& camera);

    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<FrameRecorder> recorder_; // everything the service draws or makes goes through it
    std::unique_ptr<DeviceResourceCache> cache_;
    std::unique_ptr<Material> defaultMaterial_;
    Lighting lighting_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> cameraOrder_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<BillboardSet*> billboards_;
    std::vector<RenderOverlay*> overlays_;
    std::vector<RenderOverlay*> overlaysDrawn_; // this frame's list, while it is drawn
    bool screenShown_ = true;
    bool meshesOnScreen_ = false;               // this frame's screen passes ask for multisampling
    std::vector<Transparent> transparent_;
    SpriteBatch particleBatch_;
    std::vector<std::pair<float, int>> particleOrder_;
};

} // namespace engine
