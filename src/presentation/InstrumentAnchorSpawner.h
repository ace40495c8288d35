#pragma once
// Puts the selected instrument into the game scene, under its own entity (the anchor): Initialize
// puts the anchor back in its presentation pose (RotateAndScaleGesture::ResetPose, where the
// anchor has the gesture), loads the instrument's sound, then instantiates its model there at scale 0, fits
// the anchor's box collider (the tap target) to the model's, waits a frame and lets the model grow in (0.333
// s, OutBack; the box is off while it grows). PlaySound (wired to the gestures' onTap) casts the tap through
// sceneCamera; on a hit it plays the sound through soundEvent with the note particles at the box's centre,
// and stops both when the clip has played out (real time). DespawnModel, also run when the spawner is
// disabled, gives the model and the sound back to the asset loader.
//
// The model's presentation pose is the transform its template gives its root (the model build
// writes a recipe's "pose" there): the rotation stays on the model, which then rests on the
// anchor's floor by its lowest point, with the anchor's box fitted around the turned meshes; the
// root's scale is a factor on the size below (held to kMinPoseScale ... kMaxPoseScale), except at
// the real size. The anchor's own turn (the gestures') goes on top, about the vertical.
//
// Its size: scale 1 (the model's longest side one unit), unless the scene gives it a trueSize
// variable (AR, where a unit is a metre): then the model stands at the instrument's real size
// (InstrumentInfo::heightMetres) while the variable is true, and with its longest side tableSize
// while it is false (or the size is not known). A change of the variable resizes the shown model
// at once.
//
// The listening round: while the optional playOnArrival variable is true, the sound plays by
// itself once the model has grown in, as a tap would play it. PlayIfReady (the listening
// curtain's event) plays it as Space does: only while the model is shown and takes taps.
//
// Callers despawn before the next Initialize and let a load finish first; a load still running
// when the spawner goes away gives back what it loaded and shows nothing.
#include "src/audio/SoundEvent.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <utility>

namespace Melodex {

class InstrumentAnchorSpawner : public engine::Component {
public:
    static constexpr float kGrowInSeconds = 0.333f;

    engine::Handle<AssetVariable> selectedInstrument;
    engine::Handle<SoundEvent> soundEvent;
    engine::Handle<engine::ParticleSystem> musicNotePfx;
    engine::Handle<engine::Camera> sceneCamera;
    engine::Handle<InstrumentInfo> displayedInstrumentInfo;
    engine::Handle<engine::BoxCollider> boxCollider; // on this entity, on creation
    engine::Tween soundTween;                        // ends the sound now playing
    engine::Handle<engine::Entity> spawnedModel;
    engine::Handle<engine::AudioClip> currentAudioClip;
    engine::Handle<BoolVariable> trueSize; // optional: the real size while true, else tableSize
    engine::Handle<BoolVariable> playOnArrival; // optional: the sound plays once the model is in
    float tableSize = 0.6f;                // the longest side at table size, in scene units

    static constexpr float kMinTableSize = 0.01f, kMaxTableSize = 10.0f; // tableSize is held here
    static constexpr float kMinPoseScale = 0.5f, kMaxPoseScale = 2.0f;   // a template's scale is held here

    void Initialize();                  // ends a playing sound, resets the pose, shows the selected one
    void ShowInstrument();              // the grow-in of spawnedModel
    void PlaySound(glm::vec2 position); // a tap at a screen point (pixels)
    void PlayShownInstrument();         // the sound and the notes now, as a tap on the model
    void PlayIfReady();                 // as Space: only while the model is shown and takes taps
    void DespawnModel();                // gives back the model and the sound, stops the notes
    void CompleteSoundTween();          // ends a playing sound now
    float ModelScale() const;           // the scale the shown instrument grows to (see above)

    // The centre and size of the box collider on the model's root, or a unit box at the origin.
    static std::pair<glm::vec3, glm::vec3> GetBoxColliderCenterAndSize(const engine::Entity& model);

    static void Reflect(engine::TypeBuilder<InstrumentAnchorSpawner>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override; // the Space key

private:
    void OnTrueSizeChanged(bool value);
    void FitBoxToModel(float scale); // and stands the turned model on the floor
    void SetInstrument();
    engine::Task<> LoadInstrumentAssets();
    void EndSound();

    engine::Handle<engine::AudioSource> playingSource_; // what soundEvent gave for the sound now playing
    engine::AssetReference loadedSound_;                // the sound load this spawner holds, until released
    float poseScale_ = 1.0f;                            // the shown model's template's scale
};

} // namespace Melodex
