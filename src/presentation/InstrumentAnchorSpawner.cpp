/*
 * Puts the selected instrument's model on the stage and plays its sound. Initialize copies the
 * selection into displayedInstrumentInfo, LoadInstrumentAssets loads the sound and then the model,
 * and ShowInstrument grows the model in and turns the box collider on at the end. PlaySound and
 * PlayIfReady test their own conditions and meet in PlayShownInstrument, whose soundTween ends the
 * sound. DespawnModel gives back what was loaded and belongs before the next Initialize, which
 * replaces the handles without releasing them.
 */
#include "src/presentation/InstrumentAnchorSpawner.h"

#include "engine/async/TaskWaits.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/tween/TweenManager.h"
#include "src/presentation/RotateAndScaleGesture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace Melodex {

void InstrumentAnchorSpawner::OnCreate() {
    boxCollider = GetEntity().GetComponent<engine::BoxCollider>();
}

void InstrumentAnchorSpawner::OnEnable() {
    if (BoolVariable* choice = trueSize.Get())
        choice->Register(engine::Callback<bool>::Bind<&InstrumentAnchorSpawner::OnTrueSizeChanged>(this),
                         VariableBase::kDeriveKey);
}

void InstrumentAnchorSpawner::OnDisable() {
    // The binding must name the same method and object as the one made in OnEnable, since no copy
    // of that callback is kept.
    if (BoolVariable* choice = trueSize.Get())
        choice->Deregister(engine::Callback<bool>::Bind<&InstrumentAnchorSpawner::OnTrueSizeChanged>(this));
    DespawnModel();
}

// True size uses the height in metres directly as the scale, so 1.2 m gives 1.2 if the limits
// allow it; this suits templates one unit tall, and the pose's factor is left out. Otherwise a
// table size of 0.5 within its limits and a pose factor of 1.2 give 0.6. With no trueSize variable
// the pose's factor stands alone.
float InstrumentAnchorSpawner::ModelScale() const {
    const BoolVariable* choice = trueSize.Get();
    if (!choice)
        return poseScale_;
    const InstrumentInfo* info = displayedInstrumentInfo.Get();
    if (choice->Value() && info && info->heightMetres > 0.0f) // not NaN either
        return std::clamp(info->heightMetres, static_cast<float>(InstrumentInfo::kMinHeightMetres),
                          static_cast<float>(InstrumentInfo::kMaxHeightMetres));
    return std::clamp(tableSize, kMinTableSize, kMaxTableSize) * poseScale_;
}

namespace {
// The box around a model's meshes as its root's rotation turns them and `scale` sizes them, in
// its parent's axes (its root's own position and scale aside); false when it has no mesh.
bool TurnedBounds(engine::Entity& model, float scale, glm::vec3& lo, glm::vec3& hi) {
    std::vector<engine::MeshRenderer*> meshes;
    model.GetComponentsInChildren(meshes);
    // Started inside out, so that the first vertex replaces both corners. Without a vertex they
    // stay that way, and the caller must not use them when the result is false.
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = glm::vec3(std::numeric_limits<float>::lowest());
    bool any = false;
    const glm::mat4 turn = glm::mat4_cast(model.GetTransform().localRotation);
    for (engine::MeshRenderer* renderer : meshes) {
        const engine::Mesh* mesh = renderer->GetMesh();
        if (!mesh)
            continue;
        // The mesh's own place below the root: the root's scale is 0 while the model grows in.
        glm::mat4 toRoot(1.0f);
        // Climbs from the mesh's entity to just below the root, putting each parent's matrix on
        // the left. A mesh on the root itself skips the loop and keeps the identity.
        for (const engine::Entity* e = &renderer->GetEntity(); e && e != &model; e = e->GetParent())
            toRoot = e->GetTransform().LocalMatrix() * toRoot;
        // Read from right to left: a vertex is brought into the root's axes, then turned, then
        // sized.
        const glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(scale)) * turn * toRoot;
        for (const glm::vec3& p : mesh->GetPositions()) {
            const glm::vec3 q(m * glm::vec4(p, 1.0f));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
            any = true;
        }
    }
    return any;
}
} // namespace

