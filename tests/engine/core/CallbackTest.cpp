/*
 * Checks that a callback's key identifies its target and that calling it reaches that target,
 * whether it is bound at run time, at compile time or to a function object.
 */
#include "engine/core/Callback.h"

#include <gtest/gtest.h>

namespace {
struct Counter : engine::Object {
    int total = 0;
    void Add(int v) { total += v; }
    // Takes its argument by const reference, unlike Add, so the tests also cover a member whose
    // parameter type is not exactly the callback's int.
    void AddTwice(const int& v) { total += 2 * v; }
};
} // namespace

TEST(Callback, KeyDependsOnlyOnObjectAndMember) {
    Counter a, b;
    engine::Callback<int> one(&a, &Counter::Add), again(&a, &Counter::Add);
    engine::Callback<int> other(&b, &Counter::Add), twice(&a, &Counter::AddTwice);
    EXPECT_EQ(one.Key(), again.Key());
    EXPECT_NE(one.Key(), other.Key());
    EXPECT_NE(one.Key(), twice.Key());
    one(3);
    twice(2);
    // Add(3) gives 3 and AddTwice(2) gives 4, both on the same object.
    EXPECT_EQ(a.total, 7);
}

TEST(Callback, CompileTimeBindingCallsTheSameMemberUnderTheSameKey) {
    Counter a;
    auto bound = engine::Callback<int>::Bind<&Counter::Add>(&a);
    auto twice = engine::Callback<int>::Bind<&Counter::AddTwice>(&a);
    EXPECT_EQ(bound.Key(), engine::Callback<int>(&a, &Counter::Add).Key());
    EXPECT_EQ(twice.Key(), engine::Callback<int>(&a, &Counter::AddTwice).Key());
    bound(1);
    twice(3);
    // 1 from Add plus 2 * 3 from AddTwice.
    EXPECT_EQ(a.total, 7);
}

TEST(Callback, FunctionObjectsKeepTheirKeyAndState) {
    int seen = 0;
    auto cb = engine::Callback<int>::FromFunction(42, [&seen](int v) { seen = v; });
    EXPECT_EQ(cb.Key(), 42);
    cb(9);
    EXPECT_EQ(seen, 9);
    std::string big(100, 'x');
    auto heavy = engine::Callback<>::FromFunction([big, &seen] { seen = static_cast<int>(big.size()); });
    auto copy = heavy;
    copy();
    EXPECT_EQ(seen, 100);
    EXPECT_EQ(copy.Key(), heavy.Key());
}
