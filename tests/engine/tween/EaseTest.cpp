/*
 * Checks the easing functions in two ways. A table of samples pins single values to their closed
 * forms, while the family list drives general rules: the end values, the mirroring of in and out,
 * and the symmetry of in-out. The rules reach inputs that the table leaves out, and the table
 * catches a wrong curve that would still obey the rules. A last test covers input outside 0 .. 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// The three variants of one curve, kept together because the symmetry test compares them with each
// other. The name is used in failure messages.
struct EaseFamily {
    const char* name;
    Ease in;
    Ease out;
    Ease inOut;
};

// The rule tests loop over this list, so an ease left out of it is not covered by them.
const std::vector<EaseFamily> kFamilies = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Published closed forms evaluated by hand at sample points.
struct EaseSample {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseValues, MatchThePublishedClosedForms) {
    const double pi = 3.14159265358979323846;
    // Several entries follow from one another. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and
    // InOutCirc at 0.3 is half of that. InBounce at 0.5 is 1 - 0.765625, from OutBounce. The
    // in-out Back entry is not half of InBack at 0.5: -0.0997 against -0.0438.
    const std::vector<EaseSample> samples = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, static_cast<float>(1.0 - std::cos(pi / 4.0))},
        {Ease::OutSine, 0.25f, static_cast<float>(std::sin(pi / 8.0))},
        {Ease::InOutSine, 0.25f, static_cast<float>((1.0 - std::cos(pi / 4.0)) / 2.0)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutExpo, 0.25f, 1.0f / 64.0f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.3f, 0.1f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.075f, static_cast<float>(std::pow(2.0, -0.75) * std::sin(0.0) + 1.0)},
        {Ease::OutElastic, 0.1f, static_cast<float>(0.5 * std::sin(0.25 * 2.0 * pi / 3.0) + 1.0)},
        {Ease::InElastic, 0.9f, static_cast<float>(-0.5 * std::sin(-1.75 * 2.0 * pi / 3.0))},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseSample& s : samples) {
        EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5f) << "ease " << static_cast<int>(s.ease) << " at " << s.t;
    }
}

TEST(EaseValues, EveryCurveStartsAtZeroAndEndsAtOne) {
    std::vector<Ease> all = {Ease::Linear};
    // Linear has no variants and so belongs to no family; it is put in the list by hand above.
    for (const EaseFamily& f : kFamilies) all.insert(all.end(), {f.in, f.out, f.inOut});
    for (Ease ease : all) {
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
}

TEST(EaseValues, OutMirrorsInAndInOutIsPointSymmetric) {
    for (const EaseFamily& f : kFamilies) {
        // Ten values from 0.05 to 0.95. The ends are left to the test above.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For Quad at t = 0.25: out gives 0.4375, and 1 - in(0.75) = 1 - 0.5625 gives the
            // same.
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << f.name << " at " << t;
            // Symmetry about (0.5, 0.5): for Quad, 0.125 at 0.25 and 0.875 at 0.75 add up to 1.
            EXPECT_NEAR(Evaluate(f.inOut, t) + Evaluate(f.inOut, 1.0f - t), 1.0f, 1e-5f) << f.name << " at " << t;
        }
    }
}

// The input is clamped, not the result: both curves leave 0 .. 1 inside the unit range, so
// clamping their output would flatten the overshoot.
TEST(EaseValues, InputOutsideTheUnitRangeIsClamped) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InElastic, 2.0f), 1.0f);
}

}  // namespace
}  // namespace engine
