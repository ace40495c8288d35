// Particle effects on the headless clock: bursts, steady emission, lifetimes, stopping, children,
// colour over life, and the camera-facing sprites they are drawn as.
#include "RenderTestWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <gtest/gtest.h>

using engine::ParticleSystem;
using rendertest::RenderTestWorld;

namespace {
// Sets up a system with one burst at time 0 but does not play it. Equal ends of the lifetime range
// make every particle live exactly that long, and a duration of 1 s is four of the test world's
// frames.
ParticleSystem* AddNotes(RenderTestWorld& w, const std::string& name, int burst, float lifetime,
                         engine::Entity* parent = nullptr) {
    engine::Entity* e = w.scene->CreateEntity(name, parent);
    auto* p = e->AddComponent<ParticleSystem>();
    p->bursts = {{0.0f, burst}};
    p->startLifetime = {lifetime, lifetime};
    p->duration = 1.0f;
    return p;
}
} // namespace

TEST(ParticleSystem, BurstComesWithTheFirstUpdateAndDiesAfterItsLifetime) {
    RenderTestWorld w; // frames of 0.25 s
    ParticleSystem* notes = AddNotes(w, "Notes", 12, 1.0f);
    w.driver.Step();
    EXPECT_EQ(notes->GetParticleCount(), 0) << "nothing before Play";
    // Play only starts the clock. Particles are born inside a driver step, which is why the count
    // is still 0 on the next lines.
    notes->Play();
    EXPECT_TRUE(notes->IsPlaying());
    EXPECT_EQ(notes->GetParticleCount(), 0) << "the burst comes with the next update";
    w.driver.Step();
    EXPECT_EQ(notes->GetParticleCount(), 12);
    // The step that bears the particles leaves them at age 0, so three more bring them to 0.75 s
    // and a fourth to the full 1.0 s.
    w.driver.StepFrames(3); // ages 0.75 s
    EXPECT_EQ(notes->GetParticleCount(), 12);
    EXPECT_TRUE(notes->IsPlaying());
    w.driver.Step(); // 1.0 s: their lifetime is over
    EXPECT_EQ(notes->GetParticleCount(), 0);
    EXPECT_FALSE(notes->IsPlaying()) << "a cycle that does not loop ends with its last particle";
    EXPECT_FALSE(notes->IsAlive());
}

TEST(ParticleSystem, LifetimesWithinTheirRangeEndEachParticleOnTime) {
    RenderTestWorld w;
    ParticleSystem* p = AddNotes(w, "P", 50, 1.0f);
    p->startLifetime = {0.5f, 1.5f};
    p->Play();
    w.driver.Step();
    // The starting values lie outside the range on the far side, so the first particle replaces
    // both.
    float shortest = 10.0f, longest = 0.0f;
    for (const auto& particle : p->GetParticles()) {
        shortest = std::min(shortest, particle.lifetime);
        longest = std::max(longest, particle.lifetime);
    }
    EXPECT_GE(shortest, 0.5f);
    EXPECT_LE(longest, 1.5f);
    EXPECT_LT(longest - shortest, 1.0f);
    EXPECT_GT(longest - shortest, 0.5f) << "spread over the range";
    // The lifetimes are copied now because dead particles leave the list, and the counts below
    // need the whole burst.
    std::vector<float> lifetimes;
    for (const auto& particle : p->GetParticles())
        lifetimes.push_back(particle.lifetime);
    int alive = p->GetParticleCount();
    for (int frame = 1; frame <= 6; ++frame) {
        w.driver.Step();
        const float age = 0.25f * static_cast<float>(frame);
        // The comparison is strict: a particle whose lifetime equals its age is already gone. At
        // frame 6 the age is 1.5, the top of the range, so the expected count falls to 0.
        const auto expected =
            std::count_if(lifetimes.begin(), lifetimes.end(), [&](float l) { return l > age; });
        EXPECT_EQ(p->GetParticleCount(), expected) << "at age " << age;
        alive = p->GetParticleCount();
    }
    EXPECT_EQ(alive, 0) << "1.5 s after the burst every particle is gone";
}

TEST(ParticleSystem, SteadyRateEmitsOverTheCycleAndLoopingRepeatsTheBurst) {
    RenderTestWorld w;
    ParticleSystem* p = AddNotes(w, "P", 4, 10.0f);
    // A rate of 8 a second over 0.25 s gives the two a frame. The lifetime of 10 s keeps deaths
    // out of the counts.
    p->rateOverTime = 8.0f; // two a frame
    p->looping = true;
    p->Play();
    w.driver.StepFrames(4); // one whole cycle: the burst and 8 more
    EXPECT_EQ(p->GetParticleCount(), 4 + 8);
    w.driver.Step(); // the second cycle starts with its burst
    // The fifth step adds the second cycle's burst of 4 and its own 2 to the 12 there were, 18 in
    // all.
    EXPECT_EQ(p->GetParticleCount(), 4 + 8 + 4 + 2);
    EXPECT_TRUE(p->IsEmitting());
}

