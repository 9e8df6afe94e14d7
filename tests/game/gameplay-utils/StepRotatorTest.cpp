/*
 * Checks a rotator that turns its object about local z in separate steps, by sampling the angle
 * frame by frame. The tests build an object with Rotator, run frames either directly or through
 * Jumps, and then compare angles or count the changes. Time runs on through a whole test, so a
 * second call to Jumps continues where the first one stopped.
 */
#include <cmath>
#include <vector>

#include "SceneryFixture.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "gameplay-utils/StepRotator.h"

namespace Utils::testing {
namespace {

/// Frames of 1/100 s, so the ticks of one second land on distinct frames.
class StepRotatorTest : public ::testing::Test {
protected:
    StepRotator* Rotator(StepRotator::RotationDirections direction) {
        engine::SceneObject* object = engine::SceneObject::Create("Radar");
        // The object is inactive while the component is added, so the direction is already set
        // when the component first becomes active.
        object->SetActive(false);
        auto* rotator = object->AddComponent<StepRotator>();
        rotator->rotationDirection = direction;
        object->SetActive(true);
        return rotator;
    }

    /// The signed angle about local z, in degrees (−180, 180].
    static float Angle(const StepRotator& rotator) {
        const engine::Vector3 right = rotator.transform().localRotation() * engine::Vector3::right();
        // A turn by a about z takes the right vector to (cos a, sin a), so atan2 gives back a; a
        // quarter turn gives (0, 1) and thus 90.
        return std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
    }

    /// The angle changes over `frames` frames, as signed steps in degrees.
    std::vector<float> Jumps(const StepRotator& rotator, int frames) {
        std::vector<float> jumps;
        float previous = Angle(rotator);
        for (int i = 0; i < frames; ++i) {
            sim.RunFrames(1);
            const float now = Angle(rotator);
            // The threshold drops rounding noise. DeltaAngle takes the short way round the wrap:
            // from 180 to -135 the plain difference is -315, but the step is 45.
            if (std::abs(now - previous) > 1e-3f) jumps.push_back(engine::Mathf::DeltaAngle(previous, now));
            previous = now;
        }
        return jumps;
    }

    engine::Simulation sim{0.01};
};

TEST_F(StepRotatorTest, EightStepsAndOneSecondPerTurnGiveEightJumpsOf45DegreesASecond) {
    struct Case {
        StepRotator::RotationDirections direction;
        float jump;
    };
    for (const Case& c :
         {Case{StepRotator::RotationDirections::Right, 45.0f}, Case{StepRotator::RotationDirections::Left, -45.0f}}) {
        const StepRotator* rotator = Rotator(c.direction);
        // A step lasts 0.125 s, or 12.5 frames. Starting 0.05 s into the turn, the 100-frame
        // window holds the ticks from 0.125 s to 1.0 s, with no tick near either end that rounding
        // could move in or out.
        sim.RunFrames(5);  // off the tick boundaries
        const std::vector<float> firstSecond = Jumps(*rotator, 100);
        ASSERT_EQ(firstSecond.size(), 8u) << "direction " << static_cast<int>(c.direction);
        for (const float jump : firstSecond) EXPECT_NEAR(jump, c.jump, 0.01f);
        EXPECT_EQ(Jumps(*rotator, 100).size(), 8u) << "the next turn carries on the same way";
        engine::Object::DestroyImmediate(&rotator->sceneObject());
    }
}

TEST_F(StepRotatorTest, DisablingStopsItAndEnablingStartsAgainFromNoTurn) {
    StepRotator* rotator = Rotator(StepRotator::RotationDirections::Right);
    sim.RunFrames(30);
    rotator->SetEnabled(false);
    // After 0.3 s the object stands at 90 degrees, so the zero expected after enabling it again
    // cannot be left over from before.
    const float stopped = Angle(*rotator);
    sim.RunFrames(50);
    EXPECT_EQ(Angle(*rotator), stopped);
    rotator->SetEnabled(true);
    // Two frames are 0.02 s, well short of the first step at 0.125 s, so a fresh start still shows
    // no turn.
    sim.RunFrames(2);
    EXPECT_NEAR(Angle(*rotator), 0.0f, 1e-3f);
}

TEST_F(StepRotatorTest, EachFrameHoldsItsStepsExactTurnAndPutsBackATurnSetFromOutside) {
    StepRotator* rotator = Rotator(StepRotator::RotationDirections::Right);
    sim.RunFrames(30);  // 0.3 s of a one-second turn: the third step, 90 degrees
    const engine::Quaternion third = engine::Quaternion::Normalize(engine::Quaternion::AngleAxis(90.0f, engine::Vector3::forward()));
    EXPECT_EQ(rotator->transform().localRotation(), third);
    // The outside turn is about another axis. The next tick is due only at 0.375 s, so the frame
    // at 0.31 s can put the rotation back only if it is written between ticks too.
    rotator->transform().SetLocalRotation(engine::Quaternion::AngleAxis(10.0f, engine::Vector3::up()));
    sim.RunFrames(1);  // still within the same step
    EXPECT_EQ(rotator->transform().localRotation(), third);
    sim.RunFrames(10);
    EXPECT_EQ(rotator->transform().localRotation(),
              engine::Quaternion::Normalize(engine::Quaternion::AngleAxis(135.0f, engine::Vector3::forward())));
}

TEST_F(StepRotatorTest, ANonPositiveTurnTimeOrStepCountIsReportedAndItStaysStill) {
    // The capture begins before the object is switched on, so an error reported during activation
    // is counted as well. A count of one after 20 frames also shows that the error is not repeated
    // each frame.
    engine::LogCapture log;
    engine::SceneObject* object = engine::SceneObject::Create("Broken");
    object->SetActive(false);
    object->AddComponent<StepRotator>()->rotateStep = 0;
    object->SetActive(true);
    sim.RunFrames(20);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "StepRotator on \"Broken\""), 1u);
    EXPECT_EQ(object->transform().localRotation(), engine::Quaternion::identity());
}

}  // namespace
}  // namespace Utils::testing
