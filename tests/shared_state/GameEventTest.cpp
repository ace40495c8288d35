// Raising game events, and the listener component that answers them with signals.
#include "src/shared_state/GameEvent.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "src/shared_state/GameEventListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Tests raising an event to plain listeners, then the component that answers events with wired
// responses. Both halves record calls in a journal, so an assertion on it checks who was called
// and in which order. A raise walks the live list from the last registered listener down to the
// first, and the tests that change the list during a raise follow from that walk. The component
// tests fill in their entries while the scene sleeps, since registration happens when it wakes.
class Listener : public IBaseGameEventListener {
public:
    Listener(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
    // Runs after the note, inside the raise, which lets a test change the registrations or throw
    // in the middle of the walk.
    std::function<void()> then;
    void OnEventRaised(GameEvent* gameEvent) override {
        journal_->push_back(tag_ + ":" + (gameEvent ? gameEvent->GetName() : "(none)"));
        if (then)
            then();
    }

private:
    Journal* journal_;
    std::string tag_;
};

struct GameEvents : ::testing::Test {
    // Declared ahead of the listeners because they keep a pointer to it.
    Journal journal;
    GameEvent fade{"FadeDone"}, other{"ShowArMessage"};
    Listener a{journal, "a"}, b{journal, "b"}, c{journal, "c"}, d{journal, "d"};
    // Clearing first means the returned journal holds the calls of this raise alone.
    Journal Raise(GameEvent& e) {
        journal.clear();
        e.Raise();
        return journal;
    }
};

TEST_F(GameEvents, TheLastRegisteredListenerIsCalledFirst) {
    fade.Register(&a), fade.Register(&b), fade.Register(&c);
    EXPECT_EQ(Raise(fade), (Journal{"c:FadeDone", "b:FadeDone", "a:FadeDone"}));
}

TEST_F(GameEvents, AListenerStandsOnceAndOneDeregistrationRemovesIt) {
    // Registering a again neither adds an entry nor moves it to the end: b is still called before
    // a.
    fade.Register(&a), fade.Register(&b), fade.Register(&a);
    EXPECT_EQ(fade.ListenerCount(), 2);
    EXPECT_EQ(Raise(fade), (Journal{"b:FadeDone", "a:FadeDone"}));
    fade.Deregister(&a);
    fade.Deregister(&c); // never there
    EXPECT_EQ(Raise(fade), (Journal{"b:FadeDone"}));
}

TEST_F(GameEvents, RaisingWithNoListenersDoesNothing) {
    EXPECT_EQ(Raise(fade), Journal{});
}

TEST_F(GameEvents, AListenerMayDeregisterItselfAndTheRestAreStillCalledOnce) {
    fade.Register(&a), fade.Register(&b), fade.Register(&c);
    // The list is a, b, c at 0, 1, 2 and the walk is at 1. Removing b shifts only c, which was
    // already called, so the next index, 0, is still a.
    b.then = [this] { fade.Deregister(&b); };
    EXPECT_EQ(Raise(fade), (Journal{"c:FadeDone", "b:FadeDone", "a:FadeDone"}));
    EXPECT_EQ(Raise(fade), (Journal{"c:FadeDone", "a:FadeDone"}));
}

TEST_F(GameEvents, AListenerRegisteredDuringARaiseWaitsForTheNextOne) {
    fade.Register(&a), fade.Register(&b);
    // The new listener is appended at index 2 while the walk is at 1 and going down, so this raise
    // does not reach it.
    b.then = [this] { fade.Register(&d); };
    EXPECT_EQ(Raise(fade), (Journal{"b:FadeDone", "a:FadeDone"}));
    b.then = nullptr;
    EXPECT_EQ(Raise(fade), (Journal{"d:FadeDone", "b:FadeDone", "a:FadeDone"}));
}

TEST_F(GameEvents, RemovingListenersAheadOfTheWalkEndsTheRaiseWithOutOfRange) {
    fade.Register(&a), fade.Register(&b), fade.Register(&c), fade.Register(&d);
    // The walk is at index 3 when the three others go. One listener is left, so the next index, 2,
    // lies past the end and the raise throws.
    d.then = [this] { fade.Deregister(&a), fade.Deregister(&b), fade.Deregister(&c); };
    journal.clear();
    EXPECT_THROW(fade.Raise(), engine::OutOfRangeError);
    EXPECT_EQ(journal, (Journal{"d:FadeDone"}));
}

TEST_F(GameEvents, AListenerThatThrowsEndsTheRaise) {
    fade.Register(&a), fade.Register(&b);
    // The exception passes out of Raise unchanged, and a, which was still ahead, is not called.
    b.then = [] { throw std::runtime_error("broken"); };
    journal.clear();
    EXPECT_THROW(fade.Raise(), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"b:FadeDone"}));
}

TEST_F(GameEvents, RaiseForPassesTheOtherEventToThisEventsListeners) {
    fade.Register(&a);
    other.Register(&b);
    journal.clear();
    // The listeners come from fade and only the event they are handed is other, so b, registered
    // with other, hears nothing.
    fade.RaiseFor(&other);
    EXPECT_EQ(journal, (Journal{"a:ShowArMessage"}));
}

TEST_F(GameEvents, ANullListenerIsRefused) {
    EXPECT_THROW(fade.Register(nullptr), engine::ArgumentMissingError);
}

// ---- GameEventListener -----------------------------------------------------------------------