TEST(ParticleSystem, NotLoopingStopsEmittingAfterItsDuration) {
    RenderTestWorld w;
    ParticleSystem* p = AddNotes(w, "P", 0, 10.0f);
    p->rateOverTime = 4.0f;
    p->Play();
    // The rate gives one particle a frame. Four are born in the 1 s cycle and the other four
    // frames add none, yet they all still live at 2 s.
    w.driver.StepFrames(8);
    EXPECT_EQ(p->GetParticleCount(), 4);
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying()) << "still playing while its particles live";
}

TEST(ParticleSystem, StopLeavesTheLivingParticlesToDieAndStopAndClearRemovesThem) {
    RenderTestWorld w;
    ParticleSystem* p = AddNotes(w, "P", 5, 0.5f);
    p->rateOverTime = 4.0f;
    p->looping = true;
    p->Play();
    // The first step gives the burst of 5 and one from the steady rate (4 * 0.25), so 6.
    w.driver.Step();
    ASSERT_EQ(p->GetParticleCount(), 6);
    // IsPlaying turns false at once, while IsAlive stays true as long as particles remain.
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsAlive());
    w.driver.Step();
    EXPECT_EQ(p->GetParticleCount(), 6) << "no new ones; the old ones still live";
    // This second step after birth brings the particles to 0.5 s, the end of their lifetime, and
    // with emission stopped nothing replaces them.
    w.driver.Step();
    EXPECT_EQ(p->GetParticleCount(), 0);

    // A stopped system can be played again, and it emits afresh.
    p->Play();
    w.driver.Step();
    ASSERT_GT(p->GetParticleCount(), 0);
    // The clearing happens inside the call: count and IsAlive are checked with no step in between.
    p->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->GetParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystem, PlayAndStopReachChildrenUnlessToldNot) {
    RenderTestWorld w;
    ParticleSystem* parent = AddNotes(w, "Parent", 3, 5.0f);
    // The child system hangs on an entity below the parent's, and that tree is what Play and Stop
    // follow.
    ParticleSystem* child = AddNotes(w, "Child", 2, 5.0f, &parent->GetEntity());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    w.driver.Step();
    EXPECT_EQ(child->GetParticleCount(), 2);
    // False keeps a call to this one system. Without the argument, Stop reaches the child as well,
    // as the last lines show.
    parent->Clear(false);
    EXPECT_EQ(parent->GetParticleCount(), 0);
    EXPECT_EQ(child->GetParticleCount(), 2);
    parent->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
}

TEST(ParticleSystem, MaxParticlesCapsTheBirths) {
    RenderTestWorld w;
    ParticleSystem* p = AddNotes(w, "P", 30, 5.0f);
    // The burst asks for 30 in one step, so the cap has to hold in the middle of a burst, not just
    // between frames.
    p->maxParticles = 10;
    p->Play();
    w.driver.Step();
    EXPECT_EQ(p->GetParticleCount(), 10);
}

TEST(ParticleSystem, ColourAndSizeChangeOverLifeAndGravityPullsDown) {
    RenderTestWorld w;
    ParticleSystem* p = AddNotes(w, "P", 1, 1.0f);
    p->startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    p->colorOverLifetimeEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    p->startSize = {2.0f, 2.0f};
    p->sizeOverLifetimeEnd = 0.0f;
    // With no starting speed, the fall checked below comes from gravity alone.
    p->startSpeed = {0.0f, 0.0f};
    p->gravityModifier = 1.0f;
    p->Play();
    w.driver.Step();
    ASSERT_EQ(p->GetParticleCount(), 1);
    w.driver.StepFrames(2); // half its life
    // The reference points into the system's own list, so it is taken after the last step;
    // stepping may change that list.
    const auto& particle = p->GetParticles()[0];
    EXPECT_FLOAT_EQ(particle.age, 0.5f);
    // The colour over life multiplies the start colour, going from white to the end value. Halfway
    // the factor is (1, 1, 1, 0.5), so just alpha drops. Blending from the start colour to the end
    // one would give (1, 0.75, 0.5, 0.5) instead.
    EXPECT_EQ(p->GetColor(particle), glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));
    // Size works in the same way: 2 times a factor halfway between 1 and 0 is 1.
    EXPECT_FLOAT_EQ(p->GetSize(particle), 1.0f);
    EXPECT_LT(particle.position.y, 0.0f);
    EXPECT_LT(particle.velocity.y, -4.0f);
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
    // Two separate worlds, with systems set up alike down to the name. Nothing here sets a seed,
    // so both run on what they get by default.
    RenderTestWorld a, b;
    ParticleSystem* pa = AddNotes(a, "P", 8, 1.0f);
    ParticleSystem* pb = AddNotes(b, "P", 8, 1.0f);
    for (ParticleSystem* p : {pa, pb}) {
        // A range of speeds and a wide cone give the random numbers something to vary; without
        // them, equal positions would prove little.
        p->startSpeed = {1.0f, 3.0f};
        p->shapeAngle = 40.0f;
        p->Play();
    }
    a.driver.StepFrames(2);
    b.driver.StepFrames(2);
    ASSERT_EQ(pa->GetParticleCount(), pb->GetParticleCount());
    // Positions are compared exactly and in list order, so the order of the random draws has to
    // repeat too.
    for (int i = 0; i < pa->GetParticleCount(); ++i)
        EXPECT_EQ(pa->GetParticles()[static_cast<std::size_t>(i)].position,
                  pb->GetParticles()[static_cast<std::size_t>(i)].position);
}

