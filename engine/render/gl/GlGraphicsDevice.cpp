/*
 * Carries out the engine's drawing with OpenGL 3.3, or OpenGL ES 3.0 where MELODEX_GL_ES is set.
 * Textures, meshes and render targets live in vectors indexed through slot ids, and an id that is
 * no longer live is refused or replaced before it reaches GL. Drawing happens between BeginPass
 * and EndPass: the pass is copied into pass_, and draws read their camera, lighting and scissor
 * from it. Screen passes may go to a multisampled framebuffer, which is resolved at the end of the
 * frame, before a plain screen pass or before the screen is read. All calls need the context
 * current.
 */
#include "engine/render/gl/GlGraphicsDevice.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/gl/internal/GlApi.h"
#include "engine/render/gl/internal/GlMultisampledScreen.h"
#include "engine/render/gl/internal/GlProgram.h"
#include "engine/render/gl/internal/GlShaders.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// One interleaved vertex of the mesh buffers. CreateMesh describes this layout to GL with
// offsetof, so a changed member needs its attribute call changed too.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// While a buffer is bound, GL takes these pointer arguments as byte offsets into it, not as
// addresses.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A null answer becomes an empty string, which the constructor reads as no context being current.
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

} // namespace

GlGraphicsDevice::GlGraphicsDevice() : multisampled_(std::make_unique<GlMultisampledScreen>()) {
    GLint major = 0, minor = 0;
    const std::string version = GlString(GL_VERSION);
    if (version.empty())
        throw InvalidOperationError("no OpenGL context is current");
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Clears errors left from before, including those an old context raises for the two version
    // queries, so that later reports concern this device's own calls. Such a context leaves both
    // numbers at 0 and is refused below.
    while (glGetError() != GL_NO_ERROR) {
    }
#if MELODEX_GL_ES
    if (major < 3)
        throw InvalidOperationError("WebGL 2 (OpenGL ES 3.0) is needed; the context offers " + version);
#else
    // Compares the version as one number: 3.2 gives 32 and is refused, 3.3 gives 33 and 4.1 gives
    // 41.
    if (major * 10 + minor < 33)
        throw InvalidOperationError("OpenGL 3.3 is needed; the context offers " + version);
#endif
    // OpenGL ES version strings already begin with "OpenGL"; desktop ones begin with the number
    // and get the word put in front.
    name_ = (version.rfind("OpenGL", 0) == 0 ? version : "OpenGL " + version) + " (" + GlString(GL_RENDERER) +
            ")";

    meshProgram_ = std::make_unique<GlProgram>();
    meshProgram_->Build("mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment);
    spriteProgram_ = std::make_unique<GlProgram>();
    spriteProgram_->Build("sprite", gl_shaders::kSpriteVertex, gl_shaders::kSpriteFragment);
    const GlProgram& m = *meshProgram_;
    // These lists fill mu_ and su_ by position, so their order has to match the order of the
    // members.
    mu_ = {m.Uniform("uModel"),        m.Uniform("uViewProjection"), m.Uniform("uNormalMatrix"),
           m.Uniform("uTexST"),        m.Uniform("uColor"),          m.Uniform("uLit"),
           m.Uniform("uTexture"),      m.Uniform("uKeyDir"),         m.Uniform("uKeyColor"),
           m.Uniform("uAmbient"),      m.Uniform("uRimColor"),       m.Uniform("uRimPower"),
           m.Uniform("uSpecStrength"), m.Uniform("uSpecPower"),      m.Uniform("uCameraPos")};
    su_ = {spriteProgram_->Uniform("uTransform"), spriteProgram_->Uniform("uTexture"),
           spriteProgram_->Uniform("uDistanceField")};
    // glUniform acts on the program in use, so each one is made current first. Both samplers read
    // unit 0 from here on, the unit BindTexture binds to.
    meshProgram_->Use();
    glUniform1i(mu_.texture, 0);
    spriteProgram_->Use();
    glUniform1i(su_.texture, 0);

    const uint8_t white[4] = {255, 255, 255, 255};
    // One opaque white pixel that stands in for a texture that is not live. BindTexture relies on
    // it, so DestroyTexture refuses to delete it.
    white_ = CreateTexture(
        {.width = 1, .height = 1, .pixels = white, .wrap = TextureWrap::Repeat, .label = "white"});

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVertices_);
    glGenBuffers(1, &spriteIndices_);
    // The vertex array has to be bound first: it records the index buffer binding, and each
    // attribute records the vertex buffer bound at the time of its call. DrawSprites then only has
    // to bind the array.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndices_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    // Rows are packed without padding in both directions, matching the width * height * 4 buffers
    // used for uploads and reads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With LEQUAL, a surface drawn again at the same depth still passes. The draws switch depth
    // testing and culling on or off but rely on the modes chosen here.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    ReportErrors("setting up");
}

