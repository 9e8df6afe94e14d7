/*
 * Checks how the two setters carry a clock's time scale to an animator's speed or to a particle
 * effect's simulation and start speeds. Each fixture prepares a disabled setter, and enabling it
 * binds the named clock and applies the clock's scale at once. After that, fades on the clock
 * reach the target through the clock's change signal, while a direct scale write does not. Fades
 * of zero duration serve to push a change through within one call.
 */
#include <gtest/gtest.h>

#include "BriskTimeFixture.h"
#include "brisk/time/BriskTime.h"
#include "brisk/time/setters/AnimationTimeScaleSetter.h"
#include "brisk/time/setters/ParticleTimeScaleSetter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace BriskTimeTesting {
namespace {

using BriskTimes::Clock;
using BriskTimes::TimeScaleSetters::AnimationTimeScaleSetter;
using BriskTimes::TimeScaleSetters::ParticleTimeScaleSetter;

/// An object with an animator and a (disabled) animation setter pointed at it; enabling the
/// setter binds it.
class AnimationSetterTest : public BriskTimeFixture {
protected:
    void SetUp() override {
        CreateBriskTime();
        engine::SceneObject* object = engine::SceneObject::Create("Zombie");
        animator = object->AddComponent<engine::Animator>();
        setter = object->AddComponent<AnimationTimeScaleSetter>();
        // Disabled before the fields are filled in, so that the enable in Bind finds both the
        // controller and the clock name set.
        setter->SetEnabled(false);
        setter->animationController = animator;
    }
    void Bind(const std::string& clockName) {
        setter->clockName = clockName;
        setter->SetEnabled(true);
    }

    // Initialised while the fixture is constructed, before SetUp calls CreateBriskTime. The
    // comparison of BoundClock with &slow relies on this reference still being the clock found
    // under that name.
    Clock& slow = BriskTime::GetClock("slow");
    engine::Animator* animator = nullptr;
    AnimationTimeScaleSetter* setter = nullptr;
};

TEST_F(AnimationSetterTest, BindingAppliesTheClocksScaleAtOnceAndFadesReachIt) {
    slow.TimeScale(0.5f);
    Bind("slow");
    EXPECT_EQ(setter->BoundClock(), &slow);
    EXPECT_EQ(animator->speed, 0.5f);

    sim.RunFrames(1);  // a frame delta for the fade's first step
    // Ten seconds is far longer than one frame, so the fade is still under way when checked. No
    // frame runs in between: the first step happens inside this call.
    slow.TimeScaleFadeTo(1.0f, 10.0f);
    EXPECT_GT(animator->speed, 0.5f);
    EXPECT_EQ(animator->speed, slow.TimeScale());
}

TEST_F(AnimationSetterTest, DirectScaleWritesDoNotReachABoundSetter) {
    Bind("slow");
    // Bound first, so the animator already holds 1. The clock then goes to 0.25 without raising
    // its change signal, and two frames later the speed is still 1.
    slow.TimeScale(0.25f);
    sim.RunFrames(2);
    EXPECT_EQ(animator->speed, 1.0f);
}

TEST_F(AnimationSetterTest, DisablingUnbinds) {
    Bind("slow");
    setter->SetEnabled(false);
    EXPECT_EQ(setter->BoundClock(), nullptr);
    slow.TimeScaleFadeTo(0.0f, 0.0f);
    EXPECT_EQ(animator->speed, 1.0f);
}

TEST_F(AnimationSetterTest, AnEmptyClockNameStaysUnbound) {
    // Starting from 2 exposes a write of an ordinary scale of 1 as well as the later fade to 0.
    animator->speed = 2.0f;
    Bind("");
    EXPECT_EQ(setter->BoundClock(), nullptr);
    BriskTime::GetClock("").TimeScaleFadeTo(0.0f, 0.0f);
    EXPECT_EQ(animator->speed, 2.0f);
}

TEST_F(AnimationSetterTest, ADestroyedSetterIsNoLongerCalled) {
    Bind("slow");
    engine::Object::DestroyImmediate(setter);
    slow.TimeScaleFadeTo(0.0f, 0.0f);
    // Counting listeners shows that destruction removed the subscription itself, not just its
    // effect on the animator.
    EXPECT_EQ(slow.OnTimeScaleChange.ListenerCount(), 0u);
    EXPECT_EQ(animator->speed, 1.0f);
}

TEST_F(AnimationSetterTest, AMissingControllerIsReportedNotDereferenced) {
    engine::LogCapture log;
    setter->animationController = nullptr;
    Bind("slow");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AnimationTimeScaleSetter on \"Zombie\": animationController is not set"), 1u);
}

class ParticleSetterTest : public BriskTimeFixture {
protected:
    void SetUp() override {
        CreateBriskTime();
        engine::SceneObject* object = engine::SceneObject::Create("Sparks");
        effect = object->AddComponent<engine::ParticleSystem>();
        effect->startSpeedMultiplier = 2.0f;
        setter = object->AddComponent<ParticleTimeScaleSetter>();
        setter->SetEnabled(false);
        setter->particleEffect = effect;
        setter->clockName = "slow";
        // Set before the setter is enabled, so enabling it must apply 0.5 and turn the start speed
        // of 2 into 1.
        slow.TimeScale(0.5f);
    }

    Clock& slow = BriskTime::GetClock("slow");
    engine::ParticleSystem* effect = nullptr;
    ParticleTimeScaleSetter* setter = nullptr;
};

TEST_F(ParticleSetterTest, ScalesSimulationAndStartSpeedFromTheEffectsOwnMultiplier) {
    setter->SetEnabled(true);
    EXPECT_EQ(effect->simulationSpeed, 0.5f);
    EXPECT_EQ(effect->startSpeedMultiplier, 1.0f);

    // 2 * 0.25 gives 0.5. Scaling the current value of 1 instead would give 0.25, and repeated
    // changes would compound.
    slow.TimeScaleFadeTo(0.25f, 0.0f);
    EXPECT_EQ(effect->simulationSpeed, 0.25f);
    EXPECT_EQ(effect->startSpeedMultiplier, 0.5f) << "scaled from the default, not from the last value";
}

TEST_F(ParticleSetterTest, EveryEnableReReadsTheDefaultMultiplierBeforeApplyingTheScale) {
    setter->SetEnabled(true);
    setter->SetEnabled(false);
    // Changed while the setter is disabled, so the next enable takes 4 as the default: 4 * 0.5 is
    // 2, where the old default of 2 would give 1.
    effect->startSpeedMultiplier = 4.0f;
    setter->SetEnabled(true);
    EXPECT_EQ(effect->startSpeedMultiplier, 2.0f);
}

TEST_F(ParticleSetterTest, AMissingEffectIsReportedNotDereferenced) {
    engine::LogCapture log;
    setter->particleEffect = nullptr;
    setter->SetEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ParticleTimeScaleSetter on \"Sparks\": particleEffect is not set"), 1u);
}

}  // namespace
}  // namespace BriskTimeTesting