// Places the model and sizes the anchor's box for `scale`, which is passed in because the model's
// own scale is 0 until it grows. Example for a turned model: if its lowest point is at -0.3 and
// its highest at 0.5, lift is 0.3, the box is 0.8 high and its centre moves from 0.1 to 0.4, so
// that it spans 0 to 0.8.
void InstrumentAnchorSpawner::FitBoxToModel(float scale) {
    engine::Entity* model = spawnedModel.Get();
    if (!model)
        return;
    const auto [center, size] = GetBoxColliderCenterAndSize(*model);
    engine::Transform& placed = model->GetTransform();
    glm::vec3 lo = (center - size * 0.5f) * scale, hi = (center + size * 0.5f) * scale;
    // The upright answer, which also serves a turned model that has no vertices to measure.
    glm::vec3 boxCenter = center * scale, boxSize = size * scale;
    float lift = 0.0f; // an upright model keeps its base (at y = 0) where it is
    if (placed.localRotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && TurnedBounds(*model, scale, lo, hi)) {
        boxCenter = (lo + hi) * 0.5f;
        boxSize = hi - lo;
        lift = -lo.y; // a turned one stands on its lowest point
    }
    placed.localPosition = glm::vec3(0.0f, lift, 0.0f);
    if (engine::BoxCollider* box = boxCollider.Get()) {
        box->SetCenter(boxCenter + glm::vec3(0.0f, lift, 0.0f));
        box->SetSize(boxSize);
    }
}

void InstrumentAnchorSpawner::OnTrueSizeChanged(bool) {
    engine::Entity* model = spawnedModel.Get();
    if (!model || model->GetTransform().localScale == glm::vec3(0.0f))
        return; // not shown yet: it grows to the new size
    // Completing the grow-in runs its end, which gives the tap target back.
    GetWorld().GetService<engine::TweenManager>().Kill(model->GetTransform(), true);
    // Set after the Kill above: completing the tween later would put the model back to the size it
    // was growing to.
    const float scale = ModelScale();
    model->GetTransform().localScale = glm::vec3(scale);
    FitBoxToModel(scale);
}

// Ends the former instrument's sound at once, while playingSource_ still refers to it, then starts
// loading the new one. It returns before the model is there.
void InstrumentAnchorSpawner::Initialize() {
    CompleteSoundTween();
    // The turn and size the player gave the last instrument belong to it, not to the stage.
    if (auto* gesture = GetEntity().GetComponent<RotateAndScaleGesture>())
        gesture->ResetPose();
    SetInstrument();
}

void InstrumentAnchorSpawner::SetInstrument() {
    AssetVariable* selected = selectedInstrument.Get();
    displayedInstrumentInfo =
        selected ? selected->ValueAs<InstrumentInfo>() : engine::Handle<InstrumentInfo>{};
    LoadInstrumentAssets().Forget();
}

engine::Task<> InstrumentAnchorSpawner::LoadInstrumentAssets() {
    const engine::Handle<InstrumentAnchorSpawner> self(this);
    auto& loader = GetWorld().GetService<engine::AssetLoader>();
    const engine::Handle<InstrumentInfo> info = displayedInstrumentInfo;
    // With nothing selected the stage stays empty.
    if (!info)
        co_return;
    // Copied, so that the reference given back later is the one that was loaded, whatever the info
    // holds by then.
    const engine::AssetReference sound = info->addressableInstrumentSound;
    if (!sound.IsEmpty()) {
        engine::Handle<engine::AudioClip> clip = co_await loader.LoadAsync(info->addressableInstrumentSound);
        if (!self) { // the spawner went during the load: nobody holds the sound
            loader.Release(sound);
            co_return;
        }
        currentAudioClip = clip;
        // Noted only once the load is done, because DespawnModel takes a filled loadedSound_ to
        // mean there is a load to release.
        loadedSound_ = sound;
    }
    engine::Handle<engine::Entity> model =
        co_await loader.InstantiateAsync(info->addressableInstrumentModel, GetEntity());
    if (!self) {
        loader.ReleaseInstance(model);
        co_return;
    }
    spawnedModel = model;
    // The template's scale is the pose's factor (see the header); its rotation stays.
    const float templateScale = model->GetTransform().localScale.x;
    // Has to come before the scale is zeroed, which would lose the template's value, and before
    // ModelScale, which multiplies by poseScale_. Only x is read; a zero or negative scale counts
    // as 1.
    poseScale_ = templateScale > 0.0f ? std::clamp(templateScale, kMinPoseScale, kMaxPoseScale) : 1.0f;
    // Scale 0 also marks the model as not shown yet for OnTrueSizeChanged and PlayIfReady.
    model->GetTransform().localScale = glm::vec3(0.0f);
    FitBoxToModel(ModelScale());
    // The anchor's box is the tap target, off while the model grows; the template's own box
    // would take taps during the grow-in.
    if (auto* own = model->GetComponent<engine::BoxCollider>())
        own->SetEnabled(false);
    // The spawner or the model may go while this waits, so both are tested again before the show.
    co_await engine::Yield();
    if (self && spawnedModel)
        ShowInstrument();
}