GlGraphicsDevice::~GlGraphicsDevice() {
    for (GlMesh& m : meshes_) {
        if (m.vao) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
    }
    // A target's colour texture is an entry of textures_, so the loop after this one deletes it. A
    // freed slot holds zero names and is passed over.
    for (GlTarget& t : targets_) {
        if (t.framebuffer) {
            glDeleteFramebuffers(1, &t.framebuffer);
            glDeleteRenderbuffers(1, &t.depth);
        }
    }
    for (GlTexture& t : textures_)
        if (t.name)
            glDeleteTextures(1, &t.name);
    multisampled_->Delete();
    if (spriteVao_) {
        glDeleteVertexArrays(1, &spriteVao_);
        glDeleteBuffers(1, &spriteVertices_);
        glDeleteBuffers(1, &spriteIndices_);
    }
}

// Turns the constructor's exceptions into a null result with their text in error, which may itself
// be null.
std::unique_ptr<GlGraphicsDevice> GlGraphicsDevice::CreateForCurrentContext(std::string* error) {
    try {
        return std::make_unique<GlGraphicsDevice>();
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return nullptr;
    }
}

// Empties GL's error flags, as several can be pending at once. Past the 20th report errors are
// still taken from GL but no longer logged, for the rest of the device's life.
void GlGraphicsDevice::ReportErrors(const char* where) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (errorsReported_ >= 20)
            continue; // a fault repeated every frame is reported often enough by then
        ++errorsReported_;
        Log::Error("OpenGL error " + std::to_string(e) + " while " + where);
    }
}

void GlGraphicsDevice::CheckErrors(const char* where) {
#ifdef __EMSCRIPTEN__
    // WebGL: asking for errors is a round trip to the browser's GPU process that waits for every
    // command sent before it to be carried out, so asked after every draw or upload it would hold
    // the page still for the GPU side's whole frame. The browser reports each error of a WebGL
    // call on the page's console itself, naming the call.
    (void)where;
#else
    ReportErrors(where);
#endif
}

// Slot indices start at 1, hence the - 1. The pointer is into a vector that CreateTexture may
// resize, so it must not be kept across the creation of a texture.
const GlGraphicsDevice::GlTexture* GlGraphicsDevice::FindTexture(TextureId id) const {
    return textureSlots_.IsLive(id.value) ? &textures_[ResourceSlots::IndexOf(id.value) - 1] : nullptr;
}

const GlGraphicsDevice::GlTarget* GlGraphicsDevice::FindTarget(RenderTargetId id) const {
    return targetSlots_.IsLive(id.value) ? &targets_[ResourceSlots::IndexOf(id.value) - 1] : nullptr;
}

TextureId GlGraphicsDevice::CreateTexture(const TextureDesc& desc) {
    if (desc.width < 1 || desc.height < 1)
        return {};
    const TextureId id{textureSlots_.Allocate()};
    textures_.resize(textureSlots_.Capacity());
    // Taken only after the resize, which may move the elements.
    GlTexture& t = textures_[ResourceSlots::IndexOf(id.value) - 1];
    t.width = desc.width;
    t.height = desc.height;
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    const GLint wrap = desc.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is ever uploaded. GL's default minifying filter wants mipmaps and would make
    // such a texture incomplete, so a filter without them has to be set.
    const GLint filter = desc.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    std::vector<uint8_t> zeros;
    const uint8_t* pixels = desc.pixels;
    if (!pixels) { // WebGL leaves no texture undefined, but desktop GL may: clear it ourselves
        // Widened before multiplying: 32768 x 32768 x 4 is 4294967296, too much for a 32-bit int.
        zeros.assign(static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.height) * 4, 0);
        pixels = zeros.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    CheckErrors("creating a texture");
    return id;
}

