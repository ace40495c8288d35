#pragma once
// The graphics device on OpenGL: 3.3 core on the desktop, ES 3.0 (WebGL 2) in the browser, the
// same code and shaders on both. It draws with the context current when it is made, which must
// stay current (and alive) until the device is destroyed; the front-end owns the window, the
// context and the buffer swap.
//
//   glfwMakeContextCurrent(window);                            // a 3.3 core context
//   std::string error;
//   auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
//   if (!device) engine::Log::Error(error);
//   world.GetService<engine::RenderService>().SetDevice(std::move(device));
//   // each frame:
//   render.SetScreenSize({framebufferWidth, framebufferHeight}); world.RunFrame(); glfwSwapBuffers(window);
//
// Shading: meshes are lit by one directional key light, an ambient term and a soft rim (with a
// small highlight), or unlit; sprites are texture times vertex colour. Textures are RGBA8 without
// mipmaps; render targets have a 24-bit depth buffer. Multisamples only the screen's meshes, when
// asked to (SetScreenMultisampling). Does not: mipmap, shadow, sRGB-correct, or share a context
// between threads.
//
// GL errors are logged with what the device was doing; in the browser only those of setting up
// and of reading pixels back, where the device waits for the GPU anyway (the browser reports the
// others itself, see CheckErrors).
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ResourceSlots.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlMultisampledScreen;

class GlProgram;

class GlGraphicsDevice final : public GraphicsDevice {
public:
    GlGraphicsDevice(); // needs a current context; throws InvalidOperationError when it is not usable
    ~GlGraphicsDevice() override;
    // nullptr with `error` set (when given) instead of throwing.
    static std::unique_ptr<GlGraphicsDevice> CreateForCurrentContext(std::string* error = nullptr);

    std::string_view GetName() const override { return name_; }

    TextureId CreateTexture(const TextureDesc& desc) override;
    void UpdateTexture(TextureId texture, const uint8_t* pixels) override;
    void DestroyTexture(TextureId texture) override;
    glm::ivec2 GetTextureSize(TextureId texture) const override;

    RenderTargetId CreateRenderTarget(int width, int height, std::string_view label = {}) override;
    void DestroyRenderTarget(RenderTargetId target) override;
    TextureId GetRenderTargetTexture(RenderTargetId target) const override;

    MeshId CreateMesh(const MeshDesc& desc) override;
    void DestroyMesh(MeshId mesh) override;

    void SetScreenSize(glm::ivec2 size) override { screenSize_ = glm::max(size, glm::ivec2(0)); }
    glm::ivec2 GetScreenSize() const override { return screenSize_; }
    // The framebuffer that stands for the screen: 0 (a window's own) by default; a context
    // without a window (EglOffscreenContext) gives the one it draws into.
    void SetScreenFramebuffer(unsigned int framebuffer) { screenFramebuffer_ = framebuffer; }
    // Smooth polygon edges on a window that does not multisample itself: a pass onto the screen
    // that asks for it (PassDesc::multisample) draws into a multisampled buffer of the screen's
    // size, `samples` a pixel (at most what the context offers), which is resolved onto the screen
    // before the next screen pass that does not ask, a read of the screen, or the frame's end.
    // 0, the default: every pass draws straight onto the screen. Only for the window's own
    // framebuffer (framebuffer 0): another (a WebXR layer's) multisamples as it was made to.
    void SetScreenMultisampling(int samples);

    void EndFrame() override;
    void BeginPass(const PassDesc& pass) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawSprites(const SpriteBatch& batch) override;
    void EndPass() override;
    bool ReadPixels(RenderTargetId target, RectInt rect, std::vector<uint8_t>& out) override;

    int GetDrawCallCount() const { return drawCalls_; } // since the device was made

private:
    struct GlTexture {
        unsigned int name = 0;
        int width = 0, height = 0;
    };
    struct GlTarget {
        unsigned int framebuffer = 0, depth = 0;
        TextureId color;
        int width = 0, height = 0;
    };
    struct GlMesh {
        unsigned int vao = 0, vertices = 0, indices = 0;
        uint32_t indexCount = 0;
    };
    const GlTexture* FindTexture(TextureId id) const;
    const GlTarget* FindTarget(RenderTargetId id) const;
    bool BindTarget(RenderTargetId target, glm::ivec2& size); // false for a stale target
    void BindPassTarget();         // again, after binding another framebuffer during the pass
    bool BindMultisampledScreen(); // made or remade at the screen's size; false when it cannot be
    void ResolveMultisampledScreen();
    void SetBlend(BlendMode blend);
    void BindTexture(TextureId texture);
    void ReportErrors(const char* where); // logs what glGetError reports
    void CheckErrors(const char* where);  // ReportErrors, but in the browser (see there)

    std::string name_;
    std::unique_ptr<GlProgram> meshProgram_, spriteProgram_;
    struct MeshUniforms {
        int model, viewProjection, normalMatrix, texST, color, lit, texture;
        int keyDir, keyColor, ambient, rimColor, rimPower, specStrength, specPower, cameraPos;
    } mu_{};
    struct SpriteUniforms {
        int transform, texture, distanceField;
    } su_{};
    ResourceSlots textureSlots_, targetSlots_, meshSlots_;
    std::vector<GlTexture> textures_;
    std::vector<GlTarget> targets_;
    std::vector<GlMesh> meshes_;
    TextureId white_;
    unsigned int spriteVao_ = 0, spriteVertices_ = 0, spriteIndices_ = 0;
    int spriteIndexQuads_ = 0;
    glm::ivec2 screenSize_{0};
    unsigned int screenFramebuffer_ = 0;
    std::unique_ptr<GlMultisampledScreen> multisampled_; // the smooth-edged copy of the screen passes may draw into
    bool passMultisampled_ = false; // the open pass draws into multisampled_
    bool inPass_ = false;
    PassDesc pass_;
    RectInt passScissor_;
    int drawCalls_ = 0;
    int errorsReported_ = 0;
};

} // namespace engine
