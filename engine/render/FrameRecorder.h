#pragma once
// Draws a frame only when its picture changed. The render service draws every frame through it:
// between BeginFrame and EndFrame the passes and draws are kept (copies, in storage reused from
// frame to frame) instead of reaching the device; EndFrame compares them with the frame before
// and plays them on the device only when they differ, or when something the draws refer to
// changed in the meantime (a texture made, filled or destroyed, a render target drawn into
// outside the frame, the screen's size, or a redraw asked for: the window was uncovered). Every
// other call goes straight to the device underneath.
//
//   FrameRecorder recorder(device);
//   recorder.SetSkipUnchanged(true);           // off: everything goes straight through
//   recorder.BeginFrame(); ...draws...; recorder.EndFrame();
//   if (recorder.WasFrameDrawn()) present();   // a frame left out leaves the screen as it was
//
// A read of the screen after a frame that was left out plays the kept frame first (the buffer
// behind a window is not kept after it is shown), so screenshots see what the player sees; once
// a pass outside the frame drew on the screen, a read sees that instead (a capture's renders),
// and the next frame is drawn whatever it holds.
// Does not compare pixels, or look inside textures: a texture's change is known by its upload.
#include "engine/render/GraphicsDevice.h"

#include <string>
#include <vector>

namespace engine {

class FrameRecorder final : public GraphicsDevice {
public:
    explicit FrameRecorder(GraphicsDevice& device) : device_(&device) {}

    void SetSkipUnchanged(bool skip); // off by default: every frame is drawn
    bool IsSkippingUnchanged() const { return skip_; }
    void RequestRedraw() { changed_ = true; } // the next frame is drawn whatever it holds
    void LeaveOutFrame();                      // a frame not drawn at all (nothing shows it)
    bool WasFrameDrawn() const { return frameDrawn_; } // the last frame reached the device
    int GetFramesLeftOut() const { return framesLeftOut_; } // since the recorder was made

    std::string_view GetName() const override { return device_->GetName(); }
    bool IsHeadless() const override { return device_->IsHeadless(); }

    TextureId CreateTexture(const TextureDesc& desc) override;
    void UpdateTexture(TextureId texture, const uint8_t* pixels) override;
    void DestroyTexture(TextureId texture) override;
    glm::ivec2 GetTextureSize(TextureId texture) const override { return device_->GetTextureSize(texture); }
    RenderTargetId CreateRenderTarget(int width, int height, std::string_view label = {}) override;
    void DestroyRenderTarget(RenderTargetId target) override;
    TextureId GetRenderTargetTexture(RenderTargetId target) const override {
        return device_->GetRenderTargetTexture(target);
    }
    MeshId CreateMesh(const MeshDesc& desc) override;
    void DestroyMesh(MeshId mesh) override;
    void SetScreenSize(glm::ivec2 size) override;
    glm::ivec2 GetScreenSize() const override { return device_->GetScreenSize(); }

    void BeginFrame() override;
    void EndFrame() override;
    void BeginPass(const PassDesc& pass) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawSprites(const SpriteBatch& batch) override;
    void EndPass() override;
    bool ReadPixels(RenderTargetId target, RectInt rect, std::vector<uint8_t>& out) override;

private:
    enum class Kind : uint8_t { Pass, Mesh, Sprites, EndPass };
    struct Command {
        Kind kind;
        uint32_t index; // into the frame's list of that kind
        uint32_t label; // a pass's or mesh draw's label, in the frame's labels
        friend bool operator==(const Command&, const Command&) = default;
    };
    // One frame's drawing. The lists only grow: `*Count` of them are this frame's, the rest keep
    // their storage for the frames to come.
    struct Frame {
        std::vector<Command> commands;
        std::vector<PassDesc> passes;
        std::vector<MeshDraw> meshes;
        std::vector<std::string> labels; // kept apart: the descriptions hold none (views of the caller's)
        std::vector<SpriteBatch> sprites;
        std::size_t labelCount = 0;
        std::size_t spriteCount = 0;
        void Clear();
        uint32_t KeepLabel(std::string_view label);
        bool operator==(const Frame& other) const;
    };
    bool Recording() const { return skip_ && recording_; }
    void Play(const Frame& frame);
    void DrawnOutsideFrame() { changed_ = true; }

    GraphicsDevice* device_;
    Frame frames_[2];
    int current_ = 0;
    bool skip_ = false;
    bool recording_ = false;
    bool changed_ = true;      // the next frame is drawn whatever it holds
    bool frameDrawn_ = false;  // the last frame reached the device
    bool screenStale_ = false; // a frame was left out: the buffer behind the window is not its picture
    int framesLeftOut_ = 0;
};

} // namespace engine
