/*
 * Plays tweens by hand-fed time and checks the value they write, the callbacks they fire and the
 * state of their handle. Step feeds the same seconds to the scaled and the unscaled clock, so
 * results follow from simple sums. The getters, setters and callbacks hold references to a test's
 * locals, so a tween must not be advanced once those locals are gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Resets.h"

namespace engine {
namespace {

using TweenPlayback = TweenTest;

TEST_F(TweenPlayback, DefaultEaseIsOutQuadAndCompletionFiresOnceThenKills) {
    float value = 0.0f;
    int completions = 0;
    int updates = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                      .OnComplete([&] { ++completions; })
                      .OnUpdate([&] { ++updates; });
    Step(0.5f);
    // Out-quad at half time gives 1 - (1 - 0.5)² = 0.75, hence 7.5 of 10.
    EXPECT_NEAR(value, 7.5f, 1e-5f);
    // Ends at 1.1 s, past the duration: the value stops at 10 exactly. The step after it finds the
    // tween gone, so the counts stay at one completion and two updates.
    Step(0.6f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    Step(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

TEST_F(TweenPlayback, StartValueIsTakenWhenTheDelayEnds) {
    float value = 0.0f;
    Linear(value, 10.0f, 1.0f).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 4.0f;  // changed while waiting
    // Uses up the delay, and the start is read now as 4. Half the duration later the value is 4 +
    // (10 - 4) * 0.5 = 7; a start read at creation would give 5.
    Step(0.25f);
    Step(0.5f);
    EXPECT_NEAR(value, 7.0f, 1e-5f);
}

struct LoopCase {
    LoopType type;
    float time;
    float expected;
};

TEST_F(TweenPlayback, LoopTypesReplayTheChangeTheirOwnWay) {
    // At 1.25 s the second loop is a quarter through: Restart gives 2.5, Yoyo runs back to 10 -
    // 2.5 = 7.5, Incremental adds on to 10 + 2.5 = 12.5. At 3.5 s all three loops are over and the
    // final value stays.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 1.25f, 2.5f}, {LoopType::Restart, 3.5f, 10.0f},
        {LoopType::Yoyo, 1.25f, 7.5f},    {LoopType::Yoyo, 3.5f, 10.0f},
        {LoopType::Incremental, 1.25f, 12.5f}, {LoopType::Incremental, 3.5f, 30.0f},
    };
    for (const LoopCase& c : cases) {
        // A case stopped at 1.25 s leaves a tween with loops to go and references to locals of
        // that pass, so the engine is reset before the next case steps.
        engine::Resets::RunAll();
        float value = 0.0f;
        bool done = false;
        Linear(value, 10.0f, 1.0f).SetLoops(3, c.type).OnComplete([&] { done = true; });
        Step(c.time);
        EXPECT_NEAR(value, c.expected, 1e-4f) << "loop type " << static_cast<int>(c.type) << " at " << c.time;
        EXPECT_EQ(done, c.time >= 3.0f);
    }
}

TEST_F(TweenPlayback, EndlessLoopsNeverCompleteUntilKilledWithCompletion) {
    float value = 0.0f;
    int completions = 0;
    Tween tween = Linear(value, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // Ten seconds, or twenty loops of half a second.
    Step(0.1f, 100);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(completions, 0);
    tween.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenPlayback, UnscaledTweensIgnoreAPausedGameClock) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Linear(scaled, 1.0f, 1.0f);
    Linear(unscaled, 1.0f, 1.0f).SetUpdate(true);
    // Called directly because Step cannot give the two clocks different times: the scaled one
    // stands still while the unscaled one moves half a second.
    Tweens::Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenPlayback, PausePlayGotoRewindAndRestartMoveThePlayhead) {
    float value = 0.0f;
    // Without this, Complete would end the tween and the Restart further down would have nothing
    // to replay.
    Tween tween = Linear(value, 10.0f, 1.0f).SetAutoKill(false);
    Step(0.2f);
    tween.Pause();
    Step(0.5f);
    EXPECT_NEAR(value, 2.0f, 1e-5f);
    tween.Play();
    Step(0.2f);
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    // Jumps to 0.7 s and leaves the tween paused, although it was playing before.
    tween.Goto(0.7f);
    EXPECT_NEAR(value, 7.0f, 1e-5f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsComplete());
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
}

TEST_F(TweenPlayback, KillWithoutCompletionKeepsTheValueAndSkipsTheCallback) {
    float value = 0.0f;
    bool done = false;
    Tween tween = Linear(value, 10.0f, 1.0f).OnComplete([&] { done = true; });
    Step(0.3f);
    tween.Kill();
    Step(1.0f);
    EXPECT_NEAR(value, 3.0f, 1e-5f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenPlayback, CurveEasesByItsValueOverTheUnitRange) {
    float value = 0.0f;
    const AnimationCurve holdThenJump{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 8.0f, 2.0f).SetEase(holdThenJump);
    // 0.9 s of 2 s is t = 0.45, still on the flat part of the curve.
    Step(0.9f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.6f);  // t = 0.75: the middle of the rising segment
    EXPECT_NEAR(value, 4.0f, 1e-5f);
}

TEST_F(TweenPlayback, DelayedCallRunsAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Quarter seconds add up to 0.5 without rounding, so the second step lands exactly on the
    // delay, which is enough to run the call.
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    Step(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenPlayback, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
    float value = 0.0f;
    float other = 0.0f;
    // Declared ahead of the tween so the callback can capture the handle by reference; it is
    // filled in before the first step runs the callback.
    Tween self;
    self = Linear(value, 10.0f, 1.0f).OnUpdate([&] {
        self.Kill();
        Linear(other, 1.0f, 1.0f);
    });
    Step(0.5f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(other, 0.0f);  // created during the update: first advanced by the next one
    Step(0.5f);
    EXPECT_NEAR(other, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
