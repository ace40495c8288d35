/*
 * Describes the particle component and its two small value types to the type registry, so that
 * scene files can set its fields and call its entry points by name. The strings are the names that
 * files use, and each is paired with a member pointer or a small lambda. Renaming a string
 * therefore breaks stored scenes, while a C++ member can be renamed freely if its pointer here
 * follows.
 */
#include "engine/particles/Particles.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/render/RenderEnumNames.h"

namespace engine {

// Both specialisations stand ahead of the registrations because a template must be specialised
// before its first implicit use.
template <> struct StoredRecord<ParticleSystem::Range> : std::true_type {};
template <> struct StoredRecord<ParticleSystem::Burst> : std::true_type {};

void RegisterParticleTypes() {
    TypeRegistry::Register<ParticleSystem::Range>("MinMaxRange", [](TypeBuilder<ParticleSystem::Range>& t) {
        t.Field("min", &ParticleSystem::Range::min);
        t.Field("max", &ParticleSystem::Range::max);
    });
    TypeRegistry::Register<ParticleSystem::Burst>("ParticleBurst", [](TypeBuilder<ParticleSystem::Burst>& t) {
        t.Field("time", &ParticleSystem::Burst::time, 0.0f, 3600.0f);
        // The upper bound equals that of maxParticles, but the component's own limit still
        // applies: a burst of 5000 with maxParticles at 1000 leaves at most 1000 alive.
        t.Field("count", &ParticleSystem::Burst::count, 0, 10000);
    });
    TypeRegistry::Register<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
        using P = ParticleSystem;
        t.Field("duration", &P::duration, 0.01f, 3600.0f);
        t.Field("looping", &P::looping);
        t.Field("playOnAwake", &P::playOnAwake);
        t.Field("startLifetime", &P::startLifetime);
        t.Field("startSpeed", &P::startSpeed);
        t.Field("startSize", &P::startSize);
        t.Field("startRotation", &P::startRotation);
        t.Field("startColor", &P::startColor);
        t.Field("gravityModifier", &P::gravityModifier);
        t.Field("maxParticles", &P::maxParticles, 0, 10000);
        t.Field("rateOverTime", &P::rateOverTime, 0.0f, 10000.0f);
        t.Field("bursts", &P::bursts);
        t.Field("shapeAngle", &P::shapeAngle);
        t.Field("shapeRadius", &P::shapeRadius);
        t.Field("colorOverLifetimeStart", &P::colorOverLifetimeStart);
        t.Field("colorOverLifetimeEnd", &P::colorOverLifetimeEnd);
        t.Field("sizeOverLifetimeEnd", &P::sizeOverLifetimeEnd);
        t.Field("rotationSpeed", &P::rotationSpeed);
        t.Field("texture", &P::texture);
        t.Field("blend", &P::blend);
        // Lambdas rather than member pointers, since a pointer would lose the default arguments:
        // Play, Stop and Clear reach the child effects too, and Stop lets living particles finish.
        t.EntryPointFn("Play", [](P& p) { p.Play(); });
        t.EntryPointFn("Stop", [](P& p) { p.Stop(); });
        t.EntryPointFn("Clear", [](P& p) { p.Clear(); });
    });
}

} // namespace engine
