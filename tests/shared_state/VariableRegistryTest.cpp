// Registering, deregistering and raising the change callbacks of a variable.
#include "CallbackProbe.h"

#include "engine/core/Errors.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/FloatVariable.h"
#include "src/shared_state/StringVariable.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>

namespace {

using Probe = CallbackProbe<float>;
using FloatCallback = engine::Callback<float>;

// Tests a float variable whose callbacks sit in numbered slots, each under an integer key that is
// either given by the caller or derived from the callback. Setting the value stores it and then
// raises, calling the slots in order, and the probes note each call in a shared journal that the
// tests compare. Many tests change the registry from inside a callback, where a real change has to
// stop the raise with an error. Later tests cover growth, callbacks that take the value boxed, and
// empty callbacks.
struct VariableRegistry : ::testing::Test {
    Journal journal;
    FloatVariable volume{"Volume"};
    Probe a{journal, "a"}, b{journal, "b"}, c{journal, "c"}, d{journal, "d"};

    // Builds a new callback object on each call. Deregistering with it still works because the
    // derived key depends on the probe and the member function, not on the callback object.
    static FloatCallback Of(Probe& p) { return FloatCallback(&p, &Probe::OnValue); }
    bool Add(Probe& p) { return volume.Register(Of(p), VariableBase::kDeriveKey); }
    // Clears the journal before setting, so the result holds the calls of this one raise.
    Journal Set(float value) {
        journal.clear();
        volume.SetValue(value);
        return journal;
    }
};

TEST_F(VariableRegistry, CallbacksRunInRegistrationOrderAndANewOneTakesTheLastVacatedSlot) {
    Add(a), Add(b), Add(c);
    EXPECT_EQ(Set(1), (Journal{"a:1", "b:1", "c:1"}));
    // Vacates slot 0, which d then takes, so d is called ahead of b although it registered last.
    EXPECT_TRUE(volume.Deregister(Of(a)));
    Add(d);
    EXPECT_EQ(Set(2), (Journal{"d:2", "b:2", "c:2"}));
    // Two vacated slots: the most recently vacated one is filled first.
    volume.Deregister(Of(b)), volume.Deregister(Of(c));
    // Slots 1 and 2 were vacated in that order, so a takes 2 and b takes 1. The slots then hold d,
    // b, a.
    Add(a), Add(b);
    EXPECT_EQ(Set(3), (Journal{"d:3", "b:3", "a:3"}));
}

TEST_F(VariableRegistry, TheSameCallbackRegistersOnceUnderItsDerivedKey) {
    EXPECT_TRUE(Add(a));
    EXPECT_FALSE(volume.Register(FloatCallback(&a, &Probe::OnValue), VariableBase::kDeriveKey)); // built anew
    EXPECT_EQ(Set(1), (Journal{"a:1"}));
    EXPECT_TRUE(Add(b)); // another object
    EXPECT_TRUE(
        volume.Register(FloatCallback(&a, &Probe::OnOther), VariableBase::kDeriveKey)); // another member
    EXPECT_EQ(volume.Actions().Count(), 3);
}

TEST_F(VariableRegistry, AnExplicitKeyHoldsTheFirstCallbackAndIsRemovedOnlyByThatKey) {
    EXPECT_TRUE(volume.Register(Of(a), 7));
    // An explicit key names the slot whatever callback is in it, so b is refused even though it is
    // a different callback.
    EXPECT_FALSE(volume.Register(Of(b), 7));
    EXPECT_EQ(Set(1), (Journal{"a:1"}));
    EXPECT_FALSE(volume.Deregister(Of(a)));                        // its derived key is not 7
    EXPECT_TRUE(volume.Register(Of(a), VariableBase::kDeriveKey)); // so a can stand twice, under two keys
    EXPECT_EQ(Set(2), (Journal{"a:2", "a:2"}));
    // Removes the entry under 7 only; the one under the derived key stays and accounts for the
    // single call below.
    EXPECT_TRUE(volume.Deregister(7));
    EXPECT_FALSE(volume.Deregister(7));
    EXPECT_EQ(Set(3), (Journal{"a:3"}));
}

TEST_F(VariableRegistry, DeregisteringAnAbsentCallbackGivesFalse) {
    EXPECT_FALSE(volume.Deregister(Of(a)));
    Add(a);
    EXPECT_TRUE(volume.Deregister(Of(a)));
    EXPECT_FALSE(volume.Deregister(Of(a)));
    EXPECT_EQ(Set(1), Journal{});
}

TEST_F(VariableRegistry, EverySetRaisesEvenWithTheValueAlreadyHeld) {
    Add(a), Add(b);
    Set(0.5f);
    // The value is not compared with the old one, so setting 0.5 twice calls everyone twice.
    EXPECT_EQ(Set(0.5f), (Journal{"a:0.5", "b:0.5"}));
    journal.clear();
    volume.Raise();
    EXPECT_EQ(journal, (Journal{"a:0.5", "b:0.5"}));
}

TEST_F(VariableRegistry, ResetValueRestoresTheInitialValueAndRaisesOnlyWhenAsked) {
    volume.initialValue = 0.75f;
    Add(a);
    Set(0.2f);
    journal.clear();
    volume.ResetValue(false);
    EXPECT_EQ(volume.Value(), 0.75f);
    EXPECT_EQ(journal, Journal{});
    // Moves the value away from 0.75 again so that the second reset has something to restore.
    volume.SetValue(0.1f);
    journal.clear();
    volume.ResetValue(true);
    EXPECT_EQ(journal, (Journal{"a:0.75"}));
}

TEST_F(VariableRegistry, RaisingWithNoCallbacksDoesNothing) {
    EXPECT_NO_THROW(volume.Raise());
    EXPECT_NO_THROW(volume.SetValue(1));
    EXPECT_EQ(volume.Value(), 1.0f);
}

TEST_F(VariableRegistry, ACallbackThatSetsTheVariableRunsANestedRaiseFirst) {
    Add(a), Add(b), Add(c);
    a.then = [this](float v) {
        // The guard ends the recursion: the nested raise passes 2, for which nothing more is set.
        if (v == 1)
            volume.SetValue(2);
    };
    // The nested raise runs to its end inside a's first call. The outer raise then goes on to b
    // and c, which get the value held now, 2, and not the 1 it began with.
    EXPECT_EQ(Set(1), (Journal{"a:1", "a:2", "b:2", "c:2", "b:2", "c:2"}));
    EXPECT_EQ(volume.Value(), 2.0f);
}

// A callback that changes the registry of the variable calling it stops the raise right after it
// returns; the change stays and the callbacks still ahead are not called.
struct RegistryChange {
    // Also serves as the name of the test case, so it has to be a valid and unique test name.
    const char* name;
    std::function<void(VariableRegistry&)> change; // made by b while it is called
    Journal calls;                                 // during the raise
    Journal afterwards;                            // a plain raise afterwards
};

class RegistryChangedDuringRaise : public VariableRegistry,
                                   public ::testing::WithParamInterface<RegistryChange> {};

TEST_P(RegistryChangedDuringRaise, StopsTheRaiseWithAnInvalidOperation) {
    Add(a), Add(b), Add(c);
    // The change is made by b, which has one callback behind it and one ahead, so both directions
    // can be tried.
    b.then = [this](float) { GetParam().change(*this); };
    journal.clear();
    try {
        volume.SetValue(1);
        // Reached only if the raise did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "the raise went on";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("Volume"), std::string::npos) << e.what();
    }
    EXPECT_EQ(journal, GetParam().calls);
    // The value is stored before the callbacks run, so the stopped raise does not undo it.
    EXPECT_EQ(volume.Value(), 1.0f);
    // Without this the plain raise below would make the change again and stop in the same way.
    b.then = nullptr;
    journal.clear();
    volume.Raise();
    EXPECT_EQ(journal, GetParam().afterwards);
}

// The calls during the raise are the same in every case: a and b, then the stop. What differs is
// the registry left behind. Removing a, already called, stops the raise just as removing c does,
// and a newly registered d takes slot 3 and is called last afterwards.
INSTANTIATE_TEST_SUITE_P(
    Changes, RegistryChangedDuringRaise,
    ::testing::Values(RegistryChange{"DeregistersItself",
                                     [](VariableRegistry& t) { t.volume.Deregister(t.Of(t.b)); },
                                     {"a:1", "b:1"},
                                     {"a:1", "c:1"}},
                      RegistryChange{"RegistersAnother",
                                     [](VariableRegistry& t) { t.Add(t.d); },
                                     {"a:1", "b:1"},
                                     {"a:1", "b:1", "c:1", "d:1"}},
                      RegistryChange{"DeregistersOneAhead",
                                     [](VariableRegistry& t) { t.volume.Deregister(t.Of(t.c)); },
                                     {"a:1", "b:1"},
                                     {"a:1", "b:1"}},
                      RegistryChange{"DeregistersOneBehind",
                                     [](VariableRegistry& t) { t.volume.Deregister(t.Of(t.a)); },
                                     {"a:1", "b:1"},
                                     {"b:1", "c:1"}},
                      RegistryChange{"ImplicitlyRegistersAnother",
                                     [](VariableRegistry& t) {
                                         // The boxed callback takes the next free slot, after c,
                                         // under key 99. The std::any it receives must hold a
                                         // float, or the cast would throw.
                                         t.volume.ImplicitRegister(ObjectCallback::FromFunction(
                                             99, [j = &t.journal](const std::any& v) {
                                                 j->push_back("any:" + Show(std::any_cast<float>(v)));
                                             }));
                                     },
                                     {"a:1", "b:1"},
                                     {"a:1", "b:1", "c:1", "any:1"}}),
    [](const ::testing::TestParamInfo<RegistryChange>& info) { return std::string(info.param.name); });

TEST_F(VariableRegistry, EvenTheLastCallbackChangingTheRegistryEndsInTheError) {
    Add(a), Add(b);
    // Here b is the last callback, so the check has to happen after each call returns and not only
    // when moving on to another slot.
    b.then = [this](float) { Add(c); };
    EXPECT_THROW(volume.SetValue(1), engine::InvalidOperationError);
}

TEST_F(VariableRegistry, RegistrationsThatFailChangeNothingAndDoNotStopTheRaise) {
    Add(a), Add(b), Add(c);
    b.then = [this](float) {
        // Neither call alters the registry, so the raise carries on and c is still called.
        EXPECT_FALSE(Add(a));                   // already there
        EXPECT_FALSE(volume.Deregister(Of(d))); // never there
    };
    EXPECT_EQ(Set(1), (Journal{"a:1", "b:1", "c:1"}));
}

TEST_F(VariableRegistry, ACallbackThatThrowsEndsTheRaiseAndKeepsTheValue) {
    Add(a), Add(b), Add(c);
    // The exception leaves SetValue as it is. The value 4 is already stored, and c, still ahead,
    // is not called.
    b.then = [](float) { throw std::runtime_error("broken"); };
    journal.clear();
    EXPECT_THROW(volume.SetValue(4), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"a:4", "b:4"}));
    EXPECT_EQ(volume.Value(), 4.0f);
    b.then = nullptr;
    EXPECT_EQ(Set(5), (Journal{"a:5", "b:5", "c:5"})); // nothing is left half-done
}