// Gives the template's box in the model's own units, unscaled; a model without one counts as a
// unit cube around its origin.
std::pair<glm::vec3, glm::vec3>
InstrumentAnchorSpawner::GetBoxColliderCenterAndSize(const engine::Entity& model) {
    if (const auto* box = model.GetComponent<engine::BoxCollider>())
        return {box->GetCenter(), box->GetSize()};
    return {glm::vec3(0.0f), glm::vec3(1.0f)};
}

void InstrumentAnchorSpawner::ShowInstrument() {
    engine::Entity* model = spawnedModel.Get();
    if (!model)
        return;
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    tweens.Kill(model->GetTransform());
    const engine::Handle<engine::BoxCollider> box = boxCollider;
    // The box gets its final size before the growth starts, so it does not follow the tween; it is
    // switched off until the end anyway.
    FitBoxToModel(ModelScale());
    tweens.ScaleTo(model->GetTransform(), ModelScale(), kGrowInSeconds)
        .From(0.0f)
        .SetEase(engine::Ease::OutBack)
        .OnStart([box] {
            if (box)
                box->SetEnabled(false);
        })
        .OnComplete([box, self = engine::Handle<InstrumentAnchorSpawner>(this)] {
            // The box goes on before the arrival sound, because PlayIfReady refuses while it is
            // off.
            if (box)
                box->SetEnabled(true);
            if (const BoolVariable* arrival = self ? self->playOnArrival.Get() : nullptr; arrival && arrival->Value())
                self->PlayIfReady();
        });
}

void InstrumentAnchorSpawner::OnUpdate() {
    // Space plays the instrument as a tap on it would, for a player at a keyboard; not while it
    // grows in (its box is off then) nor while the stage's gestures are switched off.
    if (GetWorld().GetService<engine::Keyboard>().GetKeyDown(engine::Key::Space))
        PlayIfReady();
}

// Plays only when a model stands on the stage at a scale above 0, the box is on and gestures are
// not switched off. An entity without a gesture component is not held back by that last test.
void InstrumentAnchorSpawner::PlayIfReady() {
    const auto* gesture = GetEntity().GetComponent<RotateAndScaleGesture>();
    const engine::Entity* model = spawnedModel.Get();
    if (!model || model->GetTransform().localScale.x <= 0.0f || !boxCollider || !boxCollider->IsEnabled() ||
        (gesture && gesture->GetDeactivateGestures()))
        return;
    PlayShownInstrument();
}

// Casts a ray from the camera through the screen position and plays if it hits. What was hit is
// not looked at, so taps are kept out of the grow-in only by the box being off.
void InstrumentAnchorSpawner::PlaySound(glm::vec2 position) {
    if (!displayedInstrumentInfo)
        return;
    engine::Camera* camera = sceneCamera.Get();
    if (!camera)
        return;
    engine::RaycastHit hit;
    if (!GetWorld().GetService<engine::PhysicsWorld>().Raycast(camera->ScreenPointToRay(position), hit))
        return;
    PlayShownInstrument();
}

