/*
 * Pins down the order in which a task queue runs its steps, when it counts as ended and how long
 * it stays alive. Plain steps run synchronously, inside `Start`, inside an add to an ended queue
 * or inside whatever finishes the step before them, while timed waits need simulated frames. The
 * first fixture owns a queue and records what happens into a log. The lifetime fixture owns only
 * the engine, so its tests can drop their queue and watch it through a weak pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../engine/routines/AllocationCounter.h"
#include "brisk/tasks/TaskQueue.h"
#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"

namespace {

using BriskKit::TaskQueue;
using BriskKit::Tasks::TaskCondition;

/// A headless engine and a queue that records what its steps and `Ended` did, in order.
class TaskQueueTest : public ::testing::Test {
protected:
    TaskQueueTest() {
        queue->Ended.AddListener([this] { log.push_back("ended"); });
    }

    // The entry is captured by value because the step may run long after this call returns. The
    // log is reached through `this`, so the step must not run once the fixture is gone.
    std::function<void()> Record(std::string entry) {
        return [this, entry] { log.push_back(entry); };
    }

    // Declared before the queue, so the engine exists when the queue is created and is still there
    // when the fixture lets go of it.
    engine::Simulation simulation;
    std::shared_ptr<TaskQueue> queue = TaskQueue::Create();
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TaskQueueTest, DefaultStepsRunInOrderInsideStartThenEndedIsRaised) {
    queue->AddTask(Record("a"));
    queue->AddTask(Record("b"));
    queue->AddTask(Record("c"));
    EXPECT_TRUE(log.empty()) << "a queue that has not started runs nothing";

    queue->Start();

    EXPECT_EQ(log, (Log{"a", "b", "c", "ended"}));
    EXPECT_TRUE(queue->ended());
    EXPECT_EQ(queue->currentTask(), 2) << "the index stays on the last step";
}

TEST_F(TaskQueueTest, EmptyQueueEndsAtOnceAndATaskAddedAfterwardsRunsInsideTheAdd) {
    queue->Start();
    EXPECT_EQ(log, (Log{"ended"}));
    EXPECT_TRUE(queue->ended());

    // Adding to an ended queue resumes it on the spot: the new step runs before `AddTask` returns
    // and `Ended` is raised a second time.
    queue->AddTask(Record("late"));
    EXPECT_EQ(log, (Log{"ended", "late", "ended"}));
    EXPECT_EQ(queue->currentTask(), 0);
}

TEST_F(TaskQueueTest, EndedIsSetOnlyAfterTheListenersReturn) {
    // Starts as true so the test also fails if the listener is never called.
    bool endedDuringDispatch = true;
    queue->Ended.AddListener([&] { endedDuringDispatch = queue->ended(); });
    queue->Start();
    EXPECT_FALSE(endedDuringDispatch);
    EXPECT_TRUE(queue->ended());
}

TEST_F(TaskQueueTest, WaitThenConditionThenDefaultAdvancesInTheCallbacksThatFinishEachStep) {
    // Moves the clock well past zero. A wait that compared the time with 0.5, instead of with its
    // own start plus 0.5, would finish at once and fail the checks below.
    simulation.RunSeconds(10.0);
    const float startedAt = engine::Time::time();
    std::function<void()> done;
    float conditionStartedAt = -1;
    queue->AddWait(0.5f);
    queue->AddTaskCondition([&](TaskCondition& step) {
        conditionStartedAt = engine::Time::time();
        done = step.Condition();
    });
    queue->AddTask(Record("f"));

    queue->Start();
    EXPECT_EQ(conditionStartedAt, -1) << "Start only starts the wait";

    // The cap of 120 frames turns a wait that never ends into a failed assertion instead of a
    // hang.
    ASSERT_TRUE(simulation.RunUntil([&] { return conditionStartedAt >= 0; }, 120));
    EXPECT_GE(conditionStartedAt, startedAt + 0.5f);
    // Taking off the last delta gives the time of the frame before, which must still lie short of
    // the deadline. With the check above, this pins the condition step to the first frame that
    // reaches it.
    EXPECT_LT(conditionStartedAt - engine::Time::deltaTime(), startedAt + 0.5f) << "the first frame past the wait";
    simulation.RunFrames(5);
    EXPECT_TRUE(log.empty()) << "the condition step waits for its callback";

    // No frame runs after this: the remaining step and `Ended` happen inside the callback.
    done();
    EXPECT_EQ(log, (Log{"f", "ended"}));
}

/// Steps that finish inside their own start: the step after them runs inside `Start`.
struct ImmediateStep {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(TaskQueue&)> add;
};

class ImmediateStepTest : public TaskQueueTest, public ::testing::WithParamInterface<ImmediateStep> {};

TEST_P(ImmediateStepTest, FinishesInsideItsOwnStart) {
    // The case puts its step in front of "after", so "after" can only be logged inside `Start` if
    // that step finished there too.
    GetParam().add(*queue);
    queue->AddTask(Record("after"));
    queue->Start();
    EXPECT_EQ(log, (Log{"after", "ended"}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ImmediateStepTest,
    ::testing::Values(ImmediateStep{"ZeroWait", [](TaskQueue& q) { q.AddWait(0); }},
                      ImmediateStep{"NegativeWait", [](TaskQueue& q) { q.AddWait(-3); }},
                      ImmediateStep{"TruePredicate", [](TaskQueue& q) { q.AddWaitCondition([] { return true; }); }},
                      ImmediateStep{"ConditionCheckedWithoutCallbacks",
                                    [](TaskQueue& q) { q.AddTaskCondition([](TaskCondition& s) { s.CheckCondition(); }); }},
                      ImmediateStep{"CallbackInvokedSynchronously",
                                    [](TaskQueue& q) { q.AddTaskCondition([](TaskCondition& s) { s.Condition()(); }); }}),
    [](const ::testing::TestParamInfo<ImmediateStep>& tested) { return std::string(tested.param.name); });

TEST_F(TaskQueueTest, WaitRunsOnScaledGameTime) {
    simulation.RunFrames(1);
    const float startedAt = engine::Time::time();
    queue->AddWait(2.0f);
    queue->AddTask(Record("done"));
    queue->Start();

    // Stops at the first frame that logs anything. "done" and "ended" are both expected by then,
    // since a plain step completes in the frame that ended the wait.
    simulation.RunUntil([&] { return !log.empty(); }, 600);
    ASSERT_EQ(log, (Log{"done", "ended"}));
    EXPECT_GE(engine::Time::time(), startedAt + 2.0f);
    EXPECT_LT(engine::Time::time() - engine::Time::deltaTime(), startedAt + 2.0f);
}

TEST_F(TaskQueueTest, WaitStretchesWithTheTimeScaleAndNeverEndsAtZero) {
    engine::Time::SetTimeScale(0.5f);
    queue->AddWait(1.0f);
    queue->AddTask(Record("done"));
    queue->Start();
    simulation.RunFrames(100);  // 1.67 s of real time, 0.83 s of game time
    EXPECT_TRUE(log.empty());
    // Now 125 frames in all: about 2.08 s of real time, or 1.04 s at half speed, just past the 1 s
    // wait.
    simulation.RunFrames(25);
    EXPECT_EQ(log, (Log{"done", "ended"}));

    // The queue has already ended, so this wait starts inside the add and "frozen" queues up
    // behind it. With the scale at zero game time stands still, so no number of frames can end it.
    queue->AddWait(0.1f);
    queue->AddTask(Record("frozen"));
    engine::Time::SetTimeScale(0);
    simulation.RunFrames(600);
    EXPECT_EQ(log, (Log{"done", "ended"}));
}

TEST_F(TaskQueueTest, WaitConditionAsksOncePerFrameUntilTrue) {
    int polls = 0;
    // True on the fourth poll only: `Start` makes the first, two frames bring the count to 3 and
    // the next frame finishes the step. A further poll would show up as a count of 5.
    queue->AddWaitCondition([&] { return ++polls == 4; });
    queue->AddTask(Record("done"));
    queue->Start();
    EXPECT_EQ(polls, 1) << "first poll inside Start";
    simulation.RunFrames(2);
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(log.empty());
    simulation.RunFrames(1);
    EXPECT_EQ(log, (Log{"done", "ended"}));
    simulation.RunFrames(3);
    EXPECT_EQ(polls, 4) << "a finished wait is not polled again";
}

TEST_F(TaskQueueTest, ConditionStepWithTwoCallbacksEndsAfterBothInEitherOrder) {
    // Each pass builds its own queue, since a finished one would carry its steps and index over.
    for (const bool firstFirst : {true, false}) {
        auto q = TaskQueue::Create();
        std::vector<std::function<void()>> callbacks;
        bool next = false;
        q->AddTaskCondition([&](TaskCondition& step) {
            // Each `Condition()` call adds one outstanding completion, so the step ends when both
            // callbacks have run, whichever comes first.
            callbacks.push_back(step.Condition());
            callbacks.push_back(step.Condition());
        });
        q->AddTask([&] { next = true; });
        q->Start();
        callbacks[firstFirst ? 0 : 1]();
        EXPECT_FALSE(next);
        callbacks[firstFirst ? 1 : 0]();
        EXPECT_TRUE(next);
    }
}

TEST_F(TaskQueueTest, CallbackInvokedBeforeTheSecondIsTakenEndsTheStepAtThatMoment) {
    std::function<void()> second;
    queue->AddTaskCondition([&](TaskCondition& step) {
        // Takes a callback and invokes it at once. The outstanding count goes from 1 back to 0
        // inside this statement, so the queue runs "next" and raises `Ended` before "after first"
        // is logged.
        step.Condition()();
        log.push_back("after first");
        // Taken too late to hold the step back: the queue has already moved past it.
        second = step.Condition();
    });
    queue->AddTask(Record("next"));
    queue->Start();
    EXPECT_EQ(log, (Log{"next", "ended", "after first"}));
}

TEST_F(TaskQueueTest, ACallbackInvokedTwiceAdvancesTheQueueTwice) {
    std::function<void()> done;
    queue->AddTaskCondition([&](TaskCondition& step) { done = step.Condition(); });
    queue->AddTask(Record("b"));
    // Discards its callback, so this step can never finish by itself and only a stray advance gets
    // the queue beyond it.
    queue->AddTaskCondition([](TaskCondition& step) { (void)step.Condition(); });
    queue->AddTask(Record("d"));
    queue->Start();

    // Finishes the first step properly: "b" runs and the queue stalls on the second condition
    // step.
    done();
    EXPECT_EQ(log, (Log{"b"}));
    done();  // the count goes to -1: the stalled second condition step is skipped
    EXPECT_EQ(log, (Log{"b", "d", "ended"}));
    // No step is left to skip to, so the extra advance merely raises `Ended` again.
    done();
    EXPECT_EQ(log, (Log{"b", "d", "ended", "ended"}));
}

TEST_F(TaskQueueTest, ConditionWithCallbackRunsTheCallbackBeforeAdvancing) {
    std::function<void()> done;
    queue->AddTaskCondition([&](TaskCondition& step) { done = step.Condition(Record("callback")); });
    queue->AddTask(Record("next"));
    queue->Start();
    done();
    EXPECT_EQ(log, (Log{"callback", "next", "ended"}));
}

TEST_F(TaskQueueTest, TaskAddedFromAnEndedHandlerWaitsForTheNextAdd) {
    bool added = false;
    queue->Ended.AddListener([&] {
        // The later add raises `Ended` again; without this guard the handler would append another
        // step then.
        if (added) return;
        added = true;
        // The queue does not count as ended while its listeners run, so this add only appends.
        // "from handler" stays pending until the next add resumes the queue, which then runs both
        // steps and raises `Ended` once.
        queue->AddTask(Record("from handler"));
    });
    queue->Start();
    EXPECT_EQ(log, (Log{"ended"}));

    queue->AddTask(Record("next add"));
    EXPECT_EQ(log, (Log{"ended", "from handler", "next add", "ended"}));
}

TEST_F(TaskQueueTest, SecondStartAdvancesWithoutEndingTheStepInProgress) {
    // Never true, so the first step can only be left behind, not finished.
    queue->AddWaitCondition([] { return false; });
    queue->AddTask(Record("b"));
    queue->Start();
    ASSERT_TRUE(queue->tasks()[0]->InProgress());
    // Moves on to "b" as if the wait were over, while the wait itself keeps its in-progress mark.
    queue->Start();
    EXPECT_EQ(log, (Log{"b", "ended"}));
    EXPECT_TRUE(queue->tasks()[0]->InProgress());
}

TEST_F(TaskQueueTest, AddsWhileRunningOnlyAppend) {
    std::function<void()> done;
    queue->AddTaskCondition([&](TaskCondition& step) { done = step.Condition(); });
    queue->Start();
    // The queue is started but held up by the condition step, so the add must not run anything,
    // unlike an add to an ended queue.
    queue->AddTask(Record("appended"));
    EXPECT_TRUE(log.empty());
    done();
    EXPECT_EQ(log, (Log{"appended", "ended"}));
}

TEST_F(TaskQueueTest, DestroyDuringAWaitStopsItWithoutStartingAnything) {
    queue->AddWait(0.1f);
    queue->AddTask(Record("b"));
    queue->Start();
    queue->Destroy();
    // About half a second at the default frame length, well past the 0.1 s wait, so a wait that
    // survived `Destroy` would have started "b".
    simulation.RunFrames(30);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(queue->tasks().empty());
    // `Destroy` empties the list but does not take back the started flag.
    EXPECT_TRUE(queue->started());
}

TEST_F(TaskQueueTest, DestroyBeforeStartOnlyEmptiesTheQueue) {
    queue->AddTask(Record("a"));
    queue->Destroy();
    EXPECT_TRUE(queue->tasks().empty());
    EXPECT_EQ(queue->currentTask(), -1);
    EXPECT_FALSE(queue->started());
    EXPECT_TRUE(log.empty());
}

TEST_F(TaskQueueTest, DestroyFromInsideARunningStepDoesNotCrash) {
    // Empties the step list while a step from that list is still executing, so the queue has to
    // cope with losing its steps before this call returns.
    queue->AddTask([&] { queue->Destroy(); });
    queue->AddTask(Record("never"));
    queue->Start();
    EXPECT_TRUE(queue->tasks().empty());
    // Only the absence of "never" is required; whether `Ended` is raised in this case is left
    // open.
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
}

TEST_F(TaskQueueTest, EmptyCallablesAreRefusedAtTheAdd) {
    EXPECT_THROW(queue->AddTask(nullptr), std::invalid_argument);
    EXPECT_THROW(queue->AddTaskCondition(nullptr), std::invalid_argument);
    EXPECT_THROW(queue->AddWaitCondition(nullptr), std::invalid_argument);
    // The refusal must come before the append, leaving no empty step behind to be called later.
    EXPECT_TRUE(queue->tasks().empty());
}

/// A queue dropped by its creator lives exactly as long as something can still advance it.
class TaskQueueLifetimeTest : public ::testing::Test {
protected:
    // No queue member here: a strong reference in the fixture would stop the weak pointers below
    // from ever expiring.
    engine::Simulation simulation;
};

TEST_F(TaskQueueLifetimeTest, PendingWaitKeepsADroppedQueueAliveUntilItEnds) {
    bool ran = false;
    std::weak_ptr<TaskQueue> watch;
    {
        // The test's only strong reference ends with this scope; from then on the pending wait has
        // to hold the queue.
        auto queue = TaskQueue::Create();
        watch = queue;
        queue->AddWait(0.2f);
        queue->AddTask([&] { ran = true; });
        queue->Start();
    }
    EXPECT_FALSE(watch.expired());
    simulation.RunSeconds(0.3);
    EXPECT_TRUE(ran);
    // Gives the engine one more frame after the wait has finished before the queue is expected to
    // be gone.
    simulation.RunFrames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskQueueLifetimeTest, CompletionCallbackKeepsADroppedQueueAliveAndReleasesItWhenDropped) {
    std::weak_ptr<TaskQueue> watch;
    std::function<void()> done;
    bool ran = false;
    {
        auto queue = TaskQueue::Create();
        watch = queue;
        queue->AddTaskCondition([&](TaskCondition& step) { done = step.Condition(); });
        queue->AddTask([&] { ran = true; });
        queue->Start();
    }
    ASSERT_FALSE(watch.expired());
    done();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(watch.expired()) << "a held callback may still be invoked again";
    // The callback held the last reference, so clearing it frees the queue at once, without
    // running a frame.
    done = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskQueueLifetimeTest, StalledQueueThatNothingCanAdvanceIsFreed) {
    std::weak_ptr<TaskQueue> watch;
    {
        auto queue = TaskQueue::Create();
        watch = queue;
        // Takes no callback and never checks its condition, so the step cannot finish and nothing
        // outside refers to the queue.
        queue->AddTaskCondition([](TaskCondition&) {});
        queue->AddTask([] {});
        queue->Start();
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskQueueLifetimeTest, DestroyedWaitReleasesTheQueue) {
    std::weak_ptr<TaskQueue> watch;
    {
        auto queue = TaskQueue::Create();
        watch = queue;
        queue->AddWaitCondition([] { return false; });
        queue->Start();
        // The predicate never turns true, so without this the wait would go on holding the queue.
        // The check below runs no frame, so the release has to happen inside `Destroy`.
        queue->Destroy();
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskQueueLifetimeTest, AQueueOfEveryKindOfStepMadeAgainOnceWarmAllocatesNothing) {
    using engine::testing::AllocationCount;
    if (!engine::testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    // Declared outside the lambda so that both passes reuse the same two function objects.
    std::function<void()> first;
    std::function<void()> second;
    bool secondCalled = false;
    int ran = 0;
    // What a level's states do: completion callbacks handed to a menu and a camera (one wrapping
    // the caller's own callback), a wait, a wait on a condition and a plain step, the queue dropped.
    const auto level = [&] {
        {
            auto queue = TaskQueue::Create();
            queue->AddTaskCondition([&](TaskCondition& step) {
                first = step.Condition();
                second = step.Condition([&secondCalled] { secondCalled = true; });
            });
            queue->AddWait(0.1f);
            queue->AddWaitCondition([&secondCalled] { return secondCalled; });
            queue->AddTask([&ran] { ++ran; });
            queue->Start();
        }
        // Resets the flag left true by the previous pass. It has to precede the callbacks, because
        // `second()` sets it again and the condition wait depends on that.
        secondCalled = false;
        first();
        // The second completion ends the condition step and starts the 0.1 s wait, so the 0.2 s
        // run below covers the wait, the condition and the plain step.
        second();
        // Clearing both callbacks drops their hold on the queue, so each pass can leave it to be
        // freed once its waits are over.
        first = nullptr;
        second = nullptr;
        simulation.RunSeconds(0.2);
    };
    // The warm-up pass may allocate freely. `ran` reaching 1 proves the queue got to its last
    // step, so the zero measured next stands for a complete run.
    level();
    ASSERT_EQ(ran, 1);
    const std::size_t before = AllocationCount();
    level();
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(ran, 2);
}

}  // namespace