// Replaces the whole image, so pixels must hold width * height * 4 bytes for the size given at
// creation.
void GlGraphicsDevice::UpdateTexture(TextureId texture, const uint8_t* pixels) {
    const GlTexture* t = FindTexture(texture);
    if (!t || !pixels)
        return;
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    CheckErrors("updating a texture");
}

void GlGraphicsDevice::DestroyTexture(TextureId texture) {
    if (!textureSlots_.IsLive(texture.value) || texture == white_)
        return;
    GlTexture& t = textures_[ResourceSlots::IndexOf(texture.value) - 1];
    glDeleteTextures(1, &t.name);
    // The entry is emptied before its slot is released, so the destructor finds no stale name in
    // it; the released id is then no longer live.
    t = GlTexture{};
    textureSlots_.Release(texture.value);
}

glm::ivec2 GlGraphicsDevice::GetTextureSize(TextureId texture) const {
    const GlTexture* t = FindTexture(texture);
    return t ? glm::ivec2(t->width, t->height) : glm::ivec2(0);
}

RenderTargetId GlGraphicsDevice::CreateRenderTarget(int width, int height, std::string_view label) {
    if (width < 1 || height < 1)
        return {};
    const TextureId color = CreateTexture({.width = width, .height = height, .label = label});
    const RenderTargetId id{targetSlots_.Allocate()};
    targets_.resize(targetSlots_.Capacity());
    GlTarget& t = targets_[ResourceSlots::IndexOf(id.value) - 1];
    t.color = color;
    t.width = width;
    t.height = height;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    // The colour goes into an ordinary texture so that later draws can sample it; depth is only
    // needed while drawing and stays in a renderbuffer.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, FindTexture(color)->name, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Creating a target may happen in the middle of a pass, whose own framebuffer has to be bound
    // again before its next draw.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    if (inPass_)
        BindPassTarget();
    CheckErrors("creating a render target");
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render target " + std::string(label) + " (" + std::to_string(width) + "x" +
                   std::to_string(height) + ") is incomplete: status " + std::to_string(status));
        // Frees the framebuffer and depth buffer together with the colour texture made above.
        DestroyRenderTarget(id);
        return {};
    }
    return id;
}

void GlGraphicsDevice::DestroyRenderTarget(RenderTargetId target) {
    if (!targetSlots_.IsLive(target.value))
        return;
    GlTarget& t = targets_[ResourceSlots::IndexOf(target.value) - 1];
    // Destroying the target being drawn into closes the pass: with inPass_ false, further draws
    // return at once until the next BeginPass.
    if (inPass_ && pass_.target == target) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        inPass_ = false;
    }
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteRenderbuffers(1, &t.depth);
    // The id handed out by GetRenderTargetTexture dies with the target; draws that still name it
    // get the white texture.
    DestroyTexture(t.color);
    t = GlTarget{};
    targetSlots_.Release(target.value);
}

TextureId GlGraphicsDevice::GetRenderTargetTexture(RenderTargetId target) const {
    const GlTarget* t = FindTarget(target);
    return t ? t->color : TextureId{};
}

// Packs the separate arrays into one interleaved buffer. The positions decide the vertex count:
// missing normals point up, missing texture coordinates are 0, and surplus ones are ignored.
MeshId GlGraphicsDevice::CreateMesh(const MeshDesc& desc) {
    std::vector<MeshVertex> vertices(desc.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = desc.positions[i];
        vertices[i].normal = i < desc.normals.size() ? desc.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        vertices[i].uv = i < desc.uvs.size() ? desc.uvs[i] : glm::vec2(0.0f);
    }
    std::vector<uint32_t> indices;
    indices.reserve(desc.indices.size());
    for (uint32_t index : desc.indices) // an index past the vertices would read outside the buffer
        indices.push_back(index < vertices.size() ? index : 0);
    const MeshId id{meshSlots_.Allocate()};
    meshes_.resize(meshSlots_.Capacity());
    GlMesh& m = meshes_[ResourceSlots::IndexOf(id.value) - 1];
    m.indexCount = static_cast<uint32_t>(indices.size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    CheckErrors("creating a mesh");
    return id;
}

void GlGraphicsDevice::DestroyMesh(MeshId mesh) {
    if (!meshSlots_.IsLive(mesh.value))
        return;
    GlMesh& m = meshes_[ResourceSlots::IndexOf(mesh.value) - 1];
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    m = GlMesh{};
    meshSlots_.Release(mesh.value);
}

// Puts the open pass's framebuffer back after other work has bound another one. The viewport and
// scissor do not belong to the framebuffer binding, so the size is not needed.
void GlGraphicsDevice::BindPassTarget() {
    glm::ivec2 ignored;
    if (passMultisampled_)
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_->Framebuffer());
    else
        BindTarget(pass_.target, ignored);
}

