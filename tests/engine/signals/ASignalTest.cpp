/*
 * Checks how a signal calls, adds and drops its listeners, above all when a listener changes the
 * signal in the middle of a dispatch. The fixture tests share one signal and one log; a recorded
 * listener appends its name and the value it was given, so the expected log states both who was
 * called and in which order. Listener lifetime is watched through weak pointers to state that only
 * the callback holds. The allocation tests compare a counter before and after, and skip themselves
 * where counting is not active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../routines/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/signals/ASignal.h"

namespace engine::testing {
namespace {

// An object with nothing of its own, used as an owner whose destruction should end a listener.
struct Dummy : Object {};

/// A private signal with one argument, and a log of who heard what.
class SignalTest : public ::testing::Test {
protected:
    // The name is captured by value because the argument is often a temporary. Record("a")
    // followed by Dispatch(7) logs "a7".
    ListenerId Record(const std::string& name) {
        return signal.AddListener([this, name](int value) { heard.push_back(name + std::to_string(value)); });
    }

    ASignalT<int> signal;
    std::vector<std::string> heard;
};

TEST_F(SignalTest, DispatchCallsEveryListenerInTheOrderAdded) {
    Record("a");
    Record("b");
    Record("c");
    signal.Dispatch(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7", "c7"}));
}

TEST_F(SignalTest, RemovedListenerIsNoLongerCalled) {
    Record("a");
    const ListenerId b = Record("b");
    signal.RemoveListener(b);
    // Removing the same id twice, or an id that was never given out, must do nothing: "a" stays
    // and the count is 1.
    signal.RemoveListener(b);
    signal.RemoveListener(ListenerId{});
    signal.Dispatch(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST_F(SignalTest, IdOfAnotherSignalRemovesNothing) {
    ASignalT<int> other;
    // Both ids are the first of their signal, so an id that told only a place in the list would
    // wrongly remove "a" here.
    const ListenerId foreign = other.AddListener([](int) {});
    Record("a");
    signal.RemoveListener(foreign);
    signal.Dispatch(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(other.ListenerCount(), 1u);
}

TEST_F(SignalTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    bool added = false;
    signal.AddListener([&](int) {
        // The exchange returns the old flag, so "late" is added by the first call only and not
        // again by the dispatch of 2.
        if (!std::exchange(added, true)) Record("late");
    });
    Record("a");
    signal.Dispatch(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
    signal.Dispatch(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST_F(SignalTest, ListenerRemovedDuringDispatchIsNotCalledAfterRemoval) {
    ListenerId b;
    // The id is captured by reference because it is assigned only afterwards; the callback reads
    // it when the dispatch runs.
    signal.AddListener([&](int) { signal.RemoveListener(b); });
    b = Record("b");
    Record("c");
    signal.Dispatch(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"c1"}));
}

TEST_F(SignalTest, ListenerRemovingItselfKeepsItsStateUntilItReturns) {
    auto state = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = state;
    bool stateAliveAfterRemoval = false;
    ListenerId self;
    // The only strong reference moves into the callback, so the weak pointer expires exactly when
    // the callback is destroyed. The id is captured by reference, as it is not known until
    // AddListener returns.
    self = signal.AddListener([&, state = std::move(state)](int) {
        signal.RemoveListener(self);
        // Still inside the removed callback: had the removal destroyed it at once, its captures
        // would be gone while this line uses them.
        stateAliveAfterRemoval = !watched.expired();
    });
    signal.Dispatch(1);
    EXPECT_TRUE(stateAliveAfterRemoval);
    EXPECT_TRUE(watched.expired()) << "the removed listener is released once the dispatch is over";
}

TEST_F(SignalTest, RemoveAllDuringDispatchStopsTheRest) {
    Record("a");
    signal.AddListener([&](int) { signal.RemoveAllListeners(); });
    Record("c");
    signal.Dispatch(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(SignalTest, ReentrantDispatchRunsWholeBeforeTheOuterOneGoesOn) {
    signal.AddListener([&](int value) {
        heard.push_back("a" + std::to_string(value));
        // Only the value 1 dispatches again, which ends the recursion. The inner run logs a2 and
        // b2 before the outer one reaches "b" and logs b1.
        if (value == 1) signal.Dispatch(2);
    });
    Record("b");
    signal.Dispatch(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(SignalTest, RemovalInsideANestedDispatchHoldsForTheOuterOne) {
    ListenerId c;
    signal.AddListener([&](int value) {
        if (value == 1) signal.Dispatch(2);
    });
    // In the inner dispatch of 2 this removes "c" before its turn. Back in the outer dispatch of
    // 1, "c" comes next but must be skipped as well, so the log stays empty.
    signal.AddListener([&](int value) {
        if (value == 2) signal.RemoveListener(c);
    });
    c = Record("c");
    signal.Dispatch(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SignalTest, ListenerOfADestroyedOwnerIsDroppedUncalled) {
    auto* owner = new Dummy;
    Dummy survivor;
    auto state = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = state;
    signal.AddListener(owner, [&, state = std::move(state)](int value) {
        heard.push_back("owned" + std::to_string(value));
    });
    signal.AddListener(&survivor, [&](int value) { heard.push_back("survivor" + std::to_string(value)); });
    signal.Dispatch(1);

    delete owner;
    // The count already leaves the dead owner's listener out, before another dispatch has run.
    // Release of the callback's state is checked only after that dispatch.
    EXPECT_EQ(signal.ListenerCount(), 1u);
    signal.Dispatch(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"owned1", "survivor1", "survivor2"}));
    EXPECT_TRUE(watched.expired());
}

TEST_F(SignalTest, OwnerAlreadyDestroyedAddsNothing) {
    auto* owner = new Dummy;
    // The reference is taken while the object lives and then outlasts it, so AddListener gets an
    // owner that is already gone and returns an id that tests false.
    const Ref<Object> gone = owner;
    delete owner;
    EXPECT_FALSE(signal.AddListener(gone, [&](int) { heard.push_back("ghost"); }));
    signal.Dispatch(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(SignalTest, EmptyCallbackIsRejected) {
    EXPECT_THROW(signal.AddListener(nullptr), std::invalid_argument);
    Dummy owner;
    EXPECT_THROW(signal.AddListener(&owner, nullptr), std::invalid_argument);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(SignalTest, ListenerExceptionReachesTheCallerAndLeavesTheSignalUsable) {
    ListenerId c;
    signal.AddListener([&](int value) {
        // The removal comes before the throw and must hold in spite of it: two listeners remain,
        // this one and "d". The exception ends the first dispatch before "d", so only d2 is
        // logged.
        signal.RemoveListener(c);
        if (value == 1) throw std::runtime_error("listener failed");
    });
    c = Record("c");
    Record("d");
    EXPECT_THROW(signal.Dispatch(1), std::runtime_error);
    EXPECT_EQ(signal.ListenerCount(), 2u);

    signal.Dispatch(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"d2"}));
}

TEST(SignalWithoutListeners, MakesNoStorageUntilItsFirstListener) {
    if (!AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    // Read before the signal is made, and compared after its scope closes, so construction and
    // destruction count too.
    const std::size_t before = AllocationCount();
    {
        ASignalT<int> signal;
        signal.Dispatch(1);
        signal.RemoveListener(ListenerId{});
        signal.RemoveAllListeners();
        EXPECT_EQ(signal.ListenerCount(), 0u);
    }
    EXPECT_EQ(AllocationCount() - before, 0u);

    ASignalT<int> signal;
    int heard = 0;
    const ListenerId id = signal.AddListener([&heard](int value) { heard += value; });
    signal.Dispatch(2);
    signal.RemoveListener(id);
    signal.Dispatch(3);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(SignalTest, DispatchDoesNotAllocateOnceWarm) {
    if (!AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    Dummy owner;
    int calls = 0;
    for (int i = 0; i < 8; ++i) signal.AddListener([&calls](int value) { calls += value; });
    signal.AddListener(&owner, [&calls](int value) { calls += value; });
    signal.AddListener([&](int value) {
        if (value == 1) signal.Dispatch(0);
    });
    // This first round, with its nested dispatch, may still allocate; the counter is read only
    // after it.
    signal.Dispatch(1);

    const std::size_t before = AllocationCount();
    for (int i = 0; i < 10; ++i) signal.Dispatch(1);
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Nine listeners add the value, and the value 1 is dispatched 11 times, once to warm up and 10
    // times counted. The nested dispatches pass 0 and add nothing, which gives 99.
    EXPECT_EQ(calls, 9 * 11);
}

}  // namespace
}  // namespace engine::testing
