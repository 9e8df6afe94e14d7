/*
 * Tests WalkInSubSteps by itself, with no scene or physics. It cuts a move into sub-steps of
 * limited length and number and hands each to a validator, which alone decides whether the
 * position advances. WalkFromOrigin supplies that validator and returns what it saw as a Walk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/PusherSubSteps.h"

namespace {

using engine::Vector3;

// Holds the length of each sub-step offered, refused ones included, and the position reached.
struct Walk {
    std::vector<float> steps;
    Vector3 end;
};

/// Walks from the origin with a validator that accepts everything except the sub-step numbers in
/// `refused`, recording each sub-step's length.
Walk WalkFromOrigin(Vector3 move, float maxStep, int maxIteration, std::vector<int> refused = {}) {
    Walk walk;
    Vector3 position;
    const int taken = Games::WalkInSubSteps(position, move, maxStep, maxIteration, [&](Vector3& p, Vector3 step) {
        const int index = static_cast<int>(walk.steps.size());
        // The length is recorded before the refusal check, so the returned count is compared with
        // all validator calls, not just the accepted ones.
        walk.steps.push_back(step.magnitude());
        for (int r : refused)
            if (r == index) return;
        p += step;
    });
    EXPECT_EQ(taken, static_cast<int>(walk.steps.size()));
    walk.end = position;
    return walk;
}

TEST(PusherSubSteps, SubStepsAreBoundedInLengthAndNumber) {
    struct Case {
        const char* name;
        float length;
        float maxStep;
        int maxIteration;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {"two full steps", 2.0f, 1.0f, 32, {1.0f, 1.0f}},
        {"a shorter last step", 2.5f, 1.0f, 32, {1.0f, 1.0f, 0.5f}},
        {"shorter than one step", 0.3f, 1.0f, 32, {0.3f}},
        {"budget runs out", 5.0f, 1.0f, 3, {1.0f, 1.0f, 1.0f}},
        {"no budget", 2.0f, 1.0f, 0, {}},
        {"no movement", 0.0f, 1.0f, 32, {}},
        {"no step length", 2.0f, 0.0f, 32, {}},
        {"negative step length", 2.0f, -1.0f, 32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walk walk = WalkFromOrigin(Vector3(0.0f, 0.0f, c.length), c.maxStep, c.maxIteration);
        // A mismatch must stop the test here, as the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(walk.steps.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_NEAR(walk.steps[i], c.steps[i], 1e-5f);
    }
}

TEST(PusherSubSteps, ARefusedSubStepStaysAndTheWalkGoesOn) {
    // Refused numbers count from zero, so {1} is the second of three unit steps and the walk ends
    // at 3 − 1 = 2.
    const Walk walk = WalkFromOrigin(Vector3(3.0f, 0.0f, 0.0f), 1.0f, 32, {1});
    EXPECT_EQ(walk.steps.size(), 3u);
    EXPECT_NEAR(walk.end.x, 2.0f, 1e-5f);  // the refused middle unit is lost, the last one still taken
    EXPECT_EQ(walk.end.y, 0.0f);
}

}  // namespace