struct ListenerComponent : ::testing::Test {
    Journal journal;
    GameEvent fade{"FadeDone"}, other{"ShowArMessage"}, unheard{"Unheard"};
    engine::HeadlessDriver driver;
    // The scene sleeps so that each test can add its entries before the component registers.
    engine::Scene* scene = driver.GetWorld().CreateScene("Test", {}, /*awake=*/false);
    engine::Entity* entity = scene->CreateEntity("Listener");
    GameEventListener* listener = entity->AddComponent<GameEventListener>();

    // An entry whose response notes `tag`, wired as editor data (a persistent call).
    void Entry(GameEvent* e, const std::string& tag) {
        GameEventAndResponse entry;
        entry.gameEvent = e;
        // The component looks for persistent calls when it decides whether to register, so this
        // kind of call is needed for the entry to count as wired.
        entry.response.AddPersistentCall({{}, "Note", [this, tag] { journal.push_back(tag); }});
        listener->ListenedEventsAndResponses.push_back(std::move(entry));
    }
};

TEST_F(ListenerComponent, IsRegisteredExactlyWhileEnabled) {
    Entry(&fade, "fade");
    EXPECT_EQ(fade.ListenerCount(), 0);
    scene->Wake();
    EXPECT_EQ(fade.ListenerCount(), 1);
    fade.Raise();
    EXPECT_EQ(journal, Journal{"fade"});
    listener->SetEnabled(false);
    EXPECT_EQ(fade.ListenerCount(), 0);
    listener->SetEnabled(true);
    EXPECT_EQ(fade.ListenerCount(), 1);
    // Destroying the entity deregisters at once; no driver step is needed before the count drops.
    driver.GetWorld().Destroy(entity);
    EXPECT_EQ(fade.ListenerCount(), 0);
}

TEST_F(ListenerComponent, OnlyTheLastEntryForAnEventAnswers) {
    Entry(&fade, "first");
    Entry(&other, "other");
    // This entry replaces the first one for the same event, so a raise journals "last" and not
    // both tags.
    Entry(&fade, "last");
    scene->Wake();
    EXPECT_EQ(fade.ListenerCount(), 1); // registered once for two entries
    fade.Raise();
    EXPECT_EQ(journal, Journal{"last"});
    listener->SetEnabled(false);
    EXPECT_EQ(fade.ListenerCount(), 0); // and removed once
}

TEST_F(ListenerComponent, EntriesWithoutAnEventOrWithoutWiredCallsDoNotRegister) {
    Entry(nullptr, "no event");
    GameEventAndResponse runtimeOnly;
    runtimeOnly.gameEvent = &other;
    // A listener added at run time is not a persistent call, so it does not make this entry
    // register the component.
    runtimeOnly.response.AddListener(
        engine::Callback<>::FromFunction([this] { journal.push_back("runtime"); }));
    listener->ListenedEventsAndResponses.push_back(std::move(runtimeOnly));
    scene->Wake();
    EXPECT_EQ(other.ListenerCount(), 0);
    other.Raise();
    EXPECT_EQ(journal, Journal{});
}

TEST_F(ListenerComponent, OnceRegisteredTheLastEntryAnswersWhateverItsResponseHolds) {
    Entry(&fade, "wired");
    GameEventAndResponse unwired;
    unwired.gameEvent = &fade;
    unwired.response.AddListener(engine::Callback<>::FromFunction([this] { journal.push_back("runtime"); }));
    // The wired entry gets the component registered with fade, but this later one supplies the
    // answer, although its response would not have registered on its own.
    listener->ListenedEventsAndResponses.push_back(std::move(unwired));
    scene->Wake();
    fade.Raise();
    EXPECT_EQ(journal, Journal{"runtime"});
}

TEST_F(ListenerComponent, RaiseForAnswersWithTheEntryForTheEventPassed) {
    Entry(&fade, "fade");
    Entry(&other, "other");
    scene->Wake();
    // The component hears this through its registration with fade, then picks the response by the
    // event passed in, which is other.
    fade.RaiseFor(&other);
    EXPECT_EQ(journal, Journal{"other"});
    journal.clear();
    fade.RaiseFor(&unheard); // no entry for it
    // A null event matches no entry and is ignored in the same way as an event without one.
    fade.RaiseFor(nullptr);
    EXPECT_EQ(journal, Journal{});
}

// A component listener that never deregisters (a fault of its own); once it is gone the event
// must not call into freed memory.
class ForgetfulListener : public engine::Component, public IBaseGameEventListener {
public:
    explicit ForgetfulListener(Journal& journal) : journal_(&journal) {}
    void OnEventRaised(GameEvent*) override { journal_->push_back("forgetful"); }

private:
    Journal* journal_;
};

TEST_F(ListenerComponent, AListenerThatNoLongerExistsIsPassedOver) {
    scene->Wake();
    auto* forgetful = entity->AddComponent<ForgetfulListener>(journal);
    fade.Register(forgetful);
    Listener plain(journal, "plain");
    // Registered last, so plain is called first and the component second.
    fade.Register(&plain);
    fade.Raise();
    EXPECT_EQ(journal, (Journal{"plain:FadeDone", "forgetful"}));
    journal.clear();
    driver.GetWorld().Destroy(entity);
    driver.Step(); // frees the component's memory
    // The entry of the destroyed component is still counted; the raise below skips it and calls
    // the plain listener only.
    EXPECT_EQ(fade.ListenerCount(), 2);
    EXPECT_NO_THROW(fade.Raise());
    EXPECT_EQ(journal, Journal{"plain:FadeDone"});
}

} // namespace
