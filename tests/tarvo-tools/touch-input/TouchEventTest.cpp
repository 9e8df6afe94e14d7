/*
 * Exercises the callback list of TouchEvent and the angle helper of PinchDetector, with no scene
 * or simulation running. The event tests revolve around the token that Add returns and Remove
 * takes; the angle test runs a table of point pairs through one parameterised body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tarvo-tools/touch-input/PinchDetector.h"
#include "tarvo-tools/touch-input/TouchEvent.h"

namespace TouchInputTests {

using TarvoTools::TouchInput::PinchDetector;
using TarvoTools::TouchInput::TouchEvent;

TEST(TouchEventTest, CallbacksRunInSubscriptionOrderAndRemovalDuringRaiseIsSafe) {
    TouchEvent<int> event;
    std::vector<int> calls;
    TouchEvent<int>::Token second = 0;
    // Captures `second` by reference, so the callback sees the token assigned on the next line and
    // not the initial 0. After the raise two callbacks remain: this one and the one it added.
    event.Add([&](int v) { calls.push_back(v); event.Remove(second); event.Add([&](int) { calls.push_back(99); }); });
    second = event.Add([&](int v) { calls.push_back(v * 10); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1})) << "removed in the raise: not called; added: not yet";
    EXPECT_EQ(event.Count(), 2u);
    event.Remove(12345);
    EXPECT_EQ(event.Count(), 2u);
}

TEST(TouchEventTest, TokenOfOneEventNeverRemovesAnothersCallback) {
    TouchEvent<float> first;
    TouchEvent<float> second;
    const auto token = first.Add([](float) {});
    second.Add([](float) {});
    // Tokens must differ between events: if both counted from the same start, this call would
    // remove the wrong callback.
    second.Remove(token);
    EXPECT_EQ(second.Count(), 1u);
}

struct AngleCase {
    engine::Vector2 from;
    engine::Vector2 to;
    float degrees;
};

class PinchAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PinchAngleTest, AngleRunsCounterClockwiseFromZeroTo360) {
    EXPECT_NEAR(PinchDetector::Angle(GetParam().from, GetParam().to), GetParam().degrees, 1e-3f);
}

// From {0, 0} to {1, -1} the direction is -45 degrees, which is reported as 315; two equal points
// give 0.
INSTANTIATE_TEST_SUITE_P(Angles, PinchAngleTest,
                         ::testing::Values(AngleCase{{0, 0}, {5, 0}, 0.0f}, AngleCase{{1, 1}, {1, 4}, 90.0f},
                                           AngleCase{{0, 0}, {-2, 0}, 180.0f}, AngleCase{{0, 0}, {0, -3}, 270.0f},
                                           AngleCase{{0, 0}, {1, -1}, 315.0f}, AngleCase{{7, 7}, {7, 7}, 0.0f}));

}  // namespace TouchInputTests
