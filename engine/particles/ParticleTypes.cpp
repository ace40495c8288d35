/*
 * Particle settings are described to the type registry here, so that scene files can name them and
 * call the effect's entry points. The two small records are registered first, then the component
 * whose fields hold them. Only settings are listed; running state such as the living particles and
 * the cycle time stays out.
 */
#include "engine/particles/Particles.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/render/RenderEnumNames.h"

namespace engine {

// C++ needs these specialisations declared before anything uses the trait for these types, so they
// stay above the registration.
template <> struct StoredRecord<ParticleSystem::Range> : std::true_type {};
template <> struct StoredRecord<ParticleSystem::Burst> : std::true_type {};

void RegisterParticleTypes() {
    // The quoted names are what scene files spell out, so renaming one breaks files that use it,
    // while the C++ member can be renamed freely.
    TypeRegistry::Register<ParticleSystem::Range>("MinMaxRange", [](TypeBuilder<ParticleSystem::Range>& t) {
        t.Field("min", &ParticleSystem::Range::min);
        t.Field("max", &ParticleSystem::Range::max);
    });
    TypeRegistry::Register<ParticleSystem::Burst>("ParticleBurst", [](TypeBuilder<ParticleSystem::Burst>& t) {
        t.Field("time", &ParticleSystem::Burst::time);
        t.Field("count", &ParticleSystem::Burst::count);
    });
    TypeRegistry::Register<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
        using P = ParticleSystem;
        t.Field("duration", &P::duration);
        t.Field("looping", &P::looping);
        t.Field("playOnAwake", &P::playOnAwake);
        t.Field("startLifetime", &P::startLifetime);
        t.Field("startSpeed", &P::startSpeed);
        t.Field("startSize", &P::startSize);
        t.Field("startRotation", &P::startRotation);
        t.Field("startColor", &P::startColor);
        t.Field("gravityModifier", &P::gravityModifier);
        t.Field("maxParticles", &P::maxParticles);
        t.Field("rateOverTime", &P::rateOverTime);
        t.Field("bursts", &P::bursts);
        t.Field("shapeAngle", &P::shapeAngle);
        t.Field("shapeRadius", &P::shapeRadius);
        t.Field("colorOverLifetimeStart", &P::colorOverLifetimeStart);
        t.Field("colorOverLifetimeEnd", &P::colorOverLifetimeEnd);
        t.Field("sizeOverLifetimeEnd", &P::sizeOverLifetimeEnd);
        t.Field("rotationSpeed", &P::rotationSpeed);
        t.Field("texture", &P::texture);
        t.Field("blend", &P::blend);
        // The lambdas fill in the default arguments, which a member pointer would not carry: all
        // three act on child effects too, and Stop lets living particles fade.
        t.EntryPointFn("Play", [](P& p) { p.Play(); });
        t.EntryPointFn("Stop", [](P& p) { p.Stop(); });
        t.EntryPointFn("Clear", [](P& p) { p.Clear(); });
    });
}

} // namespace engine
