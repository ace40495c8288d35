// The values of variables: loading and storing, the text form and the conversions of GetValue.
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/PlayState.h"
#include "engine/core/Scene.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/EntityVariable.h"
#include "src/shared_state/FloatVariable.h"
#include "src/shared_state/StringVariable.h"
#include "TestAssetTypes.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using shared_state_test::Group;
using shared_state_test::Harp;
// Checks how variables hold, load, store, print and convert their values. Most tests build a
// variable locally, give it a value through SetValue or its public fields, and compare what it
// then reports. Conversion results of many types are first turned into text by Outcome, errors
// included, so one table row can expect either a value or a failure. The tables build a fresh
// variable for each run, while the reference tests share a fixture. The playing flag of PlayState
// is global, so the test that changes it has to switch it off again.
struct ConcertHarp : Harp {
    using Harp::Harp;
};

// Writing runtimeValue directly leaves SetValue out of it, so a call counted by the listener could
// only come from OnAfterLoad. The two fields start out different ("" and "HARP"); with equal ones
// the comparison would pass even if loading reset nothing.
TEST(VariableValue, LoadingStartsTheRunTimeValueFromTheInitialValueAndCallsNothing) {
    StringVariable answer("Answer");
    int calls = 0;
    answer.Register(engine::Callback<std::string>::FromFunction(1, [&](const std::string&) { ++calls; }), 1);
    answer.initialValue = "";
    answer.runtimeValue = "HARP"; // stored by an earlier run of a tool
    answer.OnAfterLoad();
    EXPECT_EQ(answer.Value(), answer.InitialValue());
    EXPECT_EQ(calls, 0);
}

// The same call is made twice and only the playing flag differs: the first keeps true, the second
// brings back the initial false. The expectations are of the EXPECT kind, which carry on after a
// failure, so SetPlaying(false) is still reached and later tests don't run in play mode.
TEST(VariableValue, StoringResetsTheRunTimeValueOnlyOutsideTheGame) {
    BoolVariable flag("Flag");
    flag.initialValue = false;
    flag.runtimeValue = true;
    engine::PlayState::SetPlaying(true);
    flag.OnBeforeStore();
    EXPECT_TRUE(flag.Value());
    engine::PlayState::SetPlaying(false);
    flag.OnBeforeStore();
    EXPECT_FALSE(flag.Value());
}

TEST(VariableValue, AVariableStandsWhereItsValueIsExpected) {
    FloatVariable volume("Volume");
    volume.SetValue(0.5f);
    const float& v = volume;
    EXPECT_EQ(v, 0.5f);
    // Comparing addresses shows that the conversion gives a reference to the stored value. If it
    // returned a copy, v would bind to a temporary holding 0.5 and the check above would still
    // pass.
    EXPECT_EQ(&v, &volume.Value());
}

// An empty variable gives an empty handle instead of an error, so InvalidCastError means that an
// object is present but of another kind, here a Group viewed as a Harp.
TEST(VariableValue, AssetValuesAreViewedAsTheirKindOrFailAsACast) {
    AssetVariable selected("SelectedInstrument");
    EXPECT_FALSE(selected.ValueAs<Harp>());
    Harp harp("Harp");
    Group group("Strings");
    selected.SetValue(&harp);
    EXPECT_EQ(selected.ValueAs<Harp>().Get(), &harp);
    selected.SetValue(&group);
    EXPECT_THROW(selected.ValueAs<Harp>(), engine::InvalidCastError);
}

// The unique_ptr stays the owner; the variable only refers to the object. After reset() the
// variable has not been touched, yet its value tests false, and asking for its text raises the
// same error as for a variable that was never set.
TEST(VariableValue, AReferenceReadsEmptyOnceItsObjectIsGone) {
    AssetVariable selected("SelectedInstrument");
    auto harp = std::make_unique<Harp>("Harp");
    selected.SetValue(harp.get());
    EXPECT_TRUE(selected.Value());
    harp.reset();
    EXPECT_FALSE(selected.Value());
    EXPECT_THROW(selected.ToString(), engine::NullReferenceError);
}

// ---- text form -------------------------------------------------------------------------------

struct FloatText {
    float value;
    const char* text;
};
class FloatToString : public ::testing::TestWithParam<FloatText> {};

// Comparing text instead of floats matters for two rows: -0 equals 0 as a number, and NaN doesn't
// equal itself.
TEST_P(FloatToString, UsesTheShortestFormThatReadsBack) {
    FloatVariable v("V");
    v.SetValue(GetParam().value);
    EXPECT_EQ(v.ToString(), GetParam().text);
}

