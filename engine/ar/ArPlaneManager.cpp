/*
 * Mirrors the provider's plane list as child entities, matched by trackable id. Enabling registers
 * the manager with the session, and Sync then does the work: it compares versions, destroys the
 * objects of lost planes, creates those of new ones and hands each its current data. The planes
 * are held through handles, so code that walks them has to expect an object that is already gone.
 * Sync uses the material without a check and so relies on OnCreate having run.
 */
#include "engine/ar/ArPlaneManager.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/ar/ArPlaneMeshBuilder.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>

namespace engine {

ArPlaneManager::ArPlaneManager() = default;

ArPlaneManager::~ArPlaneManager() = default;

void ArPlaneManager::OnCreate() {
    feather_ = ArPlaneMeshBuilder::FeatherTexture();
    material_ = std::make_shared<Material>("ArPlane");
    material_->SetShading(Shading::Unlit);
    material_->SetBlendMode(BlendMode::Alpha);
    material_->SetDoubleSided(true);
    material_->SetColor(planeColor);
    // The material gets a bare pointer; feather_ holds the texture for as long as the manager
    // lives.
    material_->SetMainTexture(feather_.get());
}

void ArPlaneManager::OnEnable() {
    GetWorld().GetService<ArSession>().Register(this);
}

void ArPlaneManager::OnDisable() {
    GetWorld().GetService<ArSession>().Unregister(this);
}

// The planes outlive a disable, so their entities are destroyed here and not in OnDisable.
void ArPlaneManager::OnDestroy() {
    for (const Handle<ArPlane>& plane : planes_)
        if (ArPlane* p = plane.Get())
            GetWorld().Destroy(&p->GetEntity());
    planes_.clear();
}

// Syncing first lets an id from a ray cast made just now find its object, even if the plane
// appeared after the session's last step. While disabled, only the planes already held are
// searched.
ArPlane* ArPlaneManager::GetPlane(ArTrackableId id) {
    if (IsActiveAndEnabled())
        Sync();
    for (const Handle<ArPlane>& plane : planes_)
        if (ArPlane* p = plane.Get(); p && p->GetTrackableId() == id)
            return p;
    return nullptr;
}

std::vector<ArPlane*> ArPlaneManager::GetTrackables() const {
    std::vector<ArPlane*> out;
    for (const Handle<ArPlane>& plane : planes_)
        if (ArPlane* p = plane.Get())
            out.push_back(p);
    return out;
}

void ArPlaneManager::SetTrackablesActive(bool active) {
    // Remembered as well as applied, because Sync gives this state to planes found later.
    trackablesActive_ = active;
    for (ArPlane* p : GetTrackables())
        p->GetEntity().SetActive(active);
}

void ArPlaneManager::Sync() {
    const ArProvider& provider = GetWorld().GetService<ArSession>().GetProvider();
    const uint64_t version = provider.GetPlanesVersion();
    // The flag is needed beside the version: a provider may report version 0, which equals the
    // initial syncedVersion_, and the first sync would otherwise be skipped.
    if (synced_ && version == syncedVersion_)
        return;
    synced_ = true;
    syncedVersion_ = version;
    material_->SetColor(planeColor); // as it may have been set since creation
    const std::vector<ArPlaneData>& found = provider.GetPlanes();
    // Lost planes go; the others follow the device; new ones are made.
    std::erase_if(planes_, [&](const Handle<ArPlane>& plane) {
        ArPlane* p = plane.Get();
        // An object destroyed elsewhere only loses its handle here; if the device still reports
        // that plane, the loop below makes a new object for it.
        if (!p)
            return true;
        const bool kept = std::any_of(found.begin(), found.end(),
                                      [&](const ArPlaneData& d) { return d.id == p->GetTrackableId(); });
        if (!kept)
            GetWorld().Destroy(&p->GetEntity());
        return !kept;
    });
    for (const ArPlaneData& data : found) {
        ArPlane* plane = nullptr;
        for (const Handle<ArPlane>& h : planes_)
            if (ArPlane* p = h.Get(); p && p->GetTrackableId() == data.id)
                plane = p;
        if (!plane) {
            Entity* entity =
                GetEntity().GetScene().CreateEntity("Plane " + std::to_string(data.id.value), &GetEntity());
            entity->SetActive(trackablesActive_);
            plane = entity->AddComponent<ArPlane>();
            auto* renderer = entity->AddComponent<MeshRenderer>();
            renderer->SetMesh(plane->GetMesh());
            renderer->SetMaterial(material_.get());
            planes_.push_back(plane);
        }
        // Runs for kept and new planes alike, so a plane that moved or grew keeps its entity and
        // its id.
        plane->SetData(data);
    }
}

void ArPlaneManager::Reflect(TypeBuilder<ArPlaneManager>& t) {
    t.Field("planeColor", &ArPlaneManager::planeColor);
    t.EntryPointFn<bool>("SetEnabled", [](ArPlaneManager& c, bool on) { c.SetEnabled(on); });
    t.EntryPointFn<bool>("SetTrackablesActive",
                         [](ArPlaneManager& c, bool on) { c.SetTrackablesActive(on); });
}

} // namespace engine
