/*
 * Looks up an object's device copy by instance id and returns it while it still matches; otherwise
 * it is updated or replaced. An entry keeps what the copy was made from, and each kind of resource
 * compares a different part of that. Ids handed out earlier can die when a copy is replaced, swept
 * or released, so callers should ask again for each use and not store them.
 */
#include "engine/render/DeviceResourceCache.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

DeviceResourceCache::~DeviceResourceCache() {
    // This calls the device, so the device must outlive the cache.
    ReleaseAll();
}

// Frees only the device resource. The map entry stays, and the caller must erase it or the dead id
// would be handed out again.
void DeviceResourceCache::Destroy(const Entry& e) {
    switch (e.kind) {
    case Kind::Texture:
        device_->DestroyTexture({e.id});
        break;
    case Kind::Target:
        device_->DestroyRenderTarget({e.id});
        break;
    case Kind::Mesh:
        device_->DestroyMesh({e.id});
        break;
    }
}

TextureId DeviceResourceCache::GetTexture(const Texture& texture) {
    if (const auto* t2d = dynamic_cast<const Texture2D*>(&texture))
        return GetTexture2D(*t2d);
    if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture))
        return device_->GetRenderTargetTexture(GetRenderTarget(*rt));
    // A texture of some other class has no device copy and gives an empty id.
    return {};
}

TextureId DeviceResourceCache::GetTexture2D(const Texture2D& texture) {
    auto it = entries_.find(texture.GetInstanceId());
    if (it != entries_.end() && it->second.version == texture.GetVersion())
        return {it->second.id};
    // UpdateTexture is given only pixels, so size, wrap and filter must all be unchanged for the
    // copy to be refilled in place.
    const bool sameShape = it != entries_.end() && it->second.width == texture.GetWidth() &&
                           it->second.height == texture.GetHeight() &&
                           it->second.wrap == texture.GetWrapMode() &&
                           it->second.filter == texture.GetFilterMode();
    if (sameShape) {
        // The id stays the same here, so anything that refers to it sees the new pixels.
        device_->UpdateTexture({it->second.id}, texture.GetPixelData().data());
        it->second.version = texture.GetVersion();
        return {it->second.id};
    }
    if (it != entries_.end()) {
        Destroy(it->second);
        entries_.erase(it);
    }
    const TextureId id = device_->CreateTexture({.width = texture.GetWidth(),
                                                 .height = texture.GetHeight(),
                                                 .pixels = texture.GetPixelData().data(),
                                                 .wrap = texture.GetWrapMode(),
                                                 .filter = texture.GetFilterMode(),
                                                 .label = texture.GetName()});
    // A failed creation is not stored, so the next request tries again.
    if (!id.IsEmpty())
        entries_.emplace(texture.GetInstanceId(),
                         Entry{Handle<Object>(&texture), Kind::Texture, id.value, texture.GetVersion(),
                               texture.GetWidth(), texture.GetHeight(), texture.GetWrapMode(),
                               texture.GetFilterMode()});
    return id;
}

RenderTargetId DeviceResourceCache::GetRenderTarget(const RenderTexture& texture) {
    auto it = entries_.find(texture.GetInstanceId());
    if (it != entries_.end()) {
        // Only the size decides; a moved version alone keeps the target, and with it what has been
        // drawn there.
        if (it->second.width == texture.GetWidth() && it->second.height == texture.GetHeight())
            return {it->second.id};
        Destroy(it->second);
        entries_.erase(it);
    }
    const RenderTargetId id =
        device_->CreateRenderTarget(texture.GetWidth(), texture.GetHeight(), texture.GetName());
    if (!id.IsEmpty())
        entries_.emplace(texture.GetInstanceId(),
                         Entry{Handle<Object>(&texture), Kind::Target, id.value, texture.GetVersion(),
                               texture.GetWidth(), texture.GetHeight()});
    return id;
}

MeshId DeviceResourceCache::GetMesh(const Mesh& mesh) {
    auto it = entries_.find(mesh.GetInstanceId());
    if (it != entries_.end()) {
        if (it->second.version == mesh.GetVersion())
            return {it->second.id};
        // Meshes have no update in place: any version change builds a new copy under a new id.
        Destroy(it->second);
        entries_.erase(it);
    }
    const MeshId id = device_->CreateMesh(
        {mesh.GetPositions(), mesh.GetNormals(), mesh.GetUvs(), mesh.GetIndices(), mesh.GetName()});
    if (!id.IsEmpty())
        entries_.emplace(mesh.GetInstanceId(),
                         Entry{Handle<Object>(&mesh), Kind::Mesh, id.value, mesh.GetVersion()});
    return id;
}

void DeviceResourceCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.owner) {
            Destroy(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void DeviceResourceCache::ReleaseAll() {
    for (const auto& [key, entry] : entries_)
        Destroy(entry);
    // The entries go together with their resources, so the cache can be used again afterwards and
    // fills on demand.
    entries_.clear();
}

} // namespace engine