// Digits are kept only as far as the float needs them: one third takes eight (0.33333334), while
// the smallest positive float needs one (1E-45). The form depends on digits as well as size:
// 12345678 and 16777216 need all eight digits and stay plain, but the smaller 1e7 has one
// significant digit and becomes 1E+07. On the small side 0.0001 is still plain and 0.00001 is
// 1E-05. Exponents carry a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatToString,
    ::testing::Values(FloatText{0.0f, "0"}, FloatText{-0.0f, "-0"}, FloatText{0.75f, "0.75"},
                      FloatText{1.0f, "1"}, FloatText{-1.5f, "-1.5"}, FloatText{0.1f, "0.1"},
                      FloatText{1.0f / 3.0f, "0.33333334"}, FloatText{100.0f, "100"},
                      FloatText{1234567.0f, "1234567"}, FloatText{1e7f, "1E+07"},
                      FloatText{12345678.0f, "12345678"}, FloatText{16777216.0f, "16777216"},
                      FloatText{1e8f, "1E+08"}, FloatText{1.5e10f, "1.5E+10"}, FloatText{0.0001f, "0.0001"},
                      FloatText{0.00012f, "0.00012"}, FloatText{0.00001f, "1E-05"},
                      FloatText{-2.5e-7f, "-2.5E-07"}, FloatText{3.4028235e38f, "3.4028235E+38"},
                      FloatText{1.17549435e-38f, "1.1754944E-38"}, FloatText{1e-45f, "1E-45"},
                      FloatText{std::numeric_limits<float>::infinity(), "Infinity"},
                      FloatText{-std::numeric_limits<float>::infinity(), "-Infinity"},
                      FloatText{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

TEST(VariableText, BoolsTextsAndReferencesGiveTheirOwnText) {
    BoolVariable flag("Flag");
    EXPECT_EQ(flag.ToString(), "False");
    flag.SetValue(true);
    EXPECT_EQ(flag.ToString(), "True");
    StringVariable text("Text");
    text.SetValue("Grand piano");
    EXPECT_EQ(text.ToString(), "Grand piano");
    AssetVariable asset("Asset");
    EXPECT_THROW(asset.ToString(), engine::NullReferenceError);
    Harp harp("Harp");
    asset.SetValue(&harp);
    EXPECT_EQ(asset.ToString(), harp.ToString());
}

// ---- GetValue --------------------------------------------------------------------------------

// What a conversion gave, as text, or the kind of error it raised.
template <class F> std::string Outcome(F&& convert) {
    // The conversion runs inside the try block, and just once, since decltype doesn't evaluate its
    // operand. An error of a kind not caught below leaves the function, and the test framework
    // reports the test as failed.
    try {
        using R = decltype(convert());
        R r = convert();
        // The branches are chosen at compile time by the result type, so the handle code at the
        // end isn't instantiated for a number. The order counts: bool is an integral type too, and
        // without its own earlier branch true would print as 1.
        if constexpr (std::is_same_v<R, std::any>) {
            if (!r.has_value())
                return "any()";
            // The pointer form of any_cast gives null on a mismatch instead of throwing, so the
            // types can be tried in turn. It matches the exact type only: a double inside would
            // end as any(?).
            if (auto* b = std::any_cast<bool>(&r))
                return std::string("any(bool ") + (*b ? "True" : "False") + ")";
            if (auto* f = std::any_cast<float>(&r))
                return "any(float " + ValueConversion::FormatFloat(*f) + ")";
            if (auto* s = std::any_cast<std::string>(&r))
                return "any(string " + *s + ")";
            return "any(?)";
        } else if constexpr (std::is_same_v<R, bool>) {
            return r ? "True" : "False";
        } else if constexpr (std::is_same_v<R, float>) {
            return ValueConversion::FormatFloat(r);
        } else if constexpr (std::is_same_v<R, double>) {
            char buffer[64];
            // Seventeen significant digits tell any two doubles apart. This lets the tables see
            // that 0.1f widened to double is 0.10000000149011612, while the text 0.1 read as a
            // double gives 0.10000000000000001.
            std::snprintf(buffer, sizeof buffer, "%.17g", r);
            return buffer;
        } else if constexpr (std::is_same_v<R, std::string>) {
            // The quotes keep an empty text visible and set a text result such as "False" apart
            // from the bool False.
            return "\"" + r + "\"";
        } else if constexpr (std::is_integral_v<R>) {
            // A uint8_t is promoted to int here, so 255 prints as digits and not as a character.
            return std::to_string(r);
        } else {
            // What remains must be a handle: something that tests false when empty and leads to an
            // object with GetName().
            return r ? "handle(" + r->GetName() + ")" : "handle()";
        }
    } catch (const engine::FormatError&) {
        return "FormatError";
    } catch (const engine::InvalidCastError&) {
        return "InvalidCastError";
    } catch (const engine::OutOfRangeError&) {
        return "OutOfRangeError";
    }
}

struct Conversion {
    const char* what;
    // Deferred, so the conversion happens inside the running test and not while the table is being
    // built.
    std::function<std::string()> run;
    const char* expected;
};

template <class V, class Value> std::shared_ptr<V> Holding(Value value) {
    auto v = std::make_shared<V>("V");
    v->SetValue(value);
    return v;
}

// Convert<int, FloatVariable>(2.5f) gives a function that makes a variable holding 2.5, calls
// GetValue<int>() on it and returns "2". The inner lambda returns by value, so the result outlives
// the temporary variable. For text rows the captured value is a const char* to a string literal,
// which stays valid for the whole program.
template <class To, class V, class Value> std::function<std::string()> Convert(Value value) {
    return [value] { return Outcome([&] { return Holding<V>(value)->template GetValue<To>(); }); };
}

class GetValue : public ::testing::TestWithParam<Conversion> {};

// One body serves the bool, float and text tables; the expected text is compared by content, since
// run() returns a std::string.
TEST_P(GetValue, ConvertsAsTheStandardConversionDoes) {
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The object row shows that the std::any holds a real bool, not its number or text.
INSTANTIATE_TEST_SUITE_P(
    FromBool, GetValue,
    ::testing::Values(Conversion{"true as bool", Convert<bool, BoolVariable>(true), "True"},
                      Conversion{"true as float", Convert<float, BoolVariable>(true), "1"},
                      Conversion{"false as double", Convert<double, BoolVariable>(false), "0"},
                      Conversion{"true as int", Convert<int, BoolVariable>(true), "1"},
                      Conversion{"true as uint8", Convert<uint8_t, BoolVariable>(true), "1"},
                      Conversion{"false as text", Convert<std::string, BoolVariable>(false), "\"False\""},
                      Conversion{"true as object", Convert<std::any, BoolVariable>(true), "any(bool True)"},
                      Conversion{"true as a reference", Convert<engine::Handle<Harp>, BoolVariable>(true),
                                 "InvalidCastError"}));

// Rounding goes to the nearest integer, ties to the even one, and the range is checked on the
// rounded result: -0.5 becomes 0 and fits uint32, -0.6 becomes -1 and doesn't. The literal
// 9.2233720e18f is exactly 2^63 as a float, one more than int64 can hold; a bound converted to
// float would round to that same number and let it through. NaN counts as true for bool, being
// unequal to zero, but has no integer value.
INSTANTIATE_TEST_SUITE_P(
    FromFloat, GetValue,
    ::testing::Values(
        Conversion{"0 as bool", Convert<bool, FloatVariable>(0.0f), "False"},
        Conversion{"0.1 as bool", Convert<bool, FloatVariable>(0.1f), "True"},
        Conversion{"NaN as bool", Convert<bool, FloatVariable>(kNaN), "True"},
        Conversion{"0.1 as double is exact", Convert<double, FloatVariable>(0.1f), "0.10000000149011612"},
        Conversion{"2.5 rounds to even", Convert<int, FloatVariable>(2.5f), "2"},
        Conversion{"3.5 rounds to even", Convert<int, FloatVariable>(3.5f), "4"},
        Conversion{"-2.5 rounds to even", Convert<int, FloatVariable>(-2.5f), "-2"},
        Conversion{"2.6 rounds up", Convert<int16_t, FloatVariable>(2.6f), "3"},
        Conversion{"-0.5 as uint32", Convert<uint32_t, FloatVariable>(-0.5f), "0"},
        Conversion{"-0.6 as uint32", Convert<uint32_t, FloatVariable>(-0.6f), "OutOfRangeError"},
        Conversion{"255 as uint8", Convert<uint8_t, FloatVariable>(255.0f), "255"},
        Conversion{"256 as uint8", Convert<uint8_t, FloatVariable>(256.0f), "OutOfRangeError"},
        Conversion{"3e9 as int32", Convert<int32_t, FloatVariable>(3e9f), "OutOfRangeError"},
        Conversion{"3e9 as int64", Convert<int64_t, FloatVariable>(3e9f), "3000000000"},
        Conversion{"-2^31 as int32", Convert<int32_t, FloatVariable>(-2147483648.0f), "-2147483648"},
        Conversion{"2^63 as int64", Convert<int64_t, FloatVariable>(9.2233720e18f), "OutOfRangeError"},
        Conversion{"NaN as int", Convert<int, FloatVariable>(kNaN), "OutOfRangeError"},
        Conversion{"0.75 as text", Convert<std::string, FloatVariable>(0.75f), "\"0.75\""},
        Conversion{"0.75 as object", Convert<std::any, FloatVariable>(0.75f), "any(float 0.75)"},
        Conversion{"1 as a reference", Convert<engine::Handle<Harp>, FloatVariable>(1.0f),
                   "InvalidCastError"}));

// Malformed text raises FormatError; a well-formed integer that doesn't fit raises
// OutOfRangeError, as for 2147483648 against the int32 maximum of 2147483647. Hence "-1" as uint32
// is out of range, while "-0" is simply 0. Floating point differs: "1e50" is too large for a float
// and gives Infinity without an error. Outer spaces are ignored, and a comma may stand among the
// digits but not lead them. For bool, only the words true and false count, in either case shown,
// so "1" is refused.
INSTANTIATE_TEST_SUITE_P(
    FromText, GetValue,
    ::testing::Values(
        Conversion{"\" 42 \" as int", Convert<int, StringVariable>(" 42 "), "42"},
        Conversion{"\"-7\" as int16", Convert<int16_t, StringVariable>("-7"), "-7"},
        Conversion{"\"+7\" as int", Convert<int, StringVariable>("+7"), "7"},
        Conversion{"\"4.2\" as int", Convert<int, StringVariable>("4.2"), "FormatError"},
        Conversion{"\"\" as int", Convert<int, StringVariable>(""), "FormatError"},
        Conversion{"\"-\" as int", Convert<int, StringVariable>("-"), "FormatError"},
        Conversion{"\"1 2\" as int", Convert<int, StringVariable>("1 2"), "FormatError"},
        Conversion{"\"99999999999\" as int32", Convert<int32_t, StringVariable>("99999999999"),
                   "OutOfRangeError"},
        Conversion{"\"-2147483648\" as int32", Convert<int32_t, StringVariable>("-2147483648"),
                   "-2147483648"},
        Conversion{"\"2147483648\" as int32", Convert<int32_t, StringVariable>("2147483648"),
                   "OutOfRangeError"},
        Conversion{"\"-9223372036854775808\" as int64",
                   Convert<int64_t, StringVariable>("-9223372036854775808"), "-9223372036854775808"},
        Conversion{"\"18446744073709551615\" as uint64",
                   Convert<uint64_t, StringVariable>("18446744073709551615"), "18446744073709551615"},
        Conversion{"\"18446744073709551616\" as uint64",
                   Convert<uint64_t, StringVariable>("18446744073709551616"), "OutOfRangeError"},
        Conversion{"\"-0\" as uint32", Convert<uint32_t, StringVariable>("-0"), "0"},
        Conversion{"\"-1\" as uint32", Convert<uint32_t, StringVariable>("-1"), "OutOfRangeError"},
        Conversion{"\"1,234.5\" as float", Convert<float, StringVariable>("1,234.5"), "1234.5"},
        Conversion{"\",5\" as float", Convert<float, StringVariable>(",5"), "FormatError"},
        Conversion{"\" -1e3 \" as float", Convert<float, StringVariable>(" -1e3 "), "-1000"},
        Conversion{"\".5\" as float", Convert<float, StringVariable>(".5"), "0.5"},
        Conversion{"\"5.\" as double", Convert<double, StringVariable>("5."), "5"},
        Conversion{"\"1e\" as float", Convert<float, StringVariable>("1e"), "FormatError"},
        Conversion{"\"abc\" as float", Convert<float, StringVariable>("abc"), "FormatError"},
        Conversion{"\"0x10\" as float", Convert<float, StringVariable>("0x10"), "FormatError"},
        Conversion{"\"-infinity\" as float", Convert<float, StringVariable>("-infinity"), "-Infinity"},
        Conversion{"\"NaN\" as float", Convert<float, StringVariable>("NaN"), "NaN"},
        Conversion{"\"1e50\" as float", Convert<float, StringVariable>("1e50"), "Infinity"},
        Conversion{"\"0.1\" as double", Convert<double, StringVariable>("0.1"), "0.10000000000000001"},
        Conversion{"\" true \" as bool", Convert<bool, StringVariable>(" true "), "True"},
        Conversion{"\"FALSE\" as bool", Convert<bool, StringVariable>("FALSE"), "False"},
        Conversion{"\"yes\" as bool", Convert<bool, StringVariable>("yes"), "FormatError"},
        Conversion{"\"1\" as bool", Convert<bool, StringVariable>("1"), "FormatError"},
        Conversion{"text as text", Convert<std::string, StringVariable>("Oboe"), "\"Oboe\""},
        Conversion{"text as object", Convert<std::any, StringVariable>("Oboe"), "any(string Oboe)"}));

class GetValueOfReference : public ::testing::Test {
protected:
    // Declared before the variables, so it is destroyed after them and full never refers to a dead
    // object.
    ConcertHarp harp{"Concert harp"};
    AssetVariable full{"Full"}, empty{"Empty"};
    // Runs before each test on a new fixture; empty is deliberately left without a value.
    void SetUp() override { full.SetValue(&harp); }
};

// The object is a ConcertHarp, and even handles to its base Harp or to DataAsset are refused: the
// match is on the object's own type, not on what it could be viewed as. A filled reference has no
// std::any or text form here either.
TEST_F(GetValueOfReference, GivesTheValueOnlyAsItsOwnExactType) {
    EXPECT_EQ(Outcome([&] { return full.GetValue<engine::Handle<ConcertHarp>>(); }), "handle(Concert harp)");
    EXPECT_EQ(Outcome([&] { return full.GetValue<engine::Handle<Harp>>(); }), "InvalidCastError");
    EXPECT_EQ(Outcome([&] { return full.GetValue<engine::Handle<engine::DataAsset>>(); }),
              "InvalidCastError");
    EXPECT_EQ(Outcome([&] { return full.GetValue<engine::Handle<Group>>(); }), "InvalidCastError");
    EXPECT_EQ(Outcome([&] { return full.GetValue<std::any>(); }), "InvalidCastError");
    EXPECT_EQ(Outcome([&] { return full.GetValue<std::string>(); }), "InvalidCastError");
    EXPECT_EQ(Outcome([&] { return full.GetValue<bool>(); }), "InvalidCastError");
    EXPECT_EQ(Outcome([&] { return full.GetValue<int>(); }), "InvalidCastError");
}

// With no object there is no type to compare, so even a handle to the unrelated Group comes back
// empty. The std::any and text requests that fail for a filled reference succeed here, while bool
// and float have no empty value and still raise.
TEST_F(GetValueOfReference, AnEmptyReferenceGivesAnEmptyResultWhereOneExists) {
    EXPECT_EQ(Outcome([&] { return empty.GetValue<engine::Handle<Group>>(); }), "handle()");
    EXPECT_EQ(Outcome([&] { return empty.GetValue<std::any>(); }), "any()");
    EXPECT_EQ(Outcome([&] { return empty.GetValue<std::string>(); }), "\"\"");
    EXPECT_EQ(Outcome([&] { return empty.GetValue<bool>(); }), "InvalidCastError");
    EXPECT_EQ(Outcome([&] { return empty.GetValue<float>(); }), "InvalidCastError");
}

// The entity belongs to the scene, so it is removed through Destroy(), and the handle has to read
// empty straight afterwards, with no frame run in between. The comparison with drum->ToString()
// must come before that, while the pointer is still valid.
TEST(GetValueOfEntity, ASceneObjectConvertsToItselfAndReadsEmptyOnceDestroyed) {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Test");
    engine::Entity* drum = scene->CreateEntity("Drum");
    EntityVariable placed("Placed");
    placed.SetValue(drum);
    EXPECT_EQ(placed.GetValue<engine::Handle<engine::Entity>>().Get(), drum);
    EXPECT_EQ(placed.ToString(), drum->ToString());
    EXPECT_THROW(placed.GetValue<bool>(), engine::InvalidCastError);
    scene->Destroy(drum);
    EXPECT_FALSE(placed.GetValue<engine::Handle<engine::Entity>>());
    EXPECT_THROW(placed.ToString(), engine::NullReferenceError);
}

} // namespace
