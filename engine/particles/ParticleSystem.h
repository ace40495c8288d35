#pragma once
// A small particle effect: particles born in bursts or at a steady rate while it plays, flying
// out of a cone around the entity's local +Y, pulled by gravity, changing colour and size over
// their life, and drawn by every camera as camera-facing sprites (back to front). See Particles.h. It simulates in
// its every-frame hook with the frame's game time; particles live in world space, so moving the
// effect leaves the living ones where they are.
//
//   auto* notes = entity->AddComponent<engine::ParticleSystem>();
//   notes->bursts = {{0.0f, 12}};
//   notes->startLifetime = {1.0f, 1.5f};
//   notes->colorOverLifetimeEnd = {1, 1, 1, 0};     // fade out
//   notes->Play();                                   // the burst comes with the next update
//   notes->Stop();                                   // no new particles; living ones fade out
//
// Random values come from a generator seeded by randomSeed at each Play: the same settings and
// frame times give the same particles.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/BillboardSet.h"
#include "engine/render/GraphicsTypes.h"
#include "engine/render/Texture.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem final : public Component, public BillboardSet {
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f; // seconds into the cycle
        int count = 0;
    };
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;     // at birth
        float rotation = 0.0f; // radians
        glm::vec4 color{1.0f}; // at birth
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Main
    float duration = 1.0f;    // seconds of one emission cycle
    bool looping = false;     // cycles again after duration instead of stopping
    bool playOnAwake = false; // plays whenever it becomes enabled
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{2.0f, 2.0f};
    Range startSize{0.2f, 0.2f};
    Range startRotation{0.0f, 0.0f}; // degrees
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f; // times 9.81 m/s2 downwards
    int maxParticles = 1000;      // births beyond it are dropped
    // Emission
    float rateOverTime = 0.0f; // particles per second while emitting
    std::vector<Burst> bursts;
    // Shape: a cone around local +Y
    float shapeAngle = 25.0f; // half-angle, degrees
    float shapeRadius = 0.0f; // births spread over a disc of this radius
    // Over lifetime (from birth to death, linearly)
    glm::vec4 colorOverLifetimeStart{1.0f}; // multiplies the start colour
    glm::vec4 colorOverLifetimeEnd{1.0f};
    float sizeOverLifetimeEnd = 1.0f; // size multiplier at death (1 at birth)
    float rotationSpeed = 0.0f;       // degrees per second
    // Rendering
    Handle<Texture> texture; // nullptr: plain quads
    BlendMode blend = BlendMode::Alpha;
    uint32_t randomSeed = 1;

    void Play(bool withChildren = true); // from the start of a cycle, unless already playing
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true); // removes the living particles
    void Emit(int count);                 // that many at once, playing or not
    void Simulate(float deltaTime);       // one step: ages, moves, kills, then emits

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int GetParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    float GetTime() const { return time_; }             // seconds into the current cycle
    glm::vec4 GetColor(const Particle& particle) const; // with colour over lifetime
    float GetSize(const Particle& particle) const;      // with size over lifetime

    // What the cameras draw: one billboard a living particle.
    int GetBillboardCount() const override { return GetParticleCount(); }
    Billboard GetBillboard(int index) const override;
    glm::vec3 GetBillboardOrigin() const override;
    const Texture* GetBillboardTexture() const override { return texture.Get(); }
    BlendMode GetBillboardBlend() const override { return blend; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    float Random01();
    float RandomIn(Range range);
    void EmitDuring(float from, float to, bool cycleEnd);
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    uint64_t rng_ = 0;
};

} // namespace engine
