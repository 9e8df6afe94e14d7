/*
 * Tests a component that shifts and turns its object by random amounts on waking, remembers where
 * it was placed, and can ease back there. Make sets the ranges before it wakes the object, because
 * the draw happens at that moment. Ranges with equal ends make the draw exact, so positions and
 * angles can be worked out by hand. The return trips are stepped frame by frame through the
 * simulation, and the last test loads the ranges from scene text.
 */
#include <gtest/gtest.h>

#include <string>

#include "brisk/helpers/ObjectRandom.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"

namespace {

using BriskKit::Range;
using BriskKit::Helpers::ObjectRandom;

/// Builds an object at `position` turned `yaw` degrees, whose ranges are set before it wakes.
class ObjectRandomTest : public ::testing::Test {
protected:
    ObjectRandom* Make(engine::Vector3 position, float yaw, Range posX, Range posZ, Range rotY) {
        engine::SceneObject* object = engine::SceneObject::Create("Decor");
        // On an active object AddComponent wakes the component at once, which would draw before
        // the ranges below are set. Keeping the object inactive puts the wake off until
        // SetActive(true).
        object->SetActive(false);
        object->transform().SetPositionAndRotation(position, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        ObjectRandom* random = object->AddComponent<ObjectRandom>();
        random->randomPosX = posX;
        random->randomPosZ = posZ;
        random->randomRotY = rotY;
        object->SetActive(true);
        return random;
    }

    static void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    engine::Simulation sim;
};

struct ScatterCase {
    float yaw;
    engine::Vector3 expectedPosition;
};

class ObjectRandomScatterTest : public ObjectRandomTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(ObjectRandomScatterTest, OffsetFollowsTheObjectsOwnAxesThenItTurnsAboutItsUpAxis) {
    const engine::Vector3 placed{10.0f, 1.0f, 5.0f};
    // Equal ends fix the offset at 2 along the object's right axis and 3 along its forward axis.
    // At yaw 90 that gives x = 10 + 3 = 13 and z = 5 - 2 = 3, with y left at 1.
    ObjectRandom* random = Make(placed, GetParam().yaw, Range(2, 2), Range(3, 3), Range(30, 30));
    ExpectNear(random->DefaultPosition(), placed);
    EXPECT_NEAR(engine::Quaternion::Angle(random->DefaultRotation(), engine::Quaternion::Euler(0, GetParam().yaw, 0)),
                0.0f, 1e-2f);
    ExpectNear(random->transform().position(), GetParam().expectedPosition);
    EXPECT_NEAR(engine::Quaternion::Angle(random->transform().rotation(),
                                          engine::Quaternion::Euler(0.0f, GetParam().yaw + 30.0f, 0.0f)),
                0.0f, 1e-2f);
}

// Turned 90 degrees, the object's right axis is world -Z and its forward axis world +X.
INSTANTIATE_TEST_SUITE_P(Yaws, ObjectRandomScatterTest,
                         ::testing::Values(ScatterCase{0.0f, {12.0f, 1.0f, 8.0f}},
                                           ScatterCase{90.0f, {13.0f, 1.0f, 3.0f}}));

TEST_F(ObjectRandomTest, DrawsStayInTheRangesAndReplayWithTheSharedSeed) {
    engine::Random::InitState(9);
    ObjectRandom* first = Make({}, 0.0f, Range(-1, 1), Range(-2, 0), Range(0, 0));
    // Both objects draw from one shared generator, so the seed has to be set again before the
    // second is made; otherwise it would continue the first one's sequence.
    engine::Random::InitState(9);
    ObjectRandom* again = Make({}, 0.0f, Range(-1, 1), Range(-2, 0), Range(0, 0));
    const engine::Vector3 p = first->transform().position();
    EXPECT_TRUE(Range(-1, 1).Contain(p.x)) << p.x;
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_TRUE(Range(-2, 0).Contain(p.z)) << p.z;
    EXPECT_EQ(again->transform().position(), p);
}

TEST_F(ObjectRandomTest, GoesBackToItsPlacedPositionWithAnInOutSineEase) {
    const engine::Vector3 placed{0.0f, 0.0f, 0.0f};
    ObjectRandom* random = Make(placed, 0.0f, Range(4, 4), Range(0, 0), Range(0, 0));
    random->GoToDefaultPosition(0.5f);
    // 0.1 s of 0.5 s is a progress of 0.2, where the ease gives (1 - cos(0.2 * pi)) / 2 = 0.0955,
    // so x has moved from 4 to about 3.62.
    sim.RunFrames(6);  // 0.1 s of 1/60 s frames
    EXPECT_NEAR(random->transform().position().x, 4.0f - 4.0f * 0.0955f, 0.02f) << "a slow start: in-out sine at 0.2";
    sim.RunFrames(9);
    EXPECT_NEAR(random->transform().position().x, 2.0f, 0.02f) << "half way at half time";
    sim.RunFrames(16);
    ExpectNear(random->transform().position(), placed);
}

TEST_F(ObjectRandomTest, TurnsBackToItsPlacedRotationTheShortWayRound) {
    ObjectRandom* random = Make({}, 350.0f, Range(0, 0), Range(0, 0), Range(30, 30));  // faces 20 degrees
    random->GoToDefaultRotation(0.5f);
    // Half of the 30 frames covers half of the 30 degrees from 20 back to 350, which is 5. The
    // long way round would be 330 degrees and pass through 185.
    sim.RunFrames(15);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(random->transform().eulerAngles().y, 5.0f), 0.0f, 0.05f)
        << "through 5 degrees, not through 185";
    sim.RunFrames(16);
    EXPECT_NEAR(engine::Quaternion::Angle(random->transform().rotation(), random->DefaultRotation()), 0.0f, 1e-2f);
}

TEST_F(ObjectRandomTest, RangesLoadFromContentAsMinMaxPairs) {
    const std::string scene = R"([{"id": "rock", "transform": {"position": [1, 0, 1]},
        "components": [{"type": "BriskKit::Helpers::ObjectRandom",
                        "randomPosX": [0.5, 0.5], "randomPosZ": [-1, -1], "randomRotY": [10, 10]}]}])";
    const auto problems = engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Decor"), scene, "Decor.scene.json");
    ASSERT_TRUE(problems.empty()) << problems.front();
    const auto* random = engine::SceneObject::Find("rock")->GetComponent<ObjectRandom>();
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->randomPosX.ToVector2(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(random->randomRotY.ToVector2(), (engine::Vector2{10.0f, 10.0f}));
    // The unrotated rock is placed at (1, 0, 1), so x = 1 + 0.5 and z = 1 - 1. This holds only if
    // the loader fills the ranges before the component wakes.
    ExpectNear(random->transform().position(), {1.5f, 0.0f, 0.0f});
}

}  // namespace
