/*
 * Draws the world's frame: in the render phase it sorts the cameras by depth, draws the registered
 * mesh renderers and billboard sets for each, then the overlays. Drawing goes through recorder_,
 * which wraps device_, while cache_ turns meshes and textures into ids on that recorder; SetDevice
 * therefore rebuilds all three together. Cameras, renderers, sets and overlays are held as plain
 * pointers, so each must be taken off its list before it is destroyed. ReadPixels brings rendered
 * pixels back into a texture on the CPU.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessGraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace engine {
namespace {
// Keeps the order of the remaining items; an item that is not listed changes nothing.
template <class T> void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Adding an item twice leaves it in its first place, so it is not drawn twice in a pass.
template <class T> void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Farther first, then in the order the items were listed: the order a stable sort gives, from
// std::sort, which needs no buffer (std::stable_sort allocates one on every call). A distance that
// is not a number counts as the nearest, so that the ordering stays strict.
float SortDistance(float distance) {
    // With a NaN left in, FartherFirst would find a != b true and a > b false in both directions,
    // so the item would seem tied with near and far ones alike, which std::sort does not allow.
    return std::isnan(distance) ? -std::numeric_limits<float>::infinity() : distance;
}
bool FartherFirst(float distanceA, int indexA, float distanceB, int indexB) {
    const float a = SortDistance(distanceA);
    const float b = SortDistance(distanceB);
    // Items at distance 5 listed as 0 and 1 keep that order, and one at distance 7 goes before
    // both.
    return a != b ? a > b : indexA < indexB;
}

std::string Describe(RectInt r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}
} // namespace

// Starts on a headless device, so the service can draw before SetDevice is called. Members are
// initialised in declaration order and each of these uses the one before it, so the class must
// declare device_, recorder_ and cache_ in that order.
RenderService::RenderService(World& world)
    : WorldService(world), device_(std::make_unique<HeadlessGraphicsDevice>()),
      recorder_(std::make_unique<FrameRecorder>(*device_)), cache_(std::make_unique<DeviceResourceCache>(*recorder_)),
      defaultMaterial_(std::make_unique<Material>("Default")) {
    world.Subscribe(FramePhase::Render, this);
}

RenderService::~RenderService() {
    GetWorld().Unsubscribe(this);
    cache_.reset(); // before the device it lives on
}

// Swaps the device but carries over the setting for skipping unchanged frames and, if needed, the
// screen size. A null device means headless. The cache goes first and the recorder next, since
// each refers to the one below it.
void RenderService::SetDevice(std::unique_ptr<GraphicsDevice> device) {
    if (!device)
        device = std::make_unique<HeadlessGraphicsDevice>();
    // Both values are read before the objects that hold them are destroyed.
    const glm::ivec2 screen = device_->GetScreenSize();
    const bool skip = recorder_->IsSkippingUnchanged();
    cache_.reset();
    recorder_.reset();
    device_ = std::move(device);
    recorder_ = std::make_unique<FrameRecorder>(*device_);
    recorder_->SetSkipUnchanged(skip);
    cache_ = std::make_unique<DeviceResourceCache>(*recorder_);
    // A device that already reports a size keeps it; one that reports (0, 0) takes the old size.
    if (device_->GetScreenSize() == glm::ivec2(0))
        device_->SetScreenSize(screen);
}

void RenderService::SetScreenSize(glm::ivec2 pixels) {
    // Negative sizes become zero: (-5, 720) is stored as (0, 720).
    recorder_->SetScreenSize(glm::max(pixels, glm::ivec2(0)));
}

void RenderService::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Render)
        RenderFrame();
}

// Returns a reference to cameraOrder_, which the next call rebuilds, so callers should not hold it
// across calls. Sorting a copy leaves cameras_ in registration order.
const std::vector<Camera*>& RenderService::GetCamerasInDrawOrder() {
    cameraOrder_ = cameras_; // keeps its storage
    // Insertion sort: stable, allocation-free, and the list is short.
    for (std::size_t i = 1; i < cameraOrder_.size(); ++i) {
        Camera* camera = cameraOrder_[i];
        const float depth = camera->GetDepth();
        std::size_t j = i;
        // The strict comparison keeps equal depths in registration order: cameras A, B, C with
        // depths 1, 0, 1 come out as B, A, C.
        for (; j > 0 && cameraOrder_[j - 1]->GetDepth() > depth; --j)
            cameraOrder_[j] = cameraOrder_[j - 1];
        cameraOrder_[j] = camera;
    }
    return cameraOrder_;
}

// Runs one frame: the underlay or a plain clear if needed, the cameras by depth, then the
// overlays. While screenShown_ is false the whole frame is left out, including cameras that draw
// into render textures.
void RenderService::RenderFrame() {
    if (!screenShown_) {
        recorder_->LeaveOutFrame();
        return;
    }
    recorder_->BeginFrame();
    cache_->Sweep();
    const glm::ivec2 screen = recorder_->GetScreenSize();
    const std::vector<Camera*>& order = GetCamerasInDrawOrder();
    // A camera with a target texture does not count here, since it leaves the screen untouched.
    const bool screenDrawn =
        std::any_of(order.begin(), order.end(), [](const Camera* c) { return !c->GetTargetTexture(); });
    overlaysDrawn_ = overlays_; // an overlay may remove itself; the copy keeps its storage
    const bool underlay = std::any_of(overlaysDrawn_.begin(), overlaysDrawn_.end(),
                                      [](const RenderOverlay* o) { return o->HasUnderlay(); });
    // Polygons drawn onto the screen get smooth edges: the screen's passes up to the overlays ask
    // for multisampling, in a frame that has meshes to draw there (sprites alone gain nothing by
    // it, and it is most of a frame's cost on a slow GPU) and whose first screen pass clears the
    // whole screen (what is drawn multisampled replaces the whole screen).
    const auto firstOnScreen =
        std::find_if(order.begin(), order.end(), [](const Camera* c) { return !c->GetTargetTexture(); });
    // The underlay pass clears everything itself. Otherwise the first screen camera has to: on a
    // 1920x1080 screen, a viewport of (0, 0, 960, 1080) leaves half uncleared, so the frame goes
    // without multisampling.
    const bool screenCleared =
        underlay || (firstOnScreen != order.end() &&
                     (*firstOnScreen)->GetClearFlags() == Camera::ClearFlags::SolidColor &&
                     (*firstOnScreen)->GetPixelRect() == RectInt{0, 0, screen.x, screen.y});
    // Kept in a member because RenderCamera reads it for its own pass. A renderer counts by having
    // indices, whether or not a screen camera has it in view.
    meshesOnScreen_ = firstOnScreen != order.end() && screenCleared &&
                      std::any_of(renderers_.begin(), renderers_.end(), [](const MeshRenderer* r) {
                          return r->GetMesh() && !r->GetMesh()->GetIndices().empty();
                      });
    if (underlay) {
        recorder_->BeginPass({.viewport = {0, 0, screen.x, screen.y},
                            .clearColor = true,
                            .clearDepth = true,
                            .multisample = meshesOnScreen_,
                            .label = "underlays"});
        // The walk goes over the copy, but an overlay is called only if it is still in overlays_,
        // so one removed by an earlier callback is skipped without touching its pointer.
        for (RenderOverlay* overlay : overlaysDrawn_)
            if (std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end() && overlay->HasUnderlay())
                overlay->DrawUnderlay(*this, *recorder_);
        recorder_->EndPass();
    } else if (!screenDrawn) {
        // The overlay pass does not clear, so without this pass the overlays would be drawn over
        // whatever the screen held before.
        recorder_->BeginPass({.viewport = {0, 0, screen.x, screen.y},
                            .clearColor = true,
                            .clearDepth = true,
                            .label = "no camera"});
        recorder_->EndPass();
    }
    for (Camera* camera : order)
        RenderCamera(*camera);
    if (!overlays_.empty()) {
        recorder_->BeginPass({.viewport = {0, 0, screen.x, screen.y}, .label = "overlays"});
        // Copied again because underlay callbacks may have changed the list since the first copy.
        overlaysDrawn_ = overlays_; // an overlay may remove itself; the copy keeps its storage
        for (RenderOverlay* overlay : overlaysDrawn_)
            if (std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end())
                overlay->DrawOverlay(*this, *recorder_);
        recorder_->EndPass();
    }
    recorder_->EndFrame();
}

// Draws one camera in one pass: opaque sub-meshes at once, then blended ones and billboard sets
// from far to near, so that each blends over what lies behind it. The early returns come before
// BeginPass, so every opened pass is closed.
void RenderService::RenderCamera(Camera& camera) {
    const RenderTexture* targetTexture = camera.GetTargetTexture();
    // An empty id also stands for the screen, so the test below must tell that case from a target
    // texture that got no id.
    const RenderTargetId target = targetTexture ? cache_->GetRenderTarget(*targetTexture) : RenderTargetId{};
    if (targetTexture && target.IsEmpty())
        return;
    const RectInt viewport = camera.GetPixelRect();
    if (viewport.IsEmpty())
        return;
    const Camera::ClearFlags flags = camera.GetClearFlags();
    const glm::mat4 view = camera.GetViewMatrix();
    const glm::vec3 eye = camera.GetTransform().WorldPosition();
    // SolidColor clears colour and depth, Depth clears only depth, and Nothing keeps both.
    recorder_->BeginPass({.target = target,
                        .viewport = viewport,
                        .clearColor = flags == Camera::ClearFlags::SolidColor,
                        .color = camera.GetBackgroundColor(),
                        .clearDepth = flags != Camera::ClearFlags::Nothing,
                        .view = view,
                        .projection = camera.GetProjectionMatrix(),
                        .cameraPosition = eye,
                        .lighting = lighting_,
                        .multisample = !targetTexture && meshesOnScreen_,
                        .label = camera.GetName()});

    // Opaque surfaces in enabling order; the rest waits for sorting.
    transparent_.clear();
    // Sorting uses the distance along the view direction, not the straight line. With the eye at
    // (0, 0, 5) and forward (0, 0, -1), a centre at (3, 0, 1) has distance 4.
    const glm::vec3 forward = camera.GetForward();
    for (const MeshRenderer* renderer : renderers_) {
        const Mesh* mesh = renderer->GetMesh();
        if (!mesh || mesh->GetIndices().empty())
            continue;
        // The centre of the bounds represents the whole mesh in sorting: bounds from (0, 0, 0) to
        // (2, 2, 2) give the local point (1, 1, 1). All its sub-meshes share this distance and are
        // told apart by their listing order.
        const glm::vec3 center = renderer->GetTransform().WorldMatrix() *
                                 glm::vec4((mesh->GetBoundsMin() + mesh->GetBoundsMax()) * 0.5f, 1.0f);
        const int subMeshes = static_cast<int>(mesh->GetSubMeshes().size());
        for (int i = 0; i < subMeshes; ++i) {
            const Material* material = renderer->GetMaterial(i);
            if (!material)
                material = defaultMaterial_.get();
            // A blended sub-mesh records the list's current size as its position, which breaks
            // ties in the sort.
            if (material->GetBlendMode() == BlendMode::Opaque)
                DrawRenderer(*renderer, i, *material);
            else
                transparent_.push_back({glm::dot(center - eye, forward),
                                        static_cast<int>(transparent_.size()), renderer, i, nullptr});
        }
    }
    // A set is sorted as one item by its origin, so its billboards are not interleaved with other
    // transparent surfaces. Its null renderer tells the loop below which kind of item it is.
    for (const BillboardSet* set : billboards_)
        if (set->GetBillboardCount() > 0)
            transparent_.push_back({glm::dot(set->GetBillboardOrigin() - eye, forward),
                                    static_cast<int>(transparent_.size()), nullptr, 0, set});
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
        return FartherFirst(a.distance, a.listed, b.distance, b.listed);
    });
    for (const Transparent& t : transparent_) {
        if (t.renderer) {
            const Material* material = t.renderer->GetMaterial(t.subMesh);
            DrawRenderer(*t.renderer, t.subMesh, material ? *material : *defaultMaterial_);
        } else {
            DrawBillboards(*t.billboards, camera);
        }
    }
    recorder_->EndPass();
}

// Expects a renderer with a mesh and a valid sub-mesh index, which RenderCamera ensures. The whole
// mesh is one cached upload and the sub-mesh only selects a range: ranges {0, 18} and {18, 18} of
// a cube become two draws on the same id.
void RenderService::DrawRenderer(const MeshRenderer& renderer, int subMesh, const Material& material) {
    const Mesh* mesh = renderer.GetMesh();
    const MeshId id = cache_->GetMesh(*mesh);
    if (id.IsEmpty())
        return;
    const Mesh::SubMesh& range = mesh->GetSubMeshes()[static_cast<std::size_t>(subMesh)];
    const Texture* texture = material.GetMainTexture();
    recorder_->DrawMesh({.mesh = id,
                       .firstIndex = range.firstIndex,
                       .indexCount = range.indexCount,
                       .model = renderer.GetTransform().WorldMatrix(),
                       .shading = material.GetShading(),
                       .blend = material.GetBlendMode(),
                       .doubleSided = material.IsDoubleSided(),
                       .color = material.GetColor(),
                       .texture = texture ? cache_->GetTexture(*texture) : TextureId{},
                       .textureScaleOffset = material.GetMainTextureScaleOffset(),
                       .label = renderer.GetEntity().GetName()});
}

// Draws a set as one sprite batch of quads that face the camera. The order list and the batch are
// members reused from set to set, so both are emptied and the batch's settings are assigned again
// each time.
void RenderService::DrawBillboards(const BillboardSet& set, const Camera& camera) {
    const glm::mat4 view = camera.GetViewMatrix();
    // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes by
    // column first, so the first row is view[0][0], view[1][0], view[2][0].
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    const glm::vec3 eye = camera.GetTransform().WorldPosition();
    const glm::vec3 forward = camera.GetForward();
    const int count = set.GetBillboardCount();
    particleOrder_.clear();
    // Each entry pairs a distance with the billboard's index, so sorting moves small pairs and
    // leaves the set as it is.
    for (int i = 0; i < count; ++i)
        particleOrder_.emplace_back(glm::dot(set.GetBillboard(i).position - eye, forward), i);
    std::sort(particleOrder_.begin(), particleOrder_.end(), [](const auto& a, const auto& b) {
        return FartherFirst(a.first, a.second, b.first, b.second);
    });
    particleBatch_.Clear();
    particleBatch_.Reserve(count);
    for (const auto& [distance, index] : particleOrder_) {
        const BillboardSet::Billboard b = set.GetBillboard(index);
        particleBatch_.AddBillboard(b.position, right, up, b.size, b.rotation, {0.0f, 0.0f, 1.0f, 1.0f}, b.color);
    }
    const Texture* texture = set.GetBillboardTexture();
    const BlendMode blend = set.GetBillboardBlend();
    particleBatch_.texture = texture ? cache_->GetTexture(*texture) : TextureId{};
    // Billboards are always blended: Opaque becomes Alpha, while the other modes pass through.
    particleBatch_.blend = blend == BlendMode::Opaque ? BlendMode::Alpha : blend;
    particleBatch_.transform = camera.GetProjectionMatrix() * view;
    // Opaque meshes were drawn earlier in this pass, so the depth test lets them hide the
    // billboards behind them.
    particleBatch_.depthTest = true;
    particleBatch_.clip.reset();
    recorder_->DrawSprites(particleBatch_);
}

// Copies a rectangle of a render texture, or of the screen when source is null, so that its
// lower-left corner lands on (destX, destY). It returns false and leaves the destination as it was
// when the source has no target, nothing overlaps or the read fails. A partial overlap logs a
// warning and still returns true.
bool RenderService::ReadPixels(const RenderTexture* source, RectInt rect, Texture2D& destination, int destX,
                               int destY) {
    const RenderTargetId target = source ? cache_->GetRenderTarget(*source) : RenderTargetId{};
    if (source && target.IsEmpty())
        return false;
    const glm::ivec2 size =
        source ? glm::ivec2(source->GetWidth(), source->GetHeight()) : device_->GetScreenSize();
    // The part of the rectangle that exists in the source and fits the destination at (destX, destY).
    // Source pixel (x, y) lands on (destX + x - rect.x, destY + y - rect.y).
    const RectInt area =
        rect.Intersect({0, 0, size.x, size.y})
            .Intersect({rect.x - destX, rect.y - destY, destination.GetWidth(), destination.GetHeight()});
    // For rect (10, 10, 100, 100), a 64x64 source and a 32x32 destination at (0, 0), the source
    // limits the area to (10, 10, 54, 54) and the destination to (10, 10, 32, 32).
    if (area != rect)
        Log::Warning("ReadPixels: the rectangle " + Describe(rect) + " reaches outside the " +
                         std::to_string(size.x) + "x" + std::to_string(size.y) + " source or the " +
                         std::to_string(destination.GetWidth()) + "x" +
                         std::to_string(destination.GetHeight()) + " texture " + destination.GetName() +
                         "; only the part inside is read",
                     &destination);
    if (area.IsEmpty())
        return false;
    std::vector<uint8_t> pixels;
    if (!recorder_->ReadPixels(target, area, pixels))
        return false;
    // SetPixelData is given the whole image, so the current pixels are copied first and those
    // outside the area keep their values.
    std::vector<uint8_t> data(destination.GetPixelData().begin(), destination.GetPixelData().end());
    // Clipping at the lower or left edge shifts the landing point too: rect.x 0 with destX -10
    // gives area.x 10 and x0 0.
    const int x0 = destX + (area.x - rect.x);
    const int y0 = destY + (area.y - rect.y);
    const std::size_t row = static_cast<std::size_t>(area.width) * 4;
    // Rows go one at a time because the destination can be wider than the area. With width 8, x0 3
    // and y0 2, the first row starts at byte (2 * 8 + 3) * 4 = 76.
    for (int y = 0; y < area.height; ++y)
        std::memcpy(data.data() +
                        (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(destination.GetWidth()) +
                         static_cast<std::size_t>(x0)) *
                            4,
                    pixels.data() + row * static_cast<std::size_t>(y), row);
    destination.SetPixelData(data);
    return true;
}

// These three lookups share the cache that the frame uses, and null gives an empty id. Ids should
// be asked for again after SetDevice, which replaces that cache.
TextureId RenderService::GetTextureId(const Texture* texture) {
    return texture ? cache_->GetTexture(*texture) : TextureId{};
}
MeshId RenderService::GetMeshId(const Mesh* mesh) {
    return mesh ? cache_->GetMesh(*mesh) : MeshId{};
}
RenderTargetId RenderService::GetRenderTargetId(const RenderTexture* texture) {
    return texture ? cache_->GetRenderTarget(*texture) : RenderTargetId{};
}

void RenderService::AddOverlay(RenderOverlay* overlay) {
    // Null is dropped here because RenderFrame calls HasUnderlay on each listed overlay.
    if (overlay)
        Add(overlays_, overlay);
}
void RenderService::RemoveOverlay(RenderOverlay* overlay) {
    Remove(overlays_, overlay);
}

// Registration order decides between cameras of equal depth.
void RenderService::Register(Camera* camera) {
    Add(cameras_, camera);
}
void RenderService::Unregister(Camera* camera) {
    Remove(cameras_, camera);
}
// This order is the draw order of opaque meshes and settles ties between transparent ones.
void RenderService::Register(MeshRenderer* renderer) {
    Add(renderers_, renderer);
}
void RenderService::Unregister(MeshRenderer* renderer) {
    Remove(renderers_, renderer);
}
// Sets are listed after the meshes, so at an equal distance a set is drawn over a transparent
// mesh.
void RenderService::Register(BillboardSet* set) {
    Add(billboards_, set);
}
void RenderService::Unregister(BillboardSet* set) {
    Remove(billboards_, set);
}

} // namespace engine