// The registry may grow or drop the running callback under it; the raise must not touch freed
// memory (the sanitizer build would stop here).
TEST_F(VariableRegistry, ACallbackThatGrowsTheRegistryOrDropsItselfIsSafe) {
    // Callbacks keep the address of their probe, and owning pointers keep those addresses fixed
    // while the vector itself grows.
    std::vector<std::unique_ptr<Probe>> extra;
    for (int i = 0; i < 10; ++i) {
        extra.push_back(std::make_unique<Probe>(journal, "x" + std::to_string(i)));
        Add(*extra.back());
    }
    // Ten probes and the grower registered below make 11 and fill the table, so the first
    // registration made during the raise has to enlarge it.
    EXPECT_EQ(volume.Actions().Capacity(), 11);
    auto big = std::make_shared<std::string>(200, 'z'); // a function object that lives on the heap
    int32_t selfKey = 1234;
    auto grower = FloatCallback::FromFunction(selfKey, [this, big, &extra](float) {
        for (int i = 0; i < 20; ++i) {
            extra.push_back(std::make_unique<Probe>(journal, "y" + std::to_string(i)));
            Add(*extra.back());
        }
        // Removes the running callback itself. The next line then reads its captured string, which
        // must still be alive at that point.
        volume.Deregister(1234);
        journal.push_back("grower still has " + std::to_string(big->size()));
    });
    // Drops the test's own hold on the string, and clearing grower below drops its copy of the
    // callback. What keeps the string alive is then the registry and the running call.
    big.reset();
    volume.Register(grower, VariableBase::kDeriveKey);
    grower = {};
    EXPECT_THROW(volume.SetValue(1), engine::InvalidOperationError);
    EXPECT_EQ(journal.back(), "grower still has 200");
    // Ten probes, the grower and 20 more make 31, less the grower, which removed itself.
    EXPECT_EQ(volume.Actions().Count(), 30);
    EXPECT_GT(volume.Actions().Capacity(), 30);
}

