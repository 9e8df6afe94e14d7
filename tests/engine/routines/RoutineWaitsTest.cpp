/*
 * Checks when each kind of wait lets a routine continue, and where an exception thrown during a
 * wait comes out. Probe routines note the value of the fixture's `frame` counter on resuming, so a
 * result of 0 means the wait passed inside Start, before any tick. Timed waits are compared under
 * several time scales, predicates are counted and made to fail, and nested routines log the order
 * in which control returns through the levels.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RoutineTestSupport.h"

namespace engine::testing {
namespace {

// The expected frames are the duration divided by the clock's step, rounded up. With frames of
// 0.25 s and a scale of 0.5 the scaled clock moves 0.125 s, so 0.9 s takes 7.2, hence 8 frames,
// while real time needs 3.6, hence 4.
struct TimingCase {
    double seconds;
    double timeScale;
    int scaledFrames;    ///< frames until WaitSeconds lets through; -1: not within the run
    int realtimeFrames;  ///< the same for WaitSecondsRealtime
};

class RoutineWaitTiming : public RoutineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(RoutineWaitTiming, EachWaitRunsOutOnItsOwnClock) {
    const TimingCase& timing = GetParam();
    // A quarter second and its products with the scales used are exact in binary, so rounding
    // cannot add or remove a frame.
    constexpr double unscaledDelta = 0.25;
    Frames(3, unscaledDelta, timing.timeScale);  // the clocks are not at zero when the waits begin
    const int startFrame = frame;
    int scaledAt = -1;
    int realtimeAt = -1;
    scheduler.Start(RecordResume(WaitSeconds{timing.seconds}, frame, scaledAt));
    scheduler.Start(RecordResume(WaitSecondsRealtime{timing.seconds}, frame, realtimeAt));

    // Far more than the longest finite wait of 8 frames, so a result still at -1 means the wait
    // did not run out. That is expected at scale 0, where the scaled clock stands still.
    Frames(40, unscaledDelta, timing.timeScale);
    // Keeps -1 as it is; subtracting the start frame from it would turn "not resumed" into -4.
    const auto framesWaited = [startFrame](int resumedAt) { return resumedAt < 0 ? -1 : resumedAt - startFrame; };
    EXPECT_EQ(framesWaited(scaledAt), timing.scaledFrames);
    EXPECT_EQ(framesWaited(realtimeAt), timing.realtimeFrames);
}

// The cases at 0.9 s check that a wait ending between two frames resumes in the later one.
INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineWaitTiming,
                         ::testing::Values(TimingCase{1, 1, 4, 4}, TimingCase{1, 0.5, 8, 4}, TimingCase{1, 2, 2, 4},
                                           TimingCase{1, 0, -1, 4}, TimingCase{0.9, 1, 4, 4},
                                           TimingCase{0.9, 0.5, 8, 4}));

using RoutineWaits = RoutineTest;

// The entries start at -1, so 0 can only come from a routine that ran on inside Start, while
// `frame` was still 0. All three have also ended by then.
TEST_F(RoutineWaits, DurationsOfZeroOrLessDoNotSuspend) {
    int resumedAt[3] = {-1, -1, -1};
    scheduler.Start(RecordResume(WaitSeconds{0}, frame, resumedAt[0]));
    scheduler.Start(RecordResume(WaitSeconds{-1}, frame, resumedAt[1]));
    scheduler.Start(RecordResume(WaitSecondsRealtime{0}, frame, resumedAt[2]));
    EXPECT_EQ(resumedAt[0], 0);
    EXPECT_EQ(resumedAt[1], 0);
    EXPECT_EQ(resumedAt[2], 0);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineWaits, WaitUntilAsksOncePerFrameAndResumesInTheFrameItHolds) {
    bool open = false;
    int asks = 0;
    int resumedAt = -1;
    // The comma expression counts the question and then answers with `open`.
    scheduler.Start(RecordResume(WaitUntil{[&] { return ++asks, open; }}, frame, resumedAt));
    EXPECT_EQ(asks, 1);

    Frames(3);
    // One question inside Start and one in each of the three frames.
    EXPECT_EQ(asks, 4);
    EXPECT_EQ(resumedAt, -1);
    open = true;
    Frames(1);
    EXPECT_EQ(resumedAt, 4);
    Frames(2);
    // The fifth question, in frame 4, was answered with true; once through, the predicate is not
    // asked again.
    EXPECT_EQ(asks, 5);
}

// The first question is put inside Start, so a true answer lets the routine finish there without
// taking up a place in the scheduler.
TEST_F(RoutineWaits, WaitUntilAlreadyTrueDoesNotSuspend) {
    int resumedAt = -1;
    scheduler.Start(RecordResume(WaitUntil{[] { return true; }}, frame, resumedAt));
    EXPECT_EQ(resumedAt, 0);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// The predicate never returns true, so the exception is the one way past the wait.
Routine CatchSensorFailure(const bool& broken, std::string& caught) {
    try {
        co_await WaitUntil{[&broken]() -> bool {
            if (broken) throw std::runtime_error("sensor lost");
            return false;
        }};
    } catch (const std::runtime_error& error) {
        caught = error.what();
    }
    // Keeps the routine alive for another frame, so the test can tell surviving the exception from
    // having ended.
    co_await NextFrame{};
}

// `broken` is set after Start because the predicate is first asked there; the failure then happens
// in a tick. The scheduler evaluates nothing the routine cannot catch: the error surfaces at its
// `co_await`, and the error sink stays empty.
TEST_F(RoutineWaits, PredicateFailingDuringTickThrowsFromTheAwaitInsideTheRoutine) {
    bool broken = false;
    std::string caught;
    const RoutineHandle handle = scheduler.Start(CatchSensorFailure(broken, caught));
    broken = true;
    Frames(1);
    EXPECT_EQ(caught, "sensor lost");
    EXPECT_TRUE(scheduler.IsRunning(handle));
    EXPECT_TRUE(errors.empty());
}

// Without a handler the exception leaves the routine, which never reaches the line that sets
// `resumedAt`. The second frame would reveal a repeated question or report.
TEST_F(RoutineWaits, PredicateFailureNobodyCatchesEndsTheRoutine) {
    bool broken = false;
    int resumedAt = -1;
    const auto sensor = [&broken]() -> bool {
        if (broken) throw std::runtime_error("sensor lost");
        return false;
    };
    const RoutineHandle handle = scheduler.Start(RecordResume(WaitUntil{sensor}, frame, resumedAt));
    broken = true;
    Frames(2);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(resumedAt, -1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sensor lost"), std::string::npos) << errors[0];
}

/// Nests `depth` routines; the innermost waits `seconds` of scaled time. Each level logs when it
/// enters, when its inner routine gave control back, and when it leaves one frame later.
Routine Nest(std::vector<std::string>& log, const int& frame, int depth, double seconds) {
    // Reads `frame` through its reference at each call, so an entry such as "back1@3" holds depth
    // 1 and the frame current at that moment.
    const auto note = [&](const char* what) { log.push_back(what + std::to_string(depth) + "@" + std::to_string(frame)); };
    note("enter");
    if (depth == 0)
        co_await WaitSeconds{seconds};
    else
        co_await Nest(log, frame, depth - 1, seconds);
    // Reached in the same step in which the awaited routine ended, with no frame lost in passing
    // control up a level.
    note("back");
    co_await NextFrame{};
    note("leave");
}

// `log` is the full expected sequence, so both the order of entries and their frame numbers must
// match.
struct NestingCase {
    int depth;
    double seconds;
    std::vector<std::string> log;
};

class RoutineNesting : public RoutineTest, public ::testing::WithParamInterface<NestingCase> {};

// A wait of n frames at depth d ends in frame n + d + 1, as each level adds one frame before it
// leaves. The longest case, 2 frames at depth 2, is done in frame 5, so 8 frames are enough for
// the running count to reach 0.
TEST_P(RoutineNesting, OuterResumesInTheStepItsInnerRoutineEnds) {
    const NestingCase& nesting = GetParam();
    std::vector<std::string> log;
    scheduler.Start(Nest(log, frame, nesting.depth, nesting.seconds));
    Frames(8, 0.25);
    EXPECT_EQ(log, nesting.log);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// At 0.25 s per frame, 0.5 s is two frames. In the zero second case the innermost wait does not
// suspend, so "back0" comes in frame 0.
INSTANTIATE_TEST_SUITE_P(
    Depths, RoutineNesting,
    ::testing::Values(
        NestingCase{0, 0.5, {"enter0@0", "back0@2", "leave0@3"}},
        NestingCase{1, 0.5, {"enter1@0", "enter0@0", "back0@2", "leave0@3", "back1@3", "leave1@4"}},
        NestingCase{1, 0, {"enter1@0", "enter0@0", "back0@0", "leave0@1", "back1@1", "leave1@2"}},
        NestingCase{2, 0.5,
                    {"enter2@0", "enter1@0", "enter0@0", "back0@2", "leave0@3", "back1@3", "leave1@4", "back2@4",
                     "leave2@5"}}));

// Suspends first, so that it throws during a tick, when its outer routine is already waiting on
// it.
Routine BreakNextFrame() {
    co_await NextFrame{};
    throw std::runtime_error("inner broke");
}

Routine CatchInnerFailure(std::string& caught) {
    try {
        co_await BreakNextFrame();
    } catch (const std::runtime_error& error) {
        caught = error.what();
    }
    // Leaves the routine running after the catch, for the test to observe.
    co_await NextFrame{};
}

Routine AwaitInnerFailure() { co_await BreakNextFrame(); }

// The same failure is awaited twice. Where the outer routine catches it, that routine lives on and
// nothing is reported; where it does not, the outer routine ends too, with one message for the
// pair and not one per level.
TEST_F(RoutineWaits, InnerRoutineExceptionReachesTheOuterAwait) {
    std::string caught;
    const RoutineHandle catching = scheduler.Start(CatchInnerFailure(caught));
    const RoutineHandle uncaught = scheduler.Start(AwaitInnerFailure());
    Frames(1);

    EXPECT_EQ(caught, "inner broke");
    EXPECT_TRUE(scheduler.IsRunning(catching));
    EXPECT_FALSE(scheduler.IsRunning(uncaught));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inner broke"), std::string::npos) << errors[0];
}

// Both tokens are checked right after Kill with no tick between, so the frames must be freed by
// the call itself.
TEST_F(RoutineWaits, KillingTheOuterRoutineDestroysTheInnerOne) {
    FrameWatch outer;
    FrameWatch inner;
    const RoutineHandle handle = scheduler.Start(AwaitNested(outer.Token(), inner.Token()));
    Frames(1);
    ASSERT_TRUE(inner.FrameAlive());

    scheduler.Kill(handle);
    EXPECT_FALSE(outer.FrameAlive());
    EXPECT_FALSE(inner.FrameAlive());
}

}  // namespace
}  // namespace engine::testing
