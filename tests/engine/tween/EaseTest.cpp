/*
 * Compares the easing curves with known values, checks how every curve behaves at its ends, and
 * checks that names and curves convert both ways. The table drives the value test with one row for
 * each curve, time and overshoot. The other two tests walk the enum from 0 up to Ease::Count, so a
 * curve added before Count is covered without a new row.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    // Changes the result only for the Back curves in this table. For OutBack the value is 1 +
    // (t-1)^2 * ((s+1)(t-1) + s): with s = 5 and t = 0.25 that is 1 + 0.5625 * 0.5 = 1.28125.
    float overshoot;
    float t;
    float expected; // from Penner's original (t, b, c, d) forms with b = 0, c = 1, d = 1
};

// The curves the game uses, and a few of their neighbours.
const EaseCase kCases[] = {
    {Ease::Linear, engine::kDefaultOvershoot, 0.3f, 0.3f},
    {Ease::InSine, engine::kDefaultOvershoot, 0.25f, 0.0761205f},
    {Ease::InSine, engine::kDefaultOvershoot, 0.5f, 0.2928932f},
    {Ease::InSine, engine::kDefaultOvershoot, 0.75f, 0.6173166f},
    {Ease::OutSine, engine::kDefaultOvershoot, 0.25f, 0.3826834f},
    {Ease::OutSine, engine::kDefaultOvershoot, 0.5f, 0.7071068f},
    {Ease::OutSine, engine::kDefaultOvershoot, 0.75f, 0.9238795f},
    {Ease::InOutSine, engine::kDefaultOvershoot, 0.25f, 0.1464466f},
    {Ease::InQuad, engine::kDefaultOvershoot, 0.75f, 0.5625f},
    {Ease::OutQuad, engine::kDefaultOvershoot, 0.25f, 0.4375f},
    {Ease::OutQuad, engine::kDefaultOvershoot, 0.5f, 0.75f},
    {Ease::InOutQuad, engine::kDefaultOvershoot, 0.25f, 0.125f},
    {Ease::InOutQuad, engine::kDefaultOvershoot, 0.75f, 0.875f},
    {Ease::OutCubic, engine::kDefaultOvershoot, 0.25f, 0.578125f},
    {Ease::OutBack, engine::kDefaultOvershoot, 0.25f, 0.8174097f},
    {Ease::OutBack, engine::kDefaultOvershoot, 0.5f, 1.0876975f},
    {Ease::OutBack, engine::kDefaultOvershoot, 0.75f, 1.0641366f},
    {Ease::OutBack, 1.0f, 0.5f, 1.0f},
    {Ease::OutBack, 1.0f, 0.75f, 1.03125f},
    {Ease::OutBack, 2.0f, 0.5f, 1.125f},
    {Ease::OutBack, 5.0f, 0.25f, 1.28125f},
    {Ease::OutBack, 5.0f, 0.5f, 1.5f},
    {Ease::InBack, engine::kDefaultOvershoot, 0.5f, -0.0876975f},
    {Ease::OutBounce, engine::kDefaultOvershoot, 0.25f, 0.4726562f},
    {Ease::OutBounce, engine::kDefaultOvershoot, 0.75f, 0.9726562f},
    {Ease::OutExpo, engine::kDefaultOvershoot, 0.5f, 0.96875f},
    {Ease::OutElastic, engine::kDefaultOvershoot, 0.25f, 0.9116117f},
    {Ease::OutCirc, engine::kDefaultOvershoot, 0.5f, 0.8660254f},
};

// The table gives about seven decimals and the curves are computed in float, so the comparison
// allows 2e-6 and does not ask for equality.
TEST(Ease, CurvesMatchTheStandardFormulas) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t, c.overshoot), c.expected, 2e-6f)
            << engine::EaseName(c.ease) << " at " << c.t << " with overshoot " << c.overshoot;
}

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJumpAtEitherEnd) {
    // Relies on the enum values running from 0 without gaps, with Count last.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(engine::EaseName(e)));
        // Equality is exact on purpose. The plain exponential formula gives 2^-10, about 0.00098,
        // at t = 0, so an end value must not be left to the formula alone.
        EXPECT_EQ(engine::EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(engine::EaseValue(e, -0.5f), 0.0f); // clamped
        EXPECT_EQ(engine::EaseValue(e, 1.5f), 1.0f);
        // A circular curve at t = 1e-6 has already moved by sqrt(2e-6), about 0.0014, so a bound
        // below that would reject a correct curve. A real jump is larger than 0.002 and still
        // fails.
        EXPECT_NEAR(engine::EaseValue(e, 1e-6f), 0.0f, 2e-3f); // the circular curves are steepest there
        EXPECT_NEAR(engine::EaseValue(e, 1.0f - 1e-6f), 1.0f, 2e-3f);
    }
}

TEST(Ease, NamesFromEditorDataFindTheirCurve) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const auto e = static_cast<Ease>(i);
        // An empty name would make the round trip below meaningless, so the test stops here.
        ASSERT_FALSE(engine::EaseName(e).empty());
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
    }
    EXPECT_EQ(engine::EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(engine::EaseFromName("InOutBounce"), Ease::InOutBounce);
    // Names must match exactly: case and spaces count. Count is a member of the enum but only
    // marks its end, so it must not be found as a curve.
    for (const char* bad : {"", "outback", "OutBack ", "Out Back", "Count", "Unset"})
        EXPECT_FALSE(engine::EaseFromName(bad).has_value()) << '"' << bad << '"';
}

} // namespace
