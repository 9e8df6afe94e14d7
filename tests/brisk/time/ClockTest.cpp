/*
 * Checks clocks that add up scaled time from the beats of BriskTime, and fades that move a clock's
 * scale over several frames. A clock can be asked for before the BriskTime instance exists, but it
 * gains time only from beats raised after it has joined. The fade tests use frames of 0.25 s and
 * record each value raised by OnTimeScaleChange, so the list shows the steps in order, including
 * the one taken inside TimeScaleFadeTo itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BriskTimeFixture.h"
#include "brisk/time/BriskTime.h"
#include "brisk/time/Clock.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"

namespace BriskTimeTesting {
namespace {

using BriskTimes::Clock;

using ClockTest = BriskTimeFixture;

TEST_F(ClockTest, ANameAlwaysYieldsTheSameClockCreatedAtScaleOne) {
    // The reference is used again after another clock has been added, so existing clocks must keep
    // their address as the set grows.
    Clock& slow = BriskTime::GetClock("slow");
    EXPECT_EQ(&BriskTime::GetClock("slow"), &slow);
    EXPECT_NE(&BriskTime::GetClock("fast"), &slow);
    EXPECT_EQ(slow.TimeScale(), 1.0f);
    EXPECT_EQ(&BriskTime::GetClock(""), &BriskTime::GetClock("")) << "the empty name is a clock like any other";
}

TEST_F(ClockTest, AClockStartsAtZeroWhenFirstAskedForAndAdvancesByItsScale) {
    CreateBriskTime();
    sim.RunFrames(10);
    // The ten earlier frames, 0.2 s, are not credited to the new clock. Four more at half scale
    // give 4 * 0.5 * 0.02 = 0.04 s.
    Clock& half = BriskTime::GetClock("half");
    half.TimeScale(0.5f);
    EXPECT_EQ(half.Current(), 0.0f);

    sim.RunFrames(4);
    EXPECT_FLOAT_EQ(half.Delta(), 0.5f * 0.02f);
    EXPECT_FLOAT_EQ(half.Current(), 4 * 0.5f * 0.02f);
    EXPECT_FLOAT_EQ(half.DeltaFixed(), 0.5f * 0.02f);
    EXPECT_FLOAT_EQ(half.CurrentFixed(), 4 * 0.5f * 0.02f);
}

TEST_F(ClockTest, AFrozenClockStandsStillWhileBriskTimeRuns) {
    CreateBriskTime();
    Clock& frozen = BriskTime::GetClock("frozen");
    sim.RunFrames(3);
    const float before = frozen.Current();
    // A scale of zero makes both deltas zero but keeps the time gathered so far.
    frozen.TimeScale(0.0f);
    const float briskBefore = BriskTime::Current();
    sim.RunFrames(5);
    EXPECT_EQ(frozen.Delta(), 0.0f);
    EXPECT_EQ(frozen.DeltaFixed(), 0.0f);
    EXPECT_EQ(frozen.Current(), before);
    EXPECT_GT(BriskTime::Current(), briskBefore);
}

TEST_F(ClockTest, ClocksAdvanceInCreationOrder) {
    Clock& first = BriskTime::GetClock("first");
    std::vector<float> seen;  // the two clocks' current times when this listener runs
    BriskTime::OnUpdateClock.AddListener([&](float) {
        seen.push_back(BriskTime::GetClock("first").Current());
        seen.push_back(BriskTime::GetClock("second").Current());
    });
    // A clock joins the beat when it is first asked for. Creating this one after the listener
    // places the listener between the two clocks, and also means the lookup inside it finds an
    // existing clock.
    BriskTime::GetClock("second");
    CreateBriskTime();
    sim.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<float>{first.Current(), 0.0f})) << "first already advanced, second not yet";
}

TEST_F(ClockTest, AClockMadeByHandLeavesTheBeatsWhenItGoes) {
    const std::size_t listeners = BriskTime::OnUpdateClock.ListenerCount();
    {
        // The two flags select the beats to join: this clock listens to updates but not to physics
        // steps.
        Clock local(1.0f, true, false);
        EXPECT_EQ(BriskTime::OnUpdateClock.ListenerCount(), listeners + 1);
        EXPECT_EQ(BriskTime::OnFixedUpdateClock.ListenerCount(), 0u);
        // A fade of ten seconds cannot finish within the block, so the clock's destructor has to
        // stop it.
        local.TimeScaleFadeTo(0.0f, 10.0f);
    }
    EXPECT_EQ(BriskTime::OnUpdateClock.ListenerCount(), listeners);
    EXPECT_EQ(engine::Routines::RunningCount(), 0u) << "its fade stopped with it";
    CreateBriskTime();
    // Running frames afterwards shows that the beats no longer reach the destroyed clock.
    sim.RunFrames(3);
}

/// Fades on 0.25 s frames, where every sum is exact.
class ClockFadeTest : public BriskTimeFixture {
protected:
    ClockFadeTest() : BriskTimeFixture(0.25) {}
    void SetUp() override {
        CreateBriskTime();
        // A fade takes its first step from the current frame delta, so a frame has to run before
        // any test starts one.
        sim.RunFrames(1);  // BriskTime::Delta() is now 0.25
        clock.OnTimeScaleChange.AddListener([this](float scale) { raised.push_back(scale); });
    }
    Clock& clock = BriskTime::GetClock("fade");
    std::vector<float> raised;
};

TEST_F(ClockFadeTest, TheFirstStepRunsInsideTheCallAndALandingOnTheDurationRaisesTheTargetTwice) {
    // Progress is 0.25 / 0.5 in the call, giving 0.5, and reaches 1 in the next frame, giving 0.
    // The end of the fade then raises the target once more. The spare frames show that nothing
    // follows.
    clock.TimeScaleFadeTo(0.0f, 0.5f);
    EXPECT_EQ(raised, (std::vector<float>{0.5f})) << "one frame delta of progress inside the call";
    EXPECT_EQ(clock.TimeScale(), 0.5f);
    sim.RunFrames(4);
    EXPECT_EQ(raised, (std::vector<float>{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(clock.TimeScale(), 0.0f);
}

TEST_F(ClockFadeTest, ASecondFadeRestartsFromTheScaleReachedSoFar) {
    clock.TimeScaleFadeTo(0.0f, 1.0f);  // 0.75 at once
    sim.RunFrames(1);                   // 0.5
    // The new fade replaces the running one; if both went on, values from the first would be mixed
    // into the list.
    clock.TimeScaleFadeTo(1.0f, 0.5f);  // from 0.5: 0.75 at once
    sim.RunFrames(3);
    EXPECT_EQ(raised, (std::vector<float>{0.75f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(clock.TimeScale(), 1.0f);
}

TEST_F(ClockFadeTest, WritingTheScaleDirectlyRaisesNothing) {
    // Only fades raise the event, so a listener does not learn of a scale set this way.
    clock.TimeScale(0.25f);
    sim.RunFrames(2);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(clock.TimeScale(), 0.25f);
}

TEST_F(ClockFadeTest, FadeStepsUseTheSharedDeltaNotTheClocksOwn) {
    clock.TimeScale(0.0f);  // the clock's own delta is 0, yet the fade advances
    clock.TimeScaleFadeTo(1.0f, 1.0f);
    sim.RunFrames(1);
    // The steps are 0.25 inside the call and 0.5 after one frame, both taken from the shared delta
    // of 0.25.
    EXPECT_EQ(raised, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(ClockFadeTest, AZeroDurationReachesTheTargetAtOnceEvenOnAFrozenFrame) {
    engine::Time::SetTimeScale(0.0f);
    sim.RunFrames(1);  // BriskTime::Delta() is now 0
    ASSERT_EQ(BriskTime::Delta(), 0.0f);
    // Delta and duration are both 0, so progress worked out as their quotient would be undefined.
    // The call goes straight to the target and raises it once, not twice as a fade that lands on
    // its duration does.
    clock.TimeScaleFadeTo(3.0f, 0.0f);
    EXPECT_EQ(raised, (std::vector<float>{3.0f}));
    EXPECT_EQ(clock.TimeScale(), 3.0f);
}

}  // namespace
}  // namespace BriskTimeTesting
