/*
 * Builds timelines out of tweens, pauses and callbacks, then advances them in steps chosen to land
 * between or beyond the placed items. Progress is read from plain floats the tweens write to and
 * from strings or counters the callbacks change, so both values and firing order are visible.
 * Later tests cover who controls a nested tween, how loops and restarts replay the contents, and
 * what happens when a callback kills the sequence it runs in.
 */
#include <gtest/gtest.h>

#include <string>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using SequenceTimeline = TweenTest;

// Append starts at the current end, Join starts together with the tween appended before it, and
// Insert takes an absolute time. None of the later additions moves an earlier one.
TEST_F(SequenceTimeline, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::string order;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Linear(a, 1.0f, 1.0f))           // 0 .. 1
        .Join(Linear(b, 1.0f, 0.5f))                 // 0 .. 0.5
        .AppendCallback([&] { order += "c1 "; })     // at 1
        .AppendInterval(0.5f)                        // 1 .. 1.5
        .Append(Linear(c, 1.0f, 1.0f))               // 1.5 .. 2.5
        .Insert(0.25f, Linear(d, 1.0f, 0.5f));       // 0.25 .. 0.75
    sequence.OnComplete([&] { order += "done"; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    // At 0.5, `a` is halfway, `b` has just ended, and `d`, which began at 0.25, is halfway through
    // its 0.5.
    Step(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_NEAR(d, 0.5f, 1e-5f);
    EXPECT_EQ(order, "");
    // Now at 1.1: past the callback at 1, but still inside the interval, so `c` has not begun.
    Step(0.6f);
    EXPECT_EQ(order, "c1 ");
    EXPECT_FLOAT_EQ(c, 0.0f);
    // Now at 2.0, half a second into `c`.
    Step(0.9f);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    Step(1.0f);
    EXPECT_EQ(order, "c1 done");
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);  // nested tweens go with their sequence
}

// One loop lasts 0.2 with callbacks at 0 and 0.2. A single step of 5 passes both loops, and no
// callback may be merged or dropped on the way.
TEST_F(SequenceTimeline, LargeStepRunsEveryCallbackItCrossesInOrder) {
    std::string order;
    Sequence sequence = Tweens::CreateSequence();
    sequence.AppendCallback([&] { order += "1"; }).AppendInterval(0.2f).AppendCallback([&] { order += "2"; });
    sequence.SetLoops(2);
    Step(5.0f);
    EXPECT_EQ(order, "1212");
}

TEST_F(SequenceTimeline, YoyoSequencePlaysItsNestedTweensBackwards) {
    float value = 0.0f;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Linear(value, 10.0f, 1.0f));
    sequence.SetLoops(2, LoopType::Yoyo);
    // A quarter into the second loop, which runs backwards: 10 * (1 - 0.25) = 7.5.
    Step(1.25f);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(SequenceTimeline, NestedTweensAreControlledOnlyThroughTheirSequence) {
    LogCapture log;
    float value = 0.0f;
    Tween nested = Linear(value, 1.0f, 1.0f);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(nested);
    // A nested tween refuses direct control: the call leaves it active and logs a warning.
    nested.Kill();
    EXPECT_TRUE(nested.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning, "controlled through its sequence"), 1u);

    sequence.Append(nested);
    EXPECT_EQ(log.Count(LogLevel::Error, "already nested"), 1u);
    Sequence outer = Tweens::CreateSequence();
    outer.Append(sequence);
    // `outer` already holds `sequence`, so this would close a circle. The append above has to come
    // first for the error to arise.
    sequence.Append(outer);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot contain itself"), 1u);
    // A default-constructed handle names no tween.
    sequence.Append(Tween());
    EXPECT_EQ(log.Count(LogLevel::Error, "inactive tween"), 1u);
}

// An endless child would leave the sequence without a finite length, so it counts as one loop of 1
// second.
TEST_F(SequenceTimeline, NestedEndlessLoopIsPlayedOnce) {
    LogCapture log;
    float value = 0.0f;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Linear(value, 1.0f, 1.0f).SetLoops(-1));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "plays one loop"), 1u);
}

TEST_F(SequenceTimeline, NestedSequencePlaysOnTheOuterTimelineAndRestartReplaysCallbacks) {
    float value = 0.0f;
    int calls = 0;
    Sequence inner = Tweens::CreateSequence();
    inner.AppendInterval(0.5f).Append(Linear(value, 1.0f, 1.0f)).AppendCallback([&] { ++calls; });
    Sequence outer = Tweens::CreateSequence();
    outer.AppendInterval(1.0f).Append(inner);
    // Keeps the sequence alive after it completes, which the later IsComplete and Restart calls
    // depend on.
    outer.SetAutoKill(false);
    // The inner sequence lasts 0.5 + 1 = 1.5 and begins after the outer interval of 1, which makes
    // 2.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    // Outer time 2 is inner time 1, half a second into the nested tween.
    Step(2.0f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // Past the end at 2.5, so the playhead stops there; the jump still runs the callback it
    // crosses.
    outer.Goto(3.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(outer.IsComplete());
    outer.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(2.5f);
    EXPECT_EQ(calls, 2);
}

// Both callbacks of the first sequence sit at time 0, so a single update would run them one after
// the other. The kill in the first must stop the second, even if the sequence created right after
// it takes over the freed slot.
TEST_F(SequenceTimeline, CallbackKillingItsSequenceStopsTheRestOfTheTimeline) {
    int later = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence.AppendCallback([&] {
        sequence.Kill();
        Tweens::CreateSequence().AppendCallback([&] { ++later; });  // may reuse the freed slots
    });
    sequence.AppendCallback([&] { ++later; });
    Step(0.1f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(later, 0);
    Step(0.1f);
    // The one count comes from the sequence created inside the callback, which first runs in the
    // update after its creation.
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace engine
