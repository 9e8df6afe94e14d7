/*
 * Tests a component that, after a random pause, turns its object at constant speed and bobs it up
 * and down in an endless loop. The simulation steps in 1/60 s frames, so a one-second loop is 60
 * frames, and RunUntilMoving lets the loop checks count from the end of the random pause. The
 * other tests check the pause itself, a loop duration of zero, and destruction while the start is
 * still pending.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "brisk/helpers/ObjectRotation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace {

using BriskKit::Helpers::ObjectRotation;

class ObjectRotationTest : public ::testing::Test {
protected:
    ObjectRotation* Make(float facing = 0.0f, float loopDuration = 1.0f) {
        engine::SceneObject* object = engine::SceneObject::Create("Pickup");
        object->transform().SetLocalEulerAngles({0.0f, facing, 0.0f});
        ObjectRotation* rotation = object->AddComponent<ObjectRotation>();
        // The component already sits on an active object here, so this value takes effect only if
        // it is read no earlier than Start, on the first frame.
        rotation->loopDuration = loopDuration;
        return rotation;
    }

    /// Runs until the start-up pause of `rotation` is over.
    void RunUntilMoving(const ObjectRotation* rotation) {
        // ASSERT_TRUE returns from the enclosing function, so the helper has to be void. The limit
        // of 600 keeps a component that never moves from hanging the test.
        ASSERT_TRUE(sim.RunUntil([rotation] { return rotation->IsMoving(); }, 600));
    }

    engine::Simulation sim;
};

TEST_F(ObjectRotationTest, StartUpPausesDifferAndLastAtMostHalfALoop) {
    std::vector<ObjectRotation*> rotations;
    for (int i = 0; i < 12; ++i) rotations.push_back(Make());
    // -1 marks an object that has not moved yet; one left over after 40 frames shows up in the set
    // below.
    std::vector<int> startFrames(rotations.size(), -1);
    for (int frame = 1; frame <= 40; ++frame) {
        sim.RunFrames(1);
        for (std::size_t i = 0; i < rotations.size(); ++i)
            if (startFrames[i] < 0 && rotations[i]->IsMoving()) startFrames[i] = frame;
    }
    const std::set<int> distinct(startFrames.begin(), startFrames.end());
    EXPECT_EQ(distinct.count(-1), 0u) << "every object moves within half a loop";
    EXPECT_LE(*distinct.rbegin(), 32) << "half a loop is 30 frames, plus the frame of Start";
    EXPECT_GT(distinct.size(), 3u) << "objects fall out of step";
}

TEST_F(ObjectRotationTest, StartUpPauseRunsOnRealTimeWhateverTheTimeScale) {
    ObjectRotation* rotation = Make();
    engine::Time::SetTimeScale(0.001f);
    // RunSeconds counts scaled time, so 0.0006 / 0.001 = 0.6 s of real time pass, more than the
    // longest pause of 0.5 s.
    sim.RunSeconds(0.0006);  // 0.6 s of real time
    EXPECT_TRUE(rotation->IsMoving());
}

class ObjectRotationLoopTest : public ObjectRotationTest, public ::testing::WithParamInterface<float> {};

TEST_P(ObjectRotationLoopTest, TurnsOncePerLoopAndBobsUpAndBackOnItsLocalVerticalAxis) {
    const float facing = GetParam();
    ObjectRotation* rotation = Make(facing);
    RunUntilMoving(rotation);
    engine::Transform& t = rotation->transform();
    sim.RunFrames(15);  // a quarter loop
    EXPECT_NEAR(engine::Mathf::DeltaAngle(t.localEulerAngles().y, facing + 90.0f), 0.0f, 0.1f) << "linear turn";
    EXPECT_NEAR(t.localPosition().y, 0.25f, 1e-3f) << "in-out sine is half way at half its time";
    sim.RunFrames(15);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(t.localEulerAngles().y, facing + 180.0f), 0.0f, 0.1f);
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-3f) << "at the top after half a loop";
    sim.RunFrames(30);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(t.localEulerAngles().y, facing), 0.0f, 0.1f) << "a full turn";
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-3f) << "back at its starting height";
    sim.RunFrames(15);
    // 75 frames make 1.25 turns, or 450 degrees, which DeltaAngle treats as 90.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(t.localEulerAngles().y, facing + 90.0f), 0.0f, 0.1f) << "and on, seamlessly";
}

INSTANTIATE_TEST_SUITE_P(Facings, ObjectRotationLoopTest, ::testing::Values(0.0f, 45.0f));

TEST_F(ObjectRotationTest, ANonPositiveLoopDurationIsReportedAndTheObjectStaysStill) {
    engine::LogCapture log;
    ObjectRotation* rotation = Make(0.0f, 0.0f);
    sim.RunFrames(60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "loopDuration must be positive"), 1u);
    EXPECT_FALSE(rotation->IsMoving());
    EXPECT_EQ(engine::Tweens::ActiveTweenCount(), 0);
}

TEST_F(ObjectRotationTest, DestroyedDuringItsPauseItStartsNothing) {
    ObjectRotation* rotation = Make(0.0f, 10.0f);
    // The first frame runs Start, so a pause of up to 5 s is pending when the object is destroyed.
    // The 6 s run below outlasts it, so a start that was not cancelled would show up as active
    // tweens.
    sim.RunFrames(1);
    engine::Object::Destroy(&rotation->sceneObject());
    sim.RunFrames(1);
    EXPECT_EQ(engine::Tweens::ActiveTweenCount(), 0) << "the pending start was cancelled";
    sim.RunSeconds(6.0);
    EXPECT_EQ(engine::Tweens::ActiveTweenCount(), 0);
}

}  // namespace
