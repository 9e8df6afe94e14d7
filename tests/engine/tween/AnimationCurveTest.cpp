/*
 * Checks how AnimationCurve evaluates its keys and how it stores them. Each key is written as
 * time, value, in tangent, out tangent. The evaluation tests compare against values worked out by
 * hand from the Hermite form. The storage tests look at the key list itself, because sorting,
 * replacing and reusing room have to hold for whatever order keys arrive in.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, HermiteSegmentUsesValuesAndTangentsScaledBySpan) {
    // Span 2: p(s) = h00*1 + h10*(out 2 * 2) + h01*3 + h11*(in -1 * 2); at s = 0.5:
    // 0.5*1 + 0.125*4 + 0.5*3 - 0.125*(-2) = 2.75.
    const AnimationCurve curve{{1.0f, 1.0f, 0.0f, 2.0f}, {3.0f, 3.0f, -1.0f, 0.0f}};
    EXPECT_NEAR(curve.Evaluate(2.0f), 2.75f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 3.0f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideItsKeysAndSortsThem) {
    // The later key is given first. Sorted by time, the value held below the range is 2 and the
    // one above it 5; unsorted, the two ends would swap.
    const AnimationCurve curve{{1.0f, 5.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 5.0f);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.0f);
}

TEST(AnimationCurve, LinearCurveIsTheIdentityAndEmptyCurveIsZero) {
    const AnimationCurve linear = AnimationCurve::Linear();
    for (float t : {0.1f, 0.37f, 0.8f}) EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f);
    // With no keys there is no end value to hold, so the result is 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStepAndSameTimeKeyReplaces) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve curve{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 4.0f, 0.0f, 0.0f}};
    // The infinite out tangent cannot go through the Hermite sum, so the segment holds the left
    // key's 1 right up to the next key.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1.0f);
    // Time 1 is taken already, so this overwrites the 4 with 9 and the count stays 2. At exactly 1
    // the step has been made.
    curve.AddKey({1.0f, 9.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 9.0f);
}

TEST(AnimationCurve, KeysStaySortedAndReplaceableInAnyInsertionOrder) {
    struct Case {
        const char* what;
        std::vector<float> times;  // insertion order; each key's value is its time × 10
    };
    const Case cases[] = {
        {"four in order", {0.0f, 1.0f, 2.0f, 3.0f}},
        {"five, the fifth first in time", {1.0f, 2.0f, 3.0f, 4.0f, 0.0f}},
        {"five, the fifth in the middle", {0.0f, 1.0f, 3.0f, 4.0f, 2.0f}},
        {"seven backwards", {6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        AnimationCurve curve;
        for (float t : c.times) curve.AddKey({t, t * 10.0f, 10.0f, 10.0f});
        ASSERT_EQ(curve.keys().size(), c.times.size()) << c.what;
        // Every case holds the times 0 to n-1 in some order, so after sorting the key at index i
        // must have time i.
        for (std::size_t i = 0; i < c.times.size(); ++i) EXPECT_FLOAT_EQ(curve.keys()[i].time, static_cast<float>(i)) << c.what;
        // Straight line of slope 10 through every key: Hermite segments with matching tangents stay on it.
        for (float t : {0.25f, 1.5f, 2.75f}) EXPECT_NEAR(curve.Evaluate(t), t * 10.0f, 1e-4f) << c.what << " at " << t;

        // Copied before the replacement below, so that a copy sharing keys with the original would
        // show the -1.
        const AnimationCurve copy = curve;
        curve.AddKey({c.times.front(), -1.0f, 0.0f, 0.0f});  // at an existing time: replaces, the count stays
        EXPECT_EQ(curve.keys().size(), c.times.size()) << c.what;
        EXPECT_FLOAT_EQ(curve.Evaluate(c.times.front()), -1.0f) << c.what;
        EXPECT_FLOAT_EQ(copy.Evaluate(c.times.front()), c.times.front() * 10.0f) << c.what << ": a copy has keys of its own";
    }
}

// Tween slots and debris flights copy designer curves into storage made ahead: the copy must land in
// that storage, and a longer curve must still copy whole.
TEST(AnimationCurve, ACurveWithRoomTakesACopyInItsOwnStorage) {
    AnimationCurve kept;
    kept.Reserve(AnimationCurve::kCommonKeys);
    // Taken after Reserve, which may move the keys. An unchanged address later shows that copying
    // did not allocate anew.
    const Keyframe* storage = kept.keys().data();
    const AnimationCurve designer{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    // Repeated because the second and third copies depend on Clear having kept the room.
    for (int use = 0; use < 3; ++use) {
        kept = designer;
        EXPECT_EQ(kept.keys().data(), storage) << "use " << use;
        EXPECT_FLOAT_EQ(kept.Evaluate(0.5f), 1.0f);
        kept.Clear();
        EXPECT_TRUE(kept.keys().empty());
        EXPECT_GE(kept.keys().capacity(), AnimationCurve::kCommonKeys) << "cleared, its room stays";
    }
    AnimationCurve longer;
    for (float t : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) longer.AddKey({t, t, 0.0f, 0.0f});
    // The address is not compared here, since a longer curve may need new storage; what counts is
    // that all six keys arrive, the last included.
    kept = longer;
    ASSERT_EQ(kept.keys().size(), 6u);
    EXPECT_FLOAT_EQ(kept.Evaluate(5.0f), 5.0f);
}

}  // namespace
}  // namespace engine
