#pragma once
// The graphics device of tests, tools and the headless runner: nothing is drawn, everything is
// recorded. Passes and draws are kept in order with what they would have used (target, camera,
// mesh, texture, colour, quad count), textures keep their pixels, and clears are the one thing it
// rasterises: a pass that clears colour fills its viewport, so that reading pixels back gives the
// clear colour wherever a real device would show the background. The fill waits until someone
// looks at the pixels (a read, a texture's pixels, a derived device's TargetPixels), and a clear of
// the whole target forgets the fills still waiting before it: frames nobody reads cost no pixels.
//
// Records cover one frame: BeginFrame (the render service calls it as each frame starts to draw)
// forgets the last frame's, so a run of any length holds one frame's worth. The records' storage
// is reused from frame to frame: a frame like the one before allocates nothing.
//
//   auto device = std::make_unique<engine::HeadlessGraphicsDevice>();
//   engine::HeadlessGraphicsDevice* seen = device.get();
//   world.GetService<engine::RenderService>().SetDevice(std::move(device));
//   driver.Step();
//   for (const auto& draw : seen->GetDraws()) ...;   // what the frame would have drawn
//
// Tests may derive from it to paint draws of their own into the targets.
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ResourceSlots.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

class HeadlessGraphicsDevice : public GraphicsDevice {
public:
    enum class DrawKind { Mesh, Sprites };
    struct PassRecord {
        RenderTargetId target; // empty: the screen
        RectInt viewport;
        bool clearColor;
        glm::vec4 color;
        bool clearDepth;
        glm::mat4 view;
        glm::mat4 projection;
        bool multisample;
        std::string label;
    };
    struct DrawRecord {
        DrawKind kind;
        int pass; // index into GetPasses()
        RenderTargetId target;
        std::string label;
        // Mesh draws
        MeshId mesh;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        glm::mat4 model{1.0f};
        Shading shading = Shading::Lit;
        bool doubleSided = false;
        glm::vec4 textureScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
        // Both
        BlendMode blend = BlendMode::Opaque;
        glm::vec4 color{1.0f}; // mesh: the material colour; sprites: the first quad's colour
        TextureId texture;
        // Sprite batches
        int quadCount = 0;
        std::vector<SpriteVertex> vertices;
        bool hasClip = false;
        RectInt clip;
        int sortingOrder = 0;
        bool distanceField = false;
    };

    HeadlessGraphicsDevice();
    ~HeadlessGraphicsDevice() override;

    std::string_view GetName() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    void BeginFrame() override {
        ClearRecords();
        ++framesBegun_;
    }

    TextureId CreateTexture(const TextureDesc& desc) override;
    void UpdateTexture(TextureId texture, const uint8_t* pixels) override;
    void DestroyTexture(TextureId texture) override;
    glm::ivec2 GetTextureSize(TextureId texture) const override;

    RenderTargetId CreateRenderTarget(int width, int height, std::string_view label = {}) override;
    void DestroyRenderTarget(RenderTargetId target) override;
    TextureId GetRenderTargetTexture(RenderTargetId target) const override;

    MeshId CreateMesh(const MeshDesc& desc) override;
    void DestroyMesh(MeshId mesh) override;

    void SetScreenSize(glm::ivec2 size) override;
    glm::ivec2 GetScreenSize() const override { return screenSize_; }

    void BeginPass(const PassDesc& pass) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawSprites(const SpriteBatch& batch) override;
    void EndPass() override;
    bool ReadPixels(RenderTargetId target, RectInt rect, std::vector<uint8_t>& out) override;

    // What a test reads: the passes and draws since the frame began (or since ClearRecords).
    std::span<const PassRecord> GetPasses() const { return {passes_.data(), passCount_}; }
    std::span<const DrawRecord> GetDraws() const { return {draws_.data(), drawCount_}; }
    std::vector<DrawRecord> GetDrawsOfPass(int pass) const;
    void ClearRecords(); // passes and draws; resources stay, and so does the records' storage
    bool IsInPass() const { return inPass_; }
    int GetTextureCount() const { return textureSlots_.LiveCount(); } // render targets' colour included
    int GetRenderTargetCount() const { return targetSlots_.LiveCount(); }
    int GetMeshCount() const { return meshSlots_.LiveCount(); }
    int GetUploadCount() const { return uploads_; } // CreateTexture with pixels plus UpdateTexture
    int GetFramesBegun() const { return framesBegun_; } // BeginFrame calls: the frames drawn here
    const std::vector<uint8_t>* GetTexturePixels(TextureId texture) const; // nullptr for a stale id
    std::string GetTextureLabel(TextureId texture) const;
    int GetMeshIndexCount(MeshId mesh) const; // 0 for a stale id
    int GetMeshVertexCount(MeshId mesh) const;

protected:
    // The pixels a pass or a read works on (the screen's for an empty target), with the clears
    // made so far filled in; nullptr when stale.
    std::vector<uint8_t>* TargetPixels(RenderTargetId target, glm::ivec2& size);

private:
    struct Clear {
        RectInt area; // inside the target
        uint8_t rgba[4];
    };
    // Pixels with the clears not yet filled in (mutable: filled in when a const reader looks).
    struct Surface {
        mutable std::vector<uint8_t> pixels;
        mutable std::vector<Clear> clears;
        void Fill(glm::ivec2 size) const;
    };
    struct TextureRecord {
        int width = 0, height = 0;
        Surface surface;
        std::string label;
    };
    Surface* FindSurface(RenderTargetId target, glm::ivec2& size); // the screen's for an empty target
    struct TargetRecord {
        TextureId color;
    };
    struct MeshRecord {
        int vertices = 0, indices = 0;
    };
    TextureRecord* FindTexture(TextureId id);
    const TextureRecord* FindTexture(TextureId id) const;

    ResourceSlots textureSlots_, targetSlots_, meshSlots_;
    std::vector<TextureRecord> textures_;
    std::vector<TargetRecord> targets_;
    std::vector<MeshRecord> meshes_;
    glm::ivec2 screenSize_{1080, 1920};
    Surface screen_;
    DrawRecord& NextDraw(DrawKind kind);

    std::vector<PassRecord> passes_; // the first passCount_ are this frame's; the rest are spare
    std::vector<DrawRecord> draws_;  // the same with drawCount_
    std::size_t passCount_ = 0;
    std::size_t drawCount_ = 0;
    bool inPass_ = false;
    RenderTargetId passTarget_;
    int uploads_ = 0;
    int framesBegun_ = 0;
};

} // namespace engine