TEST_F(VariableRegistry, ACallbackWhoseSlotIsRefilledWhileItRunsKeepsItsOwnState) {
    Journal* note = &journal;
    Probe* next = &d;
    auto swapper = FloatCallback::FromFunction(77, [this, note, next](float) {
        // Vacates slot 0, the running callback's own, and the next line puts d there. The lambda
        // still uses its captured note afterwards, so its state must not be overwritten by d's.
        volume.Deregister(77);
        Add(*next); // takes the slot just vacated: the running callback's own
        note->push_back("swapper done");
    });
    volume.Register(swapper, 77);
    EXPECT_THROW(volume.SetValue(1), engine::InvalidOperationError);
    // The stopped raise does not call d, even though d now stands in the slot being run.
    EXPECT_EQ(journal, (Journal{"swapper done"}));
    EXPECT_EQ(Set(2), (Journal{"d:2"}));
}

TEST_F(VariableRegistry, SlotOrderSurvivesGrowth) {
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 25; ++i) {
        probes.push_back(std::make_unique<Probe>(journal, std::to_string(i)));
        Add(*probes.back());
    }
    // Slot 3 is vacated after the table has grown past its first capacity of 11, so the refill has
    // to find the same slot number as before.
    volume.Deregister(Of(*probes[3]));
    Add(a);
    Journal expected;
    // Slots are called in order from 0, with a standing in the place of probe 3.
    for (int i = 0; i < 25; ++i)
        expected.push_back(i == 3 ? "a:1" : std::to_string(i) + ":1");
    EXPECT_EQ(Set(1), expected);
}

