/*
 * Tests a scheduler that drives C++ coroutines in steps. Start runs a routine's first step before
 * returning its handle, and a routine waiting for the next frame is then resumed once per tick
 * until it ends, throws, is killed or loses its owner. The fixture supplies the scheduler,
 * Frames() to advance it and the list of reported errors, while step counters and frame watches
 * show whether a routine was resumed and whether its coroutine frame was destroyed. Further tests
 * count heap allocations, check that frames do not overlap and use the shared Routines facade.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "AllocationCounter.h"
#include "RoutineTestSupport.h"
#include "engine/core/Object.h"
#include "engine/routines/Routines.h"

namespace engine::testing {
namespace {

// The least an owner can be: tests pass it to Start and destroy it when they choose.
struct Dummy : Object {};

// The order of ids in the log is the order of resumption. The frame keeps a reference to the log,
// so it must not be resumed after the log is gone.
Routine AppendEachStep(std::vector<int>& log, int id) {
    for (;;) {
        log.push_back(id);
        co_await NextFrame{};
    }
}

// Waits one frame so that the inner Start is called while a tick is under way.
Routine StartOnSecondStep(RoutineScheduler& scheduler, int& startedSteps) {
    co_await NextFrame{};
    scheduler.Start(CountSteps(startedSteps));
}

// Takes the victim's handle by reference because callers assign it after this routine has started;
// the first step does not use it. The token is a parameter kept in the coroutine frame, so it is
// released when the frame is destroyed.
Routine KillOnSecondStep(RoutineScheduler& scheduler, const RoutineHandle& victim, int& steps,
                         [[maybe_unused]] std::shared_ptr<int> token = {}) {
    for (;;) {
        if (++steps == 2) scheduler.Kill(victim);
        co_await NextFrame{};
    }
}

// The kill happens in the first step, hence inside Start. The co_return is what makes this
// function a coroutine.
Routine KillAtOnce(RoutineScheduler& scheduler, const RoutineHandle& victim) {
    scheduler.Kill(victim);
    co_return;
}

/// On its second step starts a routine that kills this one at once, then carries on with the step.
Routine StartOwnKiller(RoutineScheduler& scheduler, const RoutineHandle& self, bool& stepFinished,
                       int& stepsAfterKill, [[maybe_unused]] std::shared_ptr<int> token) {
    co_await NextFrame{};
    // Start runs KillAtOnce before returning, so the kill arrives while this routine's own step is
    // still executing in its frame.
    scheduler.Start(KillAtOnce(scheduler, self));
    stepFinished = true;
    co_await NextFrame{};
    ++stepsAfterKill;
}

// The chosen step decides where the exception arises: 1 throws inside Start, a later one inside a
// tick.
Routine ThrowOnStep(int& steps, int throwingStep) {
    for (;;) {
        if (++steps == throwingStep) throw std::runtime_error("wheel fell off");
        co_await NextFrame{};
    }
}

using RoutineStepping = RoutineTest;

TEST_F(RoutineStepping, FirstStepRunsInsideStartThenOneStepPerTick) {
    int steps = 0;
    const RoutineHandle handle = scheduler.Start(CountSteps(steps));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.RunningCount(), 1u);

    Frames(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineStepping, RoutineEndingInItsFirstStepIsGoneWhenStartReturns) {
    int steps = 0;
    FrameWatch watch;
    // The last argument limits CountSteps to one step, so the handle is already out of date when
    // Start returns it.
    const RoutineHandle handle = scheduler.Start(CountSteps(steps, watch.Token(), 1));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_FALSE(watch.FrameAlive());
}

// Routine 4 takes over the slot of routine 2, between 1 and 3, yet must resume last. Going by
// slots would give 1, 4, 3.
TEST_F(RoutineStepping, RoutinesResumeInStartOrderEvenInReusedSlots) {
    std::vector<int> log;
    scheduler.Start(AppendEachStep(log, 1));
    const RoutineHandle second = scheduler.Start(AppendEachStep(log, 2));
    scheduler.Start(AppendEachStep(log, 3));
    scheduler.Kill(second);
    const RoutineHandle fourth = scheduler.Start(AppendEachStep(log, 4));
    ASSERT_EQ(fourth.index, second.index) << "the test needs the freed slot to be reused";

    // Drops the entries the first steps wrote inside Start.
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 3, 4}));
}

// The inner routine takes its first step inside its own Start. If the tick in progress reached it
// as well, the count would be 2 after one frame.
TEST_F(RoutineStepping, RoutineStartedDuringTickHasOnlyItsFirstStepInThatTick) {
    int startedSteps = 0;
    scheduler.Start(StartOnSecondStep(scheduler, startedSteps));
    Frames(1);
    EXPECT_EQ(startedSteps, 1);
    Frames(1);
    EXPECT_EQ(startedSteps, 2);
}

// The call at the start and those of the next two frames return true, true and false, so the
// remaining three frames add nothing. An empty function is refused with an exception.
TEST_F(RoutineStepping, StepperRunsAtOnceThenPerFrameUntilItReturnsFalse) {
    int calls = 0;
    const RoutineHandle handle = scheduler.StartStepper([&calls] { return ++calls < 3; });
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_THROW(scheduler.StartStepper(nullptr), std::invalid_argument);
}

using RoutineKilling = RoutineTest;

TEST_F(RoutineKilling, RoutineKillingItselfIsNotResumedAgain) {
    int steps = 0;
    FrameWatch watch;
    RoutineHandle self;
    // The handle is still empty during the first step and is filled in when Start returns. The
    // second step reads it through the reference and kills the very routine that is running.
    self = scheduler.Start(KillOnSecondStep(scheduler, self, steps, watch.Token()));

    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(scheduler.IsRunning(self));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_FALSE(watch.FrameAlive());
    Frames(3);
    EXPECT_EQ(steps, 2);
}

// The killer was started first, so it resumes first. The victim is due in the same tick but must
// be dropped with its count still at the 1 from Start.
TEST_F(RoutineKilling, RoutineKilledByAnEarlierOneIsNotResumedInThatTick) {
    int killerSteps = 0;
    int victimSteps = 0;
    FrameWatch watch;
    RoutineHandle victim;
    scheduler.Start(KillOnSecondStep(scheduler, victim, killerSteps));
    victim = scheduler.Start(CountSteps(victimSteps, watch.Token()));

    Frames(1);
    EXPECT_EQ(victimSteps, 1);
    EXPECT_FALSE(watch.FrameAlive());
    EXPECT_EQ(scheduler.RunningCount(), 1u);
}

TEST_F(RoutineKilling, RoutineKilledFromWithinItsOwnStepEndsAtItsNextSuspension) {
    bool stepFinished = false;
    int stepsAfterKill = 0;
    FrameWatch watch;
    RoutineHandle self;
    self = scheduler.Start(StartOwnKiller(scheduler, self, stepFinished, stepsAfterKill, watch.Token()));

    Frames(1);
    // Destroying a coroutine that is not suspended is undefined behaviour, so the step runs on to
    // its next co_await and the frame goes there.
    EXPECT_TRUE(stepFinished);
    EXPECT_FALSE(scheduler.IsRunning(self));
    EXPECT_FALSE(watch.FrameAlive());
    Frames(2);
    EXPECT_EQ(stepsAfterKill, 0);
}

// Both handles carry the same index, so the index alone cannot identify a routine. Kill must
// ignore an outdated or empty handle and leave the slot's present routine running.
TEST_F(RoutineKilling, StaleHandleNeverKillsANewerRoutine) {
    int firstSteps = 0;
    int secondSteps = 0;
    const RoutineHandle first = scheduler.Start(CountSteps(firstSteps));
    scheduler.Kill(first);
    const RoutineHandle second = scheduler.Start(CountSteps(secondSteps));
    ASSERT_EQ(second.index, first.index) << "the test needs the freed slot to be reused";

    scheduler.Kill(first);
    scheduler.Kill(RoutineHandle{});
    EXPECT_FALSE(scheduler.IsRunning(first));
    EXPECT_TRUE(scheduler.IsRunning(second));
    Frames(1);
    EXPECT_EQ(secondSteps, 2);
    EXPECT_EQ(firstSteps, 1);
}

TEST_F(RoutineKilling, KillAllByOwnerSparesOtherRoutines) {
    Dummy mine;
    Dummy other;
    int mineSteps = 0;
    int otherSteps = 0;
    int freeSteps = 0;
    scheduler.Start(CountSteps(mineSteps), &mine);
    scheduler.Start(CountSteps(mineSteps), &mine);
    scheduler.Start(CountSteps(otherSteps), &other);
    scheduler.Start(CountSteps(freeSteps));

    scheduler.KillAll(&mine);
    EXPECT_EQ(scheduler.RunningCount(), 2u);
    Frames(1);
    // Both of this owner's routines count into one variable: the 2 is their two first steps, and a
    // missed kill would raise it.
    EXPECT_EQ(mineSteps, 2);
    EXPECT_EQ(otherSteps, 2);
    EXPECT_EQ(freeSteps, 2);
}

using RoutineOwners = RoutineTest;

TEST_F(RoutineOwners, DestroyedOwnerEndsTheRoutineWithoutResumingIt) {
    auto* owner = new Dummy;
    int steps = 0;
    FrameWatch watch;
    const RoutineHandle handle = scheduler.Start(CountSteps(steps, watch.Token()), owner);
    Frames(1);
    EXPECT_EQ(steps, 2);

    delete owner;
    // The frame must be gone by the end of this tick, and the unchanged count shows that the
    // routine was not resumed on the way out.
    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_FALSE(watch.FrameAlive());
}

TEST_F(RoutineOwners, OwnerAlreadyDestroyedStartsNothing) {
    auto* owner = new Dummy;
    // Taken before the delete so that it can report the object gone. A dead owner must differ from
    // no owner at all, with which the routine would run.
    const Ref<Object> gone = owner;
    delete owner;
    int steps = 0;
    FrameWatch watch;

    // CountSteps has already created its coroutine frame when the start is refused, so that frame
    // has to be destroyed without ever being resumed.
    const RoutineHandle handle = scheduler.Start(CountSteps(steps, watch.Token()), gone);
    EXPECT_FALSE(handle);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(watch.FrameAlive());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

class RoutineErrors : public RoutineTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoutineErrors, ExceptionEndsOnlyTheRoutineThatThrew) {
    int throwerSteps = 0;
    int bystanderSteps = 0;
    scheduler.Start(CountSteps(bystanderSteps));
    RoutineHandle thrower;
    EXPECT_NO_THROW(thrower = scheduler.Start(ThrowOnStep(throwerSteps, GetParam())));
    EXPECT_NO_THROW(Frames(4));

    EXPECT_EQ(throwerSteps, GetParam());
    EXPECT_FALSE(scheduler.IsRunning(thrower));
    // One step in Start and four in ticks: the exception costs the bystander none of them.
    EXPECT_EQ(bystanderSteps, 5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("wheel fell off"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(ThrowingStep, RoutineErrors, ::testing::Values(1, 2, 3));

// Has its own scheduler instead of the fixture's, so that it can be destroyed in the middle of the
// test. A nested routine has a frame of its own, which must go along with the outer one.
TEST(RoutineSchedulerLifetime, DestroyingTheSchedulerDestroysPendingFrames) {
    FrameWatch waiting;
    FrameWatch outer;
    FrameWatch inner;
    auto scheduler = std::make_unique<RoutineScheduler>();
    scheduler->Start(AwaitForever(waiting.Token()));
    scheduler->Start(AwaitNested(outer.Token(), inner.Token()));
    scheduler->Tick(0.1, 0.1);
    ASSERT_TRUE(waiting.FrameAlive() && outer.FrameAlive() && inner.FrameAlive());

    scheduler.reset();
    EXPECT_FALSE(waiting.FrameAlive());
    EXPECT_FALSE(outer.FrameAlive());
    EXPECT_FALSE(inner.FrameAlive());
}

TEST_F(RoutineStepping, TickDoesNotAllocateOnceWarm) {
    if (!AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    Dummy owner;
    bool never = false;
    int steps = 0;
    int resumedAt = 0;
    // Eight each of six kinds, so that plain steps, both clocks, a condition, nesting and steppers
    // are all pending during the count.
    for (int i = 0; i < 8; ++i) {
        scheduler.Start(CountSteps(steps), &owner);
        scheduler.Start(RecordResume(WaitSeconds{1000}, frame, resumedAt));
        scheduler.Start(RecordResume(WaitSecondsRealtime{1000}, frame, resumedAt));
        scheduler.Start(RecordResume(WaitUntil{[&never] { return never; }}, frame, resumedAt));
        scheduler.Start(AwaitNested(nullptr, nullptr));
        scheduler.StartStepper([] { return true; });
    }
    // The warm-up: whatever the first tick allocates is allowed, and counting starts after it.
    Frames(1);

    const std::size_t before = AllocationCount();
    Frames(10);
    EXPECT_EQ(AllocationCount() - before, 0u);
    // The first step, one warm-up frame and ten counted ones make 12 per routine, so the ticks
    // without allocations did resume them.
    EXPECT_EQ(steps, 8 * 12);
}

/// Fills a local array of `Bytes` with `seed`, waits a frame and counts the bytes still holding it:
/// a frame handed to two routines at once would show as a short count.
template <std::size_t Bytes>
Routine HoldLocals(unsigned char seed, std::size_t& intact) {
    // Used on both sides of the co_await, the array has to live in the coroutine frame, so Bytes
    // sets a minimum for the frame's size.
    unsigned char locals[Bytes];
    for (unsigned char& byte : locals) byte = seed;
    co_await NextFrame{};
    for (const unsigned char byte : locals) intact += byte == seed ? 1 : 0;
}

TEST_F(RoutineStepping, FramesOfEverySizeStayApartAndEndedOnesAreReused) {
    // Only the allocation count depends on this; the byte checks run either way.
    const bool counting = AllocationCountingActive();
    std::size_t intact = 0;
    const auto startRound = [&] {
        // Different seeds expose overlapping frames, since a byte overwritten with another
        // routine's seed is not counted.
        for (unsigned char seed = 1; seed <= 6; ++seed) {
            scheduler.Start(HoldLocals<8>(seed, intact));
            scheduler.Start(HoldLocals<900>(seed, intact));
            scheduler.Start(HoldLocals<3000>(seed, intact));
            scheduler.Start(HoldLocals<6000>(seed, intact));  // past the largest pooled size
        }
        // Two shared pointers: too big for a std::function's own room, kept in the frame instead.
        auto first = std::make_shared<int>(0);
        auto second = std::make_shared<int>(0);
        // Returns true at 1 and false at 2, so it ends in the first frame after its start.
        scheduler.StartStepper([first, second] { return ++*first < 2; });
    };
    startRound();
    Frames(2);
    // 6 × 9908 = 59448 bytes when nothing was overwritten.
    const std::size_t perRound = 6 * (8 + 900 + 3000 + 6000);
    EXPECT_EQ(intact, perRound);
    EXPECT_EQ(scheduler.RunningCount(), 0u);

    // The first round's routines have all ended by now, so their pooled frames are free for the
    // second.
    const std::size_t before = AllocationCount();
    startRound();
    // Only the frames past the largest size class and the round's two shared pointers.
    if (counting) {
        EXPECT_EQ(AllocationCount() - before, 6u + 2u);
    }
    Frames(2);
    EXPECT_EQ(intact, 2 * perRound);
}

TEST(SharedRoutines, RoutineStartedThroughTheFacadeResumesOnItsTick) {
    int steps = 0;
    const RoutineHandle handle = Routines::Start(CountSteps(steps));
    Routines::Tick(0.1, 0.1);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(Routines::IsRunning(handle));
    // The facade's scheduler is shared beyond this test, and the routine refers to the local
    // steps, so it is killed before that variable goes out of scope.
    Routines::Kill(handle);
    EXPECT_FALSE(Routines::IsRunning(handle));
}

}  // namespace
}  // namespace engine::testing
