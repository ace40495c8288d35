#pragma once
// The device copies of textures, meshes and render textures, made on first use and renewed when
// the object's version moves; the copy of an object that is gone is destroyed by the next Sweep.
// Keyed by the objects' instance ids, which are never reused.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/GraphicsTypes.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class GraphicsDevice;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

class DeviceResourceCache {
public:
    explicit DeviceResourceCache(GraphicsDevice& device) : device_(&device) {}
    ~DeviceResourceCache();
    DeviceResourceCache(const DeviceResourceCache&) = delete;
    DeviceResourceCache& operator=(const DeviceResourceCache&) = delete;

    TextureId GetTexture(const Texture& texture); // a Texture2D's pixels or a render texture's colour
    RenderTargetId GetRenderTarget(const RenderTexture& texture);
    MeshId GetMesh(const Mesh& mesh);
    void Sweep();      // destroys the copies of objects that are gone
    void ReleaseAll(); // destroys every copy
    int GetCount() const { return static_cast<int>(entries_.size()); }

private:
    enum class Kind { Texture, Target, Mesh };
    struct Entry {
        Handle<Object> owner;
        Kind kind;
        uint32_t id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        TextureWrap wrap = TextureWrap::Clamp;
        TextureFilter filter = TextureFilter::Linear;
    };
    TextureId GetTexture2D(const Texture2D& texture);
    void Destroy(const Entry& entry);

    GraphicsDevice* device_;
    std::unordered_map<int, Entry> entries_;
};

} // namespace engine
