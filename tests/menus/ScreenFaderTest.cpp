// The screen fader: covering from its creation, fades started by events, the follow-up events
// once a fade is over, and listening only while enabled.
#include "MenuFixture.h"

#include "src/menus/transitions/ScreenFader.h"

namespace {

using namespace menustest;
using MenuSystem::Tweensitions::GameEventAndToRaise;
using MenuSystem::Tweensitions::ScreenFader;

// Counts how often an event is raised. Registered on the follow-up events, it tells a test whether
// a fade has ended and that it ended only once, while the image's alpha and enabled flag show how
// far the fade has come.
struct Counter : IBaseGameEventListener {
    int raised = 0;
    void OnEventRaised(GameEvent*) override { ++raised; }
};

struct Fading : MenuStage {
    GameEvent ready{"Ready"}, darken{"Darken"}, both{"Both"}, revealed{"Revealed"}, covered{"Covered"};
    Counter afterReveal, afterCover;
    engine::Image* image = nullptr;
    ScreenFader* fader = nullptr;

    Fading() {
        revealed.Register(&afterReveal);
        covered.Register(&afterCover);
    }
    void Make(glm::vec4 colour = {0.1f, 0.1f, 0.2f, 1.0f}) {
        engine::Entity* e = scene->CreateEntity("Fader");
        e->SetActive(false);
        e->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
        image = e->AddComponent<engine::Image>();
        image->SetColor(colour);
        image->SetEnabled(false); // authored off: the fader switches it on
        fader = e->AddComponent<ScreenFader>();
        // Each entry pairs the event that starts a fade with the one raised when it ends. Darken
        // stands in both lists, but without a follow-up here, while both has a follow-up in each.
        fader->listenToHideTransition = {{&ready, &revealed}, {&both, &revealed}, {&darken, nullptr}};
        fader->listenToShowTransition = {{&darken, &covered}, {&both, &covered}};
        e->SetActive(true);
    }
    float Alpha() const { return image->GetColor().a; }
};

TEST_F(Fading, CoversTheScreenFromItsCreationUntilItsEventRevealsIt) {
    Make();
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // Make never assigns the image, so the fader has found the one on its own entity. The duration
    // below is likewise its default, and the waits in these tests are measured against that one
    // second.
    EXPECT_EQ(fader->image.Get(), image);
    EXPECT_FLOAT_EQ(fader->duration, 1.0f);
    Frames(5);
    EXPECT_TRUE(image->IsEnabled());

    ready.Raise();
    Seconds(0.5f);
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_EQ(afterReveal.raised, 0);
    Seconds(0.45f);
    EXPECT_EQ(afterReveal.raised, 0) << "not before the second is over";
    // About 0.95 s had passed, just short of the duration; these three frames carry the fade over
    // its end.
    Seconds(0.1f);
    EXPECT_EQ(afterReveal.raised, 1);
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    darken.Raise(); // the entry without a follow-up does not take part
    Seconds(1.1f);
    EXPECT_EQ(afterCover.raised, 1);
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(afterReveal.raised, 1);
    ExpectNoLog();
}

TEST_F(Fading, AnEventInBothListsRunsBothFadesAndRaisesBothFollowUps) {
    Make();
    both.Raise();
    // The two fades run side by side, so 1.1 s is enough for both; one after the other they would
    // need two seconds.
    Seconds(1.1f);
    EXPECT_EQ(afterCover.raised, 1);
    EXPECT_EQ(afterReveal.raised, 1);
    EXPECT_FALSE(image->IsEnabled()) << "the fade out, made second, ends last";
    ExpectNoLog();
}

TEST_F(Fading, ItListensOnlyWhileEnabled) {
    Make();
    fader->SetEnabled(false);
    // A raise that comes while the fader is disabled is lost, not kept for later: the image stays
    // until the event is raised again after enabling.
    ready.Raise();
    Seconds(1.1f);
    EXPECT_EQ(afterReveal.raised, 0);
    EXPECT_TRUE(image->IsEnabled());
    fader->SetEnabled(true);
    ready.Raise();
    Seconds(1.1f);
    EXPECT_EQ(afterReveal.raised, 1);
    // Enabling again must not register a second time, or one raise would start the fade twice.
    EXPECT_EQ(ready.ListenerCount(), 1);
    ExpectNoLog();
}

TEST_F(Fading, TheInstantFadeIsOverWithinAFrameOrTwo) {
    Make();
    int finished = 0;
    // False takes the cover away. Two frames are far less than the fader's one-second duration, so
    // the call does not wait for it, but the callback still runs.
    fader->ToggleInstant(false, engine::Callback<>::FromFunction([&] { ++finished; }));
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(image->IsEnabled());
    ExpectNoLog();
}

} // namespace