void GlGraphicsDevice::SetScreenMultisampling(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Where the context allows 4 samples, 8 becomes 4. Results of 0 and 1 both switch
    // multisampling off, since one sample smooths nothing.
    samples = std::clamp(samples, 0, static_cast<int>(most));
    if (samples < 2) {
        multisampled_->SetSamples(0, 0);
        return;
    }
    // The window's colour format, which the resolve copies into (between equal formats only).
    GLint alphaBits = 0;
    // GL_BACK and GL_BACK_LEFT name buffers of the default framebuffer only, so framebuffer 0 has
    // to be bound for the question and the previous target restored at the end.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
#if MELODEX_GL_ES
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
#else
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
#endif
    multisampled_->SetSamples(samples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8);
    ReportErrors("asking for the window's format");
    if (inPass_)
        BindPassTarget();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
}

// Returns true with the multisampled framebuffer bound; on false the caller draws straight to the
// screen.
bool GlGraphicsDevice::BindMultisampledScreen() {
    // Only the window's own screen is multisampled (an offscreen context's framebuffer is not).
    if (!multisampled_->IsOn() || screenFramebuffer_ != 0 || screenSize_.x < 1 || screenSize_.y < 1)
        return false;
    // Asked before Bind, which may make the storage and so change the answers.
    const bool fresh = !multisampled_->IsMade() || multisampled_->Size() != screenSize_;
    const bool bound = multisampled_->Bind(screenSize_);
    if (fresh) {
        ReportErrors("making the multisampled screen"); // once a screen size: worth the wait
        if (!bound)
            glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    }
    return bound;
}

// Copies the multisampled picture to the window, if anything was drawn into it since the last
// time.
void GlGraphicsDevice::ResolveMultisampledScreen() {
    if (!multisampled_->IsDrawn())
        return;
    // Passed on so that a picture still being drawn into keeps counting as drawn and is resolved
    // again later.
    const bool stillDrawing = inPass_ && passMultisampled_; // a read of the screen during such a pass
    if (screenFramebuffer_ != 0) {
        multisampled_->SetDrawn(stillDrawing); // made for a screen that is not there now
        return;
    }
    if (!multisampled_->Resolve(stillDrawing))
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    // The open pass counts on its scissor test and framebuffer, so both are restored before
    // drawing goes on.
    if (inPass_) {
        glEnable(GL_SCISSOR_TEST);
        BindPassTarget();
    }
    CheckErrors("resolving the multisampled screen");
}

void GlGraphicsDevice::EndFrame() {
    // The pass has to end first, otherwise the resolve would take the picture as still being drawn
    // into.
    EndPass();
    ResolveMultisampledScreen();
}

// An empty id means the screen. For an id that is not live, both the binding and size stay as they
// were.
bool GlGraphicsDevice::BindTarget(RenderTargetId target, glm::ivec2& size) {
    if (target.IsEmpty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        size = screenSize_;
        return true;
    }
    const GlTarget* t = FindTarget(target);
    if (!t)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    size = {t->width, t->height};
    return true;
}

