#pragma once
// Where drawing goes: the interface every graphics back-end fills (OpenGL 3.3 core on the
// desktop, WebGL 2 in the browser, the headless device in tests). The render service is its main
// caller; UI drawing adds sprite batches through it.
//
//   TextureId t = device.CreateTexture({.width = 2, .height = 2, .pixels = rgba});
//   RenderTargetId rt = device.CreateRenderTarget(256, 256);   // colour texture + depth
//   device.BeginPass({.target = rt, .viewport = {0, 0, 256, 256}, .clearColor = true});
//   device.DrawMesh(draw);
//   device.DrawSprites(batch);
//   device.EndPass();
//   device.ReadPixels(rt, {0, 0, 256, 256}, out);               // RGBA8, bottom row first
//
// Resources are named by typed ids (see GraphicsTypes.h); a stale or empty id is ignored by every
// call, and destroying twice is harmless. Draws outside a pass are ignored. Main loop only.
#include "engine/render/GraphicsTypes.h"
#include "engine/render/SpriteBatch.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::string_view GetName() const = 0;
    virtual bool IsHeadless() const { return false; } // true when nothing reaches a screen

    // Textures: RGBA8, no mipmaps.
    virtual TextureId CreateTexture(const TextureDesc& desc) = 0;             // empty for a size below 1
    virtual void UpdateTexture(TextureId texture, const uint8_t* pixels) = 0; // the whole image
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual glm::ivec2 GetTextureSize(TextureId texture) const = 0; // (0, 0) for a stale id

    // Render targets: a colour texture (sampled like any other) and a depth buffer.
    virtual RenderTargetId CreateRenderTarget(int width, int height, std::string_view label = {}) = 0;
    virtual void DestroyRenderTarget(RenderTargetId target) = 0; // with its colour texture
    virtual TextureId GetRenderTargetTexture(RenderTargetId target) const = 0;

    // Meshes: positions with optional normals and uvs, indexed triangles.
    virtual MeshId CreateMesh(const MeshDesc& desc) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;

    // The screen (the default framebuffer): its size in pixels, as the front-end reports it.
    virtual void SetScreenSize(glm::ivec2 size) = 0;
    virtual glm::ivec2 GetScreenSize() const = 0;

    // Drawing
    virtual void BeginFrame() {} // a new frame starts drawing (the render service calls it first)
    virtual void EndFrame() {}   // and has drawn everything (it calls this last)
    virtual void BeginPass(const PassDesc& pass) = 0; // ends a pass still open
    virtual void DrawMesh(const MeshDraw& draw) = 0;
    virtual void DrawSprites(const SpriteBatch& batch) = 0;
    virtual void EndPass() = 0;

    // Copies a rectangle of a target (empty: the screen) as RGBA8, bottom row first, into `out`
    // (resized to width * height * 4). The rectangle is clipped to the target; false, with `out`
    // emptied, when nothing of it lies inside.
    virtual bool ReadPixels(RenderTargetId target, RectInt rect, std::vector<uint8_t>& out) = 0;
};

} // namespace engine