TEST_F(VariableRegistry, ImplicitCallbacksReceiveTheValueBoxedAndUndoCleanly) {
    Add(a), Add(b);
    std::vector<std::any> seen;
    // The callback appends a copy of the boxed value, so it can be examined after the raise is
    // over.
    auto f = ObjectCallback::FromFunction(5, [&seen](const std::any& v) { seen.push_back(v); });
    EXPECT_TRUE(volume.ImplicitRegister(f));
    EXPECT_FALSE(volume.ImplicitRegister(f));
    EXPECT_FALSE(volume.Register(Of(c), 5)); // the wrapper holds f's key
    volume.SetValue(0.25f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::any_cast<float>(seen[0]), 0.25f);
    EXPECT_TRUE(volume.ImplicitDeregister(f));
    EXPECT_FALSE(volume.ImplicitDeregister(f));
    // Removing the wrapper leaves only a and b. No entry of the boxed callback stays behind under
    // its key.
    EXPECT_EQ(volume.Actions().Count(), 2);
    Add(c); // the slot the wrapper left is the one c takes: the registry is as it was
    EXPECT_EQ(Set(1), (Journal{"a:1", "b:1", "c:1"}));
}

TEST(VariableImplicit, BoolsAndTextsAreBoxedAsThemselves) {
    BoolVariable flag("Flag");
    StringVariable text("Text");
    std::any lastFlag, lastText;
    flag.ImplicitRegister(ObjectCallback::FromFunction(1, [&](const std::any& v) { lastFlag = v; }));
    text.ImplicitRegister(ObjectCallback::FromFunction(1, [&](const std::any& v) { lastText = v; }));
    flag.SetValue(true);
    // The literal arrives boxed as a std::string. The cast below names that type exactly and would
    // throw for a character pointer.
    text.SetValue("HARP");
    EXPECT_TRUE(std::any_cast<bool>(lastFlag));
    EXPECT_EQ(std::any_cast<std::string>(lastText), "HARP");
}

TEST(VariableImplicit, AnEmptyCallbackHasNoKeyToDerive) {
    FloatVariable v("V");
    // With no object and no function there is nothing to make a key from, so each call that needs
    // one throws instead of using a default.
    EXPECT_THROW(v.Register(engine::Callback<float>(), VariableBase::kDeriveKey),
                 engine::ArgumentMissingError);
    EXPECT_THROW(v.Deregister(engine::Callback<float>()), engine::ArgumentMissingError);
    EXPECT_THROW(v.ImplicitRegister(ObjectCallback()), engine::ArgumentMissingError);
    // Under an explicit key it takes a slot, and a raise passes over it.
    EXPECT_TRUE(v.Register(engine::Callback<float>(), 3));
    EXPECT_NO_THROW(v.SetValue(1));
    EXPECT_TRUE(v.Deregister(3));
}

TEST(VariableText, StringCallbacksSeeTheLiveValueByReference) {
    StringVariable answer("TypedAnswer");
    Journal journal;
    CallbackProbe<std::string> probe(journal, "p");
    const std::string* seenAt = nullptr;
    // Keeps the address of the argument, not its text, so the check below can tell the variable's
    // own storage from a copy with equal content.
    probe.then = [&](const std::string& v) { seenAt = &v; };
    answer.Register(engine::Callback<std::string>(&probe, &CallbackProbe<std::string>::OnValue),
                    VariableBase::kDeriveKey);
    answer.SetValue("VIOLIN");
    EXPECT_EQ(seenAt, &answer.Value()); // no copy made for the call
    EXPECT_EQ(journal, (Journal{"p:VIOLIN"}));
}

} // namespace
