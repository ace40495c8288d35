/*
 * Each update ages and moves the living particles, then emits for the stretch of the cycle that
 * the frame covered. playing_ and emitting_ are separate, so a finished one-shot effect still
 * counts as playing until its last particle dies. Births from bursts, the steady rate and Emit all
 * go through Spawn, which holds the particle limit and draws from the one generator, rng_.
 * Enabling adds the effect to the render service, which reads its particles as billboards.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.01f; // a cycle of no length would emit without end
constexpr int kMostCyclesPerStep = 64;  // a huge step (a stall) emits at most this many cycles

template <class F> void ForSystems(ParticleSystem& self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    // With children, this system too is reached only through the list collected here.
    std::vector<ParticleSystem*> systems;
    self.GetEntity().GetComponentsInChildren(systems);
    for (ParticleSystem* s : systems)
        f(*s);
}
} // namespace

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) {
        // This also holds while a one-shot effect's last particles fade: a new Play does nothing
        // until they are gone or Stop is called.
        if (s.playing_)
            return;
        s.playing_ = true;
        s.emitting_ = true;
        s.time_ = 0.0f;
        s.rateCarry_ = 0.0f;
        // The + 1 gives seed 0 a nonzero state; a xorshift state of 0 would stay 0 and yield the
        // same value forever.
        s.rng_ = s.randomSeed * 0x9E3779B97F4A7C15ull + 1;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    // Living particles go on moving and ageing after a plain stop, because Simulate handles them
    // whether or not the system plays.
    ForSystems(*this, withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    // A state of 0 means no Play has seeded the generator yet; otherwise the running sequence
    // continues.
    if (rng_ == 0)
        rng_ = randomSeed * 0x9E3779B97F4A7C15ull + 1;
    for (int i = 0; i < count; ++i)
        Spawn();
}

float ParticleSystem::Random01() {
    // xorshift64*: small state, good enough for particle scatter, and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

float ParticleSystem::RandomIn(Range range) {
    return range.min + (range.max - range.min) * Random01();
}

// The order of the random draws is part of the result: adding or swapping one changes what a given
// seed looks like. A birth dropped at the limit draws nothing.
void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    const Transform& t = GetTransform();
    const glm::quat rotation = t.WorldRotation();
    // A direction inside the cone: uniform in angle around the axis, up to the half-angle from it.
    const float spin = Random01() * glm::two_pi<float>();
    const float tilt = glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)) * Random01();
    const glm::vec3 local{std::sin(tilt) * std::cos(spin), std::cos(tilt), std::sin(tilt) * std::sin(spin)};
    // The square root spreads births evenly over the disc's area instead of crowding the centre.
    // The offset shares spin with the direction, so particles lean outwards from where they are
    // born.
    const float radius = shapeRadius * std::sqrt(Random01());
    const glm::vec3 offset{radius * std::cos(spin), 0.0f, radius * std::sin(spin)};
    Particle p;
    p.position = t.WorldPosition() + rotation * offset;
    p.velocity = rotation * local * RandomIn(startSpeed);
    // The floor keeps the age / lifetime divisions in GetColor and GetSize away from zero.
    p.lifetime = std::max(RandomIn(startLifetime), 1e-4f);
    p.size = RandomIn(startSize);
    p.rotation = glm::radians(RandomIn(startRotation));
    p.color = startColor;
    particles_.push_back(p);
}

// The end of the span is left out so that a burst on the border of two steps fires once; the
// cycle's last step includes it, so a burst timed exactly at the duration still fires.
void ParticleSystem::EmitDuring(float from, float to, bool cycleEnd) {
    for (const Burst& b : bursts)
        if (b.time >= from && (b.time < to || (cycleEnd && b.time <= to)))
            for (int i = 0; i < b.count; ++i)
                Spawn();
    if (rateOverTime > 0.0f) {
        // The fraction carries over to later steps: at 4 a second and steps of 0.125 s, each adds
        // 0.5, so every second step gives one particle.
        rateCarry_ += rateOverTime * (to - from);
        const int count = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(count);
        for (int i = 0; i < count; ++i)
            Spawn();
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.0f || !std::isfinite(deltaTime))
        return;
    const glm::vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    const float spin = glm::radians(rotationSpeed);
    std::size_t out = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime)
            continue;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        p.rotation += spin * deltaTime;
        // Survivors slide down over the dead in place, keeping their order, and the resize cuts
        // off the rest.
        particles_[out++] = p;
    }
    particles_.resize(out);

    // Emission comes after the movement, so newborn particles are first drawn at age 0 where they
    // were born.
    if (playing_ && emitting_ && deltaTime > 0.0f) {
        const float cycle = std::max(duration, kShortestCycle);
        float remaining = deltaTime;
        // A step can cross cycle ends: looping with duration 1, time_ 0.75 and a step of 0.5 emits
        // for 0.75 to 1, then for 0 to 0.25. Time left over at the cycle limit is dropped.
        for (int cycles = 0; remaining > 0.0f && cycles < kMostCyclesPerStep;) {
            const float step = std::min(remaining, cycle - time_);
            const bool ends = time_ + step >= cycle;
            EmitDuring(time_, time_ + step, ends);
            time_ += step;
            remaining -= step;
            if (!ends)
                break;
            if (!looping) {
                emitting_ = false;
                time_ = cycle;
                break;
            }
            time_ = 0.0f;
            ++cycles;
        }
    }
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false; // a finished cycle that is not looping ends once its particles are gone
}

glm::vec4 ParticleSystem::GetColor(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.color * (colorOverLifetimeStart + (colorOverLifetimeEnd - colorOverLifetimeStart) * t);
}

float ParticleSystem::GetSize(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // A size of 0.2 with an end multiplier of 3 is 0.2 * (1 + 2 * 0.5) = 0.4 at half its life.
    return p.size * (1.0f + (sizeOverLifetimeEnd - 1.0f) * t);
}

BillboardSet::Billboard ParticleSystem::GetBillboard(int index) const {
    const Particle& p = particles_[static_cast<std::size_t>(index)];
    return {p.position, GetSize(p), p.rotation, GetColor(p)};
}

glm::vec3 ParticleSystem::GetBillboardOrigin() const {
    return GetTransform().WorldPosition();
}

void ParticleSystem::OnEnable() {
    GetWorld().GetService<RenderService>().Register(static_cast<BillboardSet*>(this));
    // Children are left out here, since each one has its own playOnAwake.
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    GetWorld().GetService<RenderService>().Unregister(static_cast<BillboardSet*>(this));
    // Clearing lets a later enable start with no old particles and with Play free to restart.
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnUpdate() {
    Simulate(GetWorld().GetTime().deltaTime);
}

} // namespace engine
