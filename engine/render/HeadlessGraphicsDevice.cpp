/*
 * Keeps textures, render targets and meshes in arrays indexed by slot, and logs passes and draws
 * in place of rendering them. BeginPass finds the target's surface, opens the pass and queues its
 * colour clear there; DrawMesh and DrawSprites add records only while a pass is open. A render
 * target holds no pixels itself: its surface is that of its colour texture. Reads go through
 * Surface::Fill, which paints the queued clears before the bytes are handed out.
 */
#include "engine/render/HeadlessGraphicsDevice.h"

#include "engine/render/Color32.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Widens before multiplying: 32768 x 16384 pixels take 2147483648 bytes, one more than a 32-bit
// int can hold.
std::size_t ByteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
} // namespace

HeadlessGraphicsDevice::HeadlessGraphicsDevice() {
    SetScreenSize(screenSize_);
}
HeadlessGraphicsDevice::~HeadlessGraphicsDevice() = default;

HeadlessGraphicsDevice::TextureRecord* HeadlessGraphicsDevice::FindTexture(TextureId id) {
    // Slots count from 1 and the array from 0, hence the - 1: slot 3 lives in textures_[2]. The
    // pointer holds until CreateTexture next grows the array.
    return textureSlots_.IsLive(id.value) ? &textures_[ResourceSlots::IndexOf(id.value) - 1] : nullptr;
}

const HeadlessGraphicsDevice::TextureRecord* HeadlessGraphicsDevice::FindTexture(TextureId id) const {
    return textureSlots_.IsLive(id.value) ? &textures_[ResourceSlots::IndexOf(id.value) - 1] : nullptr;
}

TextureId HeadlessGraphicsDevice::CreateTexture(const TextureDesc& desc) {
    if (desc.width < 1 || desc.height < 1)
        return {};
    const TextureId id{textureSlots_.Allocate()};
    textures_.resize(textureSlots_.Capacity());
    // Taken after the resize, which may move the records.
    TextureRecord& record = textures_[ResourceSlots::IndexOf(id.value) - 1];
    record.width = desc.width;
    record.height = desc.height;
    record.label = std::string(desc.label);
    record.surface.clears.clear();
    if (desc.pixels) {
        record.surface.pixels.assign(desc.pixels, desc.pixels + ByteCount(desc.width, desc.height));
        ++uploads_;
    } else {
        record.surface.pixels.assign(ByteCount(desc.width, desc.height), 0);
    }
    return id;
}

void HeadlessGraphicsDevice::UpdateTexture(TextureId texture, const uint8_t* pixels) {
    TextureRecord* record = FindTexture(texture);
    if (!record || !pixels)
        return;
    // Left in the queue, these clears would be painted over the new pixels at the next Fill.
    record->surface.clears.clear(); // the whole image is replaced
    // Copies width * height * 4 bytes, the length fixed at creation, so `pixels` must hold at
    // least that many.
    std::memcpy(record->surface.pixels.data(), pixels, record->surface.pixels.size());
    ++uploads_;
}

// Resetting the record drops its pixels, label and queued clears, so nothing carries over when the
// slot is used again.
void HeadlessGraphicsDevice::DestroyTexture(TextureId texture) {
    if (TextureRecord* record = FindTexture(texture)) {
        *record = TextureRecord{};
        textureSlots_.Release(texture.value);
    }
}

glm::ivec2 HeadlessGraphicsDevice::GetTextureSize(TextureId texture) const {
    const TextureRecord* record = FindTexture(texture);
    return record ? glm::ivec2(record->width, record->height) : glm::ivec2(0);
}

RenderTargetId HeadlessGraphicsDevice::CreateRenderTarget(int width, int height, std::string_view label) {
    if (width < 1 || height < 1)
        return {};
    const TextureId color = CreateTexture({.width = width, .height = height, .label = label});
    const RenderTargetId id{targetSlots_.Allocate()};
    targets_.resize(targetSlots_.Capacity());
    targets_[ResourceSlots::IndexOf(id.value) - 1].color = color;
    return id;
}

void HeadlessGraphicsDevice::DestroyRenderTarget(RenderTargetId target) {
    if (!targetSlots_.IsLive(target.value))
        return;
    TargetRecord& record = targets_[ResourceSlots::IndexOf(target.value) - 1];
    DestroyTexture(record.color);
    record = TargetRecord{};
    targetSlots_.Release(target.value);
    // A pass open on this target ends here, so later draws are dropped until the next BeginPass.
    if (inPass_ && passTarget_ == target)
        inPass_ = false;
}

TextureId HeadlessGraphicsDevice::GetRenderTargetTexture(RenderTargetId target) const {
    if (!targetSlots_.IsLive(target.value))
        return {};
    return targets_[ResourceSlots::IndexOf(target.value) - 1].color;
}