void GlGraphicsDevice::BeginPass(const PassDesc& pass) {
    if (inPass_)
        EndPass();
    glm::ivec2 size = screenSize_;
    // BindMultisampledScreen comes last because it changes the framebuffer binding, which must
    // happen only when the pass draws to the screen and asks for multisampling.
    passMultisampled_ = pass.target.IsEmpty() && pass.multisample && BindMultisampledScreen();
    if (passMultisampled_) {
        multisampled_->SetDrawn(true);
    } else {
        // A plain screen pass draws over what earlier multisampled passes left, so their picture
        // has to reach the screen first.
        if (pass.target.IsEmpty())
            ResolveMultisampledScreen();
        // With no live target no pass opens, and draws are ignored until a later BeginPass
        // succeeds.
        if (!BindTarget(pass.target, size))
            return;
    }
    inPass_ = true;
    pass_ = pass;
    pass_.label = {};
    // Only the scissor is cut to the target. A viewport of {-10, 0, 100, 50} keeps its full size,
    // so the picture is not squeezed, while the scissor becomes {0, 0, 90, 50}.
    passScissor_ = pass.viewport.Intersect({0, 0, size.x, size.y});
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    // Clears and draws stay inside the viewport, as a camera with a partial viewport expects.
    glEnable(GL_SCISSOR_TEST);
    glScissor(passScissor_.x, passScissor_.y, passScissor_.width, passScissor_.height);
    GLbitfield mask = 0;
    if (pass.clearColor) {
        glClearColor(pass.color.r, pass.color.g, pass.color.b, pass.color.a);
        // glClear obeys the write masks, so they are opened before clearing; the depth mask below
        // is needed for the same reason, as draws may leave it closed.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        glDepthMask(GL_TRUE);
#if MELODEX_GL_ES
        glClearDepthf(1.0f);
#else
        glClearDepth(1.0); // glClearDepthf is core only from 4.1
#endif
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask)
        glClear(mask);
    CheckErrors("beginning a pass");
}