void InstrumentAnchorSpawner::PlayShownInstrument() {
    if (!displayedInstrumentInfo)
        return;
    // Must come before playingSource_ is replaced: the former play's EndSound stops whatever
    // source is stored there, and would otherwise silence the new one.
    CompleteSoundTween();
    SoundEvent* route = soundEvent.Get();
    playingSource_ = route ? route->Raise(currentAudioClip.Get()) : nullptr;
    if (engine::ParticleSystem* notes = musicNotePfx.Get()) {
        // The box's centre already includes the lift of a turned model, so the notes rise from the
        // middle of what is seen.
        const glm::vec3 center = boxCollider ? boxCollider->GetCenter() : glm::vec3(0.0f);
        notes->GetTransform().SetWorldPosition(
            glm::vec3(GetTransform().WorldMatrix() * glm::vec4(center, 1.0f)));
        notes->Play();
    }
    // The clip's length sets when EndSound runs; with no clip it is 0, and the notes are stopped
    // almost at once. Time scale is ignored so that slowing the game's clock does not delay that
    // end.
    const float length = currentAudioClip ? currentAudioClip->GetLength() : 0.0f;
    const engine::Handle<InstrumentAnchorSpawner> self(this);
    soundTween = GetWorld()
                     .GetService<engine::TweenManager>()
                     .DelayedCall(
                         length,
                         [self] {
                             if (self)
                                 self->EndSound();
                         },
                         this)
                     .SetIgnoreTimeScale();
}

void InstrumentAnchorSpawner::EndSound() {
    if (engine::ParticleSystem* notes = musicNotePfx.Get())
        notes->Stop(); // live notes fade out by themselves
    if (engine::AudioSource* source = playingSource_.Get())
        source->Stop();
    playingSource_ = nullptr;
}

// Ends a running sound early by completing its delayed call, which runs EndSound now and not at
// the clip's end.
void InstrumentAnchorSpawner::CompleteSoundTween() {
    if (soundTween.IsActive())
        soundTween.Complete();
}

// Runs from OnDisable as well as by name, so it may come twice in a row: the cleared model handle
// and sound reference make the second call release nothing.
void InstrumentAnchorSpawner::DespawnModel() {
    auto& loader = GetWorld().GetService<engine::AssetLoader>();
    if (displayedInstrumentInfo) {
        if (spawnedModel)
            loader.ReleaseInstance(spawnedModel);
        // Once per load held: a second despawn (disabling after an explicit one) gives back nothing.
        if (!loadedSound_.IsEmpty())
            loader.Release(loadedSound_);
        loadedSound_ = {};
    }
    spawnedModel = nullptr;
    poseScale_ = 1.0f;
    CompleteSoundTween();
    // Unlike EndSound, this removes the notes already in the air, since the instrument they came
    // from is gone.
    if (engine::ParticleSystem* notes = musicNotePfx.Get())
        notes->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

// Stored data and calls by name depend on these strings, so renaming one breaks the data that uses
// it. The box, the displayed instrument and the loaded assets are left out because they are found
// at run time.
void InstrumentAnchorSpawner::Reflect(engine::TypeBuilder<InstrumentAnchorSpawner>& t) {
    t.Field("selectedInstrument", &InstrumentAnchorSpawner::selectedInstrument);
    t.Field("soundEvent", &InstrumentAnchorSpawner::soundEvent);
    t.Field("musicNotePfx", &InstrumentAnchorSpawner::musicNotePfx);
    t.Field("sceneCamera", &InstrumentAnchorSpawner::sceneCamera);
    t.Field("trueSize", &InstrumentAnchorSpawner::trueSize);
    t.Field("tableSize", &InstrumentAnchorSpawner::tableSize);
    t.Field("playOnArrival", &InstrumentAnchorSpawner::playOnArrival);
    t.EntryPoint("Initialize", &InstrumentAnchorSpawner::Initialize);
    t.EntryPoint("ShowInstrument", &InstrumentAnchorSpawner::ShowInstrument);
    t.EntryPoint("PlaySound", &InstrumentAnchorSpawner::PlaySound);
    t.EntryPoint("DespawnModel", &InstrumentAnchorSpawner::DespawnModel);
    t.EntryPoint("PlayIfReady", &InstrumentAnchorSpawner::PlayIfReady);
}

} // namespace Melodex