TEST(ParticleSystem, ParticlesFlyOutOfTheConeAroundLocalUp) {
    RenderTestWorld w;
    ParticleSystem* p = AddNotes(w, "P", 40, 5.0f);
    p->shapeAngle = 30.0f;
    p->startSpeed = {2.0f, 2.0f};
    // Turned a quarter about z: local +y points along world -x.
    p->GetTransform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    p->Play();
    w.driver.Step();
    for (const auto& particle : p->GetParticles()) {
        const glm::vec3 d = glm::normalize(particle.velocity);
        // A larger dot product means a smaller angle to the axis, so each direction must reach at
        // least cos 30°, about 0.866. The small allowance covers rounding at the cone's edge.
        EXPECT_GE(glm::dot(d, glm::vec3(-1, 0, 0)), std::cos(glm::radians(30.0f)) - 1e-5f);
        EXPECT_NEAR(glm::length(particle.velocity), 2.0f, 1e-4f);
    }
}

TEST(ParticleSystem, DrawnAsOneCameraFacingBatchFarthestFirst) {
    RenderTestWorld w;
    // The system is handed a raw pointer, so this shared_ptr has to stay in scope until the frames
    // are drawn.
    auto noteTexture = std::make_shared<engine::Texture2D>(8, 8, "Note");
    w.AddCamera("Main", {0, 0, 10});
    ParticleSystem* p = AddNotes(w, "Notes", 6, 5.0f);
    p->texture = noteTexture.get();
    p->startSpeed = {0.5f, 3.0f};
    p->shapeAngle = 90.0f;
    p->GetTransform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)); // towards +z
    p->Play();
    // The first frame bears the burst; the second moves the particles by their different speeds,
    // which spreads them in depth. Frame clears the records first, so the single draw checked
    // below is the second frame's.
    w.Frame();
    w.Frame();
    ASSERT_EQ(w.device.GetDraws().size(), 1u);
    const auto& draw = w.device.GetDraws()[0];
    EXPECT_EQ(draw.kind, engine::HeadlessGraphicsDevice::DrawKind::Sprites);
    EXPECT_EQ(draw.quadCount, 6);
    EXPECT_EQ(w.device.GetTextureLabel(draw.texture), "Note");
    EXPECT_EQ(draw.blend, engine::BlendMode::Alpha);
    // Each quad faces the camera (its plane is perpendicular to the camera's -z) and the quads
    // come from the farthest (smallest z) to the nearest.
    float previous = -1e9f;
    for (std::size_t q = 0; q < 6; ++q) {
        // Four vertices in a row belong to one quad, so quad 2 starts at vertex 8.
        const auto* v = &draw.vertices[q * 4];
        for (int i = 1; i < 4; ++i)
            EXPECT_NEAR(v[i].position.z, v[0].position.z, 1e-4f);
        // Equal depths are allowed; what must not happen is a nearer quad before a farther one,
        // since alpha blending depends on the order.
        EXPECT_GE(v[0].position.z, previous);
        previous = v[0].position.z;
    }

    p->GetEntity().SetActive(false); // deactivating clears and hides the effect
    w.Frame();
    EXPECT_TRUE(w.device.GetDraws().empty());
    EXPECT_EQ(p->GetParticleCount(), 0);
}

TEST(ParticleSystem, PlayOnAwakePlaysWhenEnabled) {
    RenderTestWorld w;
    engine::Entity* e = w.scene->CreateEntity("Auto");
    // The entity is switched off before the component is added, so playOnAwake and the burst are
    // in place before the system is first enabled. Activating it then starts it without a call to
    // Play.
    e->SetActive(false);
    auto* p = e->AddComponent<ParticleSystem>();
    p->playOnAwake = true;
    p->bursts = {{0.0f, 3}};
    e->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    w.driver.Step();
    EXPECT_EQ(p->GetParticleCount(), 3);
}