MeshId HeadlessGraphicsDevice::CreateMesh(const MeshDesc& desc) {
    const MeshId id{meshSlots_.Allocate()};
    meshes_.resize(meshSlots_.Capacity());
    meshes_[ResourceSlots::IndexOf(id.value) - 1] = {static_cast<int>(desc.positions.size()),
                                                     static_cast<int>(desc.indices.size())};
    return id;
}

void HeadlessGraphicsDevice::DestroyMesh(MeshId mesh) {
    // Release reports whether the id was live, so a second destroy does not wipe a mesh that has
    // since taken the slot.
    if (meshSlots_.Release(mesh.value))
        meshes_[ResourceSlots::IndexOf(mesh.value) - 1] = {};
}

void HeadlessGraphicsDevice::SetScreenSize(glm::ivec2 size) {
    screenSize_ = glm::max(size, glm::ivec2(0));
    // Queued clears were clipped to the old size; filling them into a smaller buffer would write
    // past its end.
    screen_.clears.clear();
    // The screen's pixels are made when someone first looks (Fill): a run that never reads them
    // touches none of their memory (8 MB at 1080 x 1920).
    screen_.pixels.clear();
}

// Passes and reads both resolve a target here, so they agree on its surface and size. On nullptr
// `size` is left untouched, and callers return before using it.
HeadlessGraphicsDevice::Surface* HeadlessGraphicsDevice::FindSurface(RenderTargetId target,
                                                                     glm::ivec2& size) {
    if (target.IsEmpty()) {
        size = screenSize_;
        return &screen_;
    }
    TextureRecord* record = FindTexture(GetRenderTargetTexture(target));
    if (!record)
        return nullptr;
    size = {record->width, record->height};
    return &record->surface;
}

void HeadlessGraphicsDevice::Surface::Fill(glm::ivec2 size) const {
    const std::size_t bytes = ByteCount(size.x, size.y);
    if (pixels.size() != bytes)
        pixels.assign(bytes, 0); // transparent black, then the clears
    // Oldest first, so a later clear covers an earlier one where they overlap. The loops check no
    // bounds: they rely on BeginPass having clipped the area to the surface.
    for (const Clear& clear : clears) {
        const RectInt& area = clear.area;
        for (int y = area.y; y < area.y + area.height; ++y) {
            uint8_t* row = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                            static_cast<std::size_t>(area.x)) *
                                               4;
            for (int x = 0; x < area.width; ++x, row += 4)
                std::memcpy(row, clear.rgba, 4);
        }
    }
    // Emptied so that a second look does not paint these again over pixels changed since, for
    // instance by a derived device through TargetPixels.
    clears.clear();
}

// Fills before handing out the vector, so what a derived device paints lands on top of the clears
// queued so far, and a clear queued later covers it.
std::vector<uint8_t>* HeadlessGraphicsDevice::TargetPixels(RenderTargetId target, glm::ivec2& size) {
    Surface* surface = FindSurface(target, size);
    if (!surface)
        return nullptr;
    surface->Fill(size);
    return &surface->pixels;
}

void HeadlessGraphicsDevice::BeginPass(const PassDesc& pass) {
    if (inPass_)
        EndPass();
    glm::ivec2 size;
    Surface* surface = FindSurface(pass.target, size);
    if (!surface)
        return; // a stale target: the pass and its draws are dropped, as on a real device
    inPass_ = true;
    passTarget_ = pass.target;
    if (passCount_ == passes_.size())
        passes_.emplace_back();
    PassRecord& record = passes_[passCount_++];
    // A reused record still holds an earlier frame's pass, so every field has to be written here;
    // a field added to PassRecord needs its own line too.
    record.target = pass.target;
    record.viewport = pass.viewport;
    record.clearColor = pass.clearColor;
    record.color = pass.color;
    record.clearDepth = pass.clearDepth;
    record.multisample = pass.multisample;
    record.view = pass.view;
    record.projection = pass.projection;
    record.label.assign(pass.label); // keeps its storage: no allocation for a label seen before
    if (!pass.clearColor)
        return;
    // The record keeps the viewport as given; only the fill is clipped. A viewport of {-10, 0,
    // 100, 50} on a 256 x 256 target clears {0, 0, 90, 50}.
    const RectInt area = pass.viewport.Intersect({0, 0, size.x, size.y});
    if (area.IsEmpty())
        return;
    if (area.x == 0 && area.y == 0 && area.width == size.x && area.height == size.y)
        surface->clears.clear(); // covered: the fills waiting before this one would not show
    const Color32 c = Color32::FromColor(pass.color);
    surface->clears.push_back({area, {c.r, c.g, c.b, c.a}});
}