void GlGraphicsDevice::SetBlend(BlendMode blend) {
    switch (blend) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light without touching the target's alpha. A colour of 0.4 at alpha 0.5 over 0.3
        // gives 0.2 + 0.3 = 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

void GlGraphicsDevice::BindTexture(TextureId texture) {
    const GlTexture* t = FindTexture(texture);
    if (!t)
        t = FindTexture(white_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->name);
}

void GlGraphicsDevice::DrawMesh(const MeshDraw& draw) {
    if (!inPass_ || !meshSlots_.IsLive(draw.mesh.value))
        return;
    const GlMesh& m = meshes_[ResourceSlots::IndexOf(draw.mesh.value) - 1];
    // Added in 64 bits: a first index of 4294967295 plus a count of 6 would wrap to 5 in 32 bits
    // and pass the check. A range beyond the mesh is not drawn at all, rather than shortened.
    if (uint64_t{draw.firstIndex} + draw.indexCount > m.indexCount || draw.indexCount == 0)
        return;
    meshProgram_->Use();
    const glm::mat4 viewProjection = pass_.projection * pass_.view;
    // A model squashed to nothing (a model growing in from scale 0) has no inverse; its triangles
    // cover no pixels, so any normal matrix will do.
    const glm::mat3 linear(draw.model);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0). A uniform scale of 0.001 has determinant 1e-9 and is still
    // inverted; 1e-7 gives 1e-21 and takes the identity.
    const glm::mat3 normalMatrix =
        std::abs(glm::determinant(linear)) > 1e-18f ? glm::transpose(glm::inverse(linear)) : glm::mat3(1.0f);
    const Lighting& light = pass_.lighting;
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(mu_.texST, 1, glm::value_ptr(draw.textureScaleOffset));
    glUniform4fv(mu_.color, 1, glm::value_ptr(draw.color));
    glUniform1i(mu_.lit, draw.shading == Shading::Lit ? 1 : 0);
    glUniform3fv(mu_.keyDir, 1, glm::value_ptr(light.keyDirection));
    glUniform3fv(mu_.keyColor, 1, glm::value_ptr(light.keyColor));
    glUniform3fv(mu_.ambient, 1, glm::value_ptr(light.ambientColor));
    glUniform3fv(mu_.rimColor, 1, glm::value_ptr(light.rimColor));
    glUniform1f(mu_.rimPower, light.rimPower);
    glUniform1f(mu_.specStrength, light.specularStrength);
    glUniform1f(mu_.specPower, light.specularPower);
    glUniform3fv(mu_.cameraPos, 1, glm::value_ptr(pass_.cameraPosition));
    BindTexture(draw.texture);
    SetBlend(draw.blend);
    glEnable(GL_DEPTH_TEST);
    // Blended meshes are hidden by what is nearer but write no depth, so things behind them can
    // still be drawn later. Their result therefore depends on the order of the calls.
    glDepthMask(draw.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (draw.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(m.vao);
    // The first index becomes a byte offset: index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   Offset(static_cast<std::size_t>(draw.firstIndex) * sizeof(uint32_t)));
    glBindVertexArray(0);
    ++drawCalls_;
    CheckErrors("drawing a mesh");
}

void GlGraphicsDevice::DrawSprites(const SpriteBatch& batch) {
    if (!inPass_ || batch.IsEmpty())
        return;
    // A batch's clip can only narrow the pass's scissor, never reach outside it.
    RectInt scissor = passScissor_;
    if (batch.clip) {
        scissor = scissor.Intersect(*batch.clip);
        if (scissor.IsEmpty())
            return;
    }
    const int quads = batch.GetQuadCount();
    glBindVertexArray(spriteVao_);
    // The index pattern is the same for every batch, so it is uploaded only when a batch needs
    // more quads than before. Doubling keeps that rare: with room for 256, a batch of 300 makes
    // room for 512.
    if (quads > spriteIndexQuads_) {
        const int capacity = std::max(quads, std::max(256, spriteIndexQuads_ * 2));
        std::vector<uint32_t> indices(static_cast<std::size_t>(capacity) * 6);
        for (uint32_t q = 0; q < static_cast<uint32_t>(capacity); ++q) {
            const uint32_t v = q * 4;
            // Two triangles share the diagonal from the first to the third corner; quad 1 gives 4,
            // 5, 6 and 4, 6, 7.
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::memcpy(&indices[q * 6], quad, sizeof quad);
        }
        // Goes into spriteIndices_, which is bound through the sprite vertex array; that array
        // must therefore be bound by now.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        spriteIndexQuads_ = capacity;
    }
    const auto& vertices = batch.GetVertices();
    // The vertex buffer binding is not part of the vertex array, so it is bound here. Respecifying
    // the whole store lets the driver supply fresh memory while earlier draws still use the old.
    glBindBuffer(GL_ARRAY_BUFFER, spriteVertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(static_cast<std::size_t>(quads) * 4 * sizeof(SpriteVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    spriteProgram_->Use();
    glUniformMatrix4fv(su_.transform, 1, GL_FALSE, glm::value_ptr(batch.transform));
    glUniform1i(su_.distanceField, batch.distanceField ? 1 : 0);
    BindTexture(batch.texture);
    SetBlend(batch.blend);
    if (batch.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Sprites never write depth, even when tested against it, and culling is off so that mirrored
    // quads still show.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    // DrawMesh sets no scissor of its own, so the pass's has to be back before the next draw.
    glScissor(passScissor_.x, passScissor_.y, passScissor_.width, passScissor_.height);
    glBindVertexArray(0);
    ++drawCalls_;
    CheckErrors("drawing sprites");
}

// Restores the state that would otherwise limit work outside a pass. It does not resolve the
// multisampled screen, so several passes in a row can add to it.
void GlGraphicsDevice::EndPass() {
    if (!inPass_)
        return;
    inPass_ = false;
    passMultisampled_ = false;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// The rectangle is cut to the target, and out holds only the cut area, bottom row first: {600, 0,
// 100, 10} on a target 640 wide and at least 10 high gives 40 x 10 pixels, 1600 bytes. A dead
// target or an area without pixels gives false and an empty out.
bool GlGraphicsDevice::ReadPixels(RenderTargetId target, RectInt rect, std::vector<uint8_t>& out) {
    out.clear();
    if (target.IsEmpty())
        ResolveMultisampledScreen();
    glm::ivec2 size;
    if (!BindTarget(target, size))
        return false;
    const RectInt area = rect.Intersect({0, 0, size.x, size.y});
    if (!area.IsEmpty()) {
        out.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4);
        glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        ReportErrors("reading pixels");
    }
    // Reading is allowed during a pass, so the framebuffer that pass draws into is bound again.
    if (inPass_)
        BindPassTarget();
    return !area.IsEmpty();
}

} // namespace engine