// A record of this frame, reusing the storage (label, vertices) of an earlier frame's.
HeadlessGraphicsDevice::DrawRecord& HeadlessGraphicsDevice::NextDraw(DrawKind kind) {
    if (drawCount_ == draws_.size())
        draws_.emplace_back();
    DrawRecord& record = draws_[drawCount_++];
    // Assigning a fresh DrawRecord resets the fields but would also throw away these two buffers,
    // so they are moved out, emptied and put back.
    std::string label = std::move(record.label);
    std::vector<SpriteVertex> vertices = std::move(record.vertices);
    label.clear();
    vertices.clear();
    // passCount_ already counts the open pass, so with three passes begun the index is 2.
    record = DrawRecord{.kind = kind, .pass = static_cast<int>(passCount_) - 1, .target = passTarget_};
    record.label = std::move(label);
    record.vertices = std::move(vertices);
    return record;
}

void HeadlessGraphicsDevice::DrawMesh(const MeshDraw& draw) {
    // A stale mesh leaves no record at all, while a stale texture id is recorded as given.
    if (!inPass_ || !meshSlots_.IsLive(draw.mesh.value))
        return;
    DrawRecord& record = NextDraw(DrawKind::Mesh);
    record.label.assign(draw.label);
    record.mesh = draw.mesh;
    record.firstIndex = draw.firstIndex;
    record.indexCount = draw.indexCount;
    record.model = draw.model;
    record.shading = draw.shading;
    record.doubleSided = draw.doubleSided;
    record.textureScaleOffset = draw.textureScaleOffset;
    record.blend = draw.blend;
    record.color = draw.color;
    record.texture = draw.texture;
}

void HeadlessGraphicsDevice::DrawSprites(const SpriteBatch& batch) {
    if (!inPass_ || batch.IsEmpty())
        return;
    DrawRecord& record = NextDraw(DrawKind::Sprites);
    record.blend = batch.blend;
    record.color = batch.GetVertices().front().color;
    record.texture = batch.texture;
    record.quadCount = batch.GetQuadCount();
    record.vertices.assign(batch.GetVertices().begin(), batch.GetVertices().end());
    // Tells a batch without a clip from one clipped to an empty rectangle, since `clip` is
    // zero-sized for both.
    record.hasClip = batch.clip.has_value();
    record.clip = batch.clip.value_or(RectInt{});
    record.sortingOrder = batch.sortingOrder;
    record.distanceField = batch.distanceField;
}

void HeadlessGraphicsDevice::EndPass() {
    inPass_ = false;
}

bool HeadlessGraphicsDevice::ReadPixels(RenderTargetId target, RectInt rect, std::vector<uint8_t>& out) {
    out.clear();
    glm::ivec2 size;
    const std::vector<uint8_t>* pixels = TargetPixels(target, size);
    if (!pixels)
        return false;
    const RectInt area = rect.Intersect({0, 0, size.x, size.y});
    if (area.IsEmpty())
        return false;
    out.resize(ByteCount(area.width, area.height));
    for (int y = 0; y < area.height; ++y) {
        const uint8_t* from =
            pixels->data() + (static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(size.x) +
                              static_cast<std::size_t>(area.x)) *
                                 4;
        // Rows are packed in `out` without gaps, so ByteCount(area.width, y) is where row y
        // starts: byte 48 for row 3 of an area 4 wide.
        std::memcpy(out.data() + ByteCount(area.width, y), from, ByteCount(area.width, 1));
    }
    return true;
}

std::vector<HeadlessGraphicsDevice::DrawRecord> HeadlessGraphicsDevice::GetDrawsOfPass(int pass) const {
    std::vector<DrawRecord> out;
    for (const DrawRecord& d : GetDraws())
        if (d.pass == pass)
            out.push_back(d);
    return out;
}

// Spans taken earlier from GetPasses and GetDraws should not be kept past this call: the next
// passes and draws overwrite the same records.
void HeadlessGraphicsDevice::ClearRecords() {
    passCount_ = 0;
    drawCount_ = 0;
}

// Const, yet it may paint: Fill writes through the mutable pixels and clears. The pointer leads
// into textures_, so creating another texture may invalidate it.
const std::vector<uint8_t>* HeadlessGraphicsDevice::GetTexturePixels(TextureId texture) const {
    const TextureRecord* record = FindTexture(texture);
    if (!record)
        return nullptr;
    record->surface.Fill({record->width, record->height});
    return &record->surface.pixels;
}

std::string HeadlessGraphicsDevice::GetTextureLabel(TextureId texture) const {
    const TextureRecord* record = FindTexture(texture);
    return record ? record->label : std::string();
}

int HeadlessGraphicsDevice::GetMeshIndexCount(MeshId mesh) const {
    return meshSlots_.IsLive(mesh.value) ? meshes_[ResourceSlots::IndexOf(mesh.value) - 1].indices : 0;
}

int HeadlessGraphicsDevice::GetMeshVertexCount(MeshId mesh) const {
    return meshSlots_.IsLive(mesh.value) ? meshes_[ResourceSlots::IndexOf(mesh.value) - 1].vertices : 0;
}

} // namespace engine
