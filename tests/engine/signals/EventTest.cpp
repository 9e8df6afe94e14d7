/*
 * Checks an event that runs two kinds of callbacks: bound calls set as a list, and listeners added
 * at run time. Both write to one log that is cleared before each fixture test, which shows their
 * order and the arguments they got. Copies are told from originals by the names in that log.
 * Further tests cover listeners that change the event while it runs, listeners tied to an owner,
 * and storage prepared ahead of the first listener.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/signals/Event.h"
#include "../routines/AllocationCounter.h"

namespace engine {
namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

/// A bound call that records its name and the bool the event passes.
class RecordingCall final : public BoundCall {
public:
    explicit RecordingCall(std::string name) : name_(std::move(name)) {}
    void Run(const void* const* eventArguments) override {
        // The arguments come as untyped pointers, so the cast must match the event's argument
        // type: this call fits only events whose first argument is a bool.
        Heard().push_back(name_ + (*static_cast<const bool*>(eventArguments[0]) ? ":on" : ":off"));
    }
    // The added mark makes copying visible: the clone of "a" logs as "a'".
    std::unique_ptr<BoundCall> Clone() const override { return std::make_unique<RecordingCall>(name_ + "'"); }

private:
    std::string name_;
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
    }

    // The event must come back without its calls being cloned, or the tests would see "a'" where
    // they expect "a".
    static Event<bool> Wired() {
        Event<bool> event;
        std::vector<std::unique_ptr<BoundCall>> calls;
        calls.push_back(std::make_unique<RecordingCall>("a"));
        calls.push_back(std::make_unique<RecordingCall>("b"));
        event.SetBoundCalls(std::move(calls));
        return event;
    }
};

TEST_F(EventTest, BoundCallsRunInOrderBeforeRunTimeListenersWithTheEventsArguments) {
    Event<bool> event = Wired();
    event.AddListener([](bool on) { Heard().push_back(on ? "listener:on" : "listener:off"); });
    event.Invoke(true);
    event.Invoke(false);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a:on", "b:on", "listener:on", "a:off", "b:off", "listener:off"}));
}

TEST_F(EventTest, ACopyHasTheBoundCallsButNotTheRunTimeListeners) {
    Event<bool> original = Wired();
    original.AddListener([](bool) { Heard().push_back("listener"); });
    Event<bool> copy(original);
    Event<bool> assigned;
    // Assignment replaces the bound calls but leaves the target's own listeners, so this one still
    // runs, after the two cloned calls.
    assigned.AddListener([](bool) { Heard().push_back("assigned's own"); });
    assigned = original;

    copy.Invoke(true);
    assigned.Invoke(true);

    EXPECT_EQ(copy.ListenerCount(), 0u);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a':on", "b':on", "a':on", "b':on", "assigned's own"}));
    EXPECT_EQ(original.boundCallCount(), 2u);
}

TEST_F(EventTest, ListenersMayRewireTheEventWhileItRuns) {
    Event<> event;
    std::vector<int> calls;
    ListenerId second;
    event.AddListener([&] {
        calls.push_back(1);
        // In the first run this drops the second listener before its turn, and the listener added
        // next waits. The second run logs 1, adds one more that waits, and then calls the one
        // added earlier: 1, 1, 3.
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back(3); });
    });
    second = event.AddListener([&] { calls.push_back(2); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(EventTest, AListenerBoundToAnOwnerGoesWithIt) {
    Event<> event;
    SceneManager::CreateScene("Test");
    SceneObject* owner = SceneObject::Create("Owner");
    int heard = 0;
    event.AddListener(Ref<Object>(owner), [&] { ++heard; });
    event.Invoke();
    Object::DestroyImmediate(owner);
    // The owner is gone by now, so this run must not raise the count above 1.
    event.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(EventListeners, APreparedEventTakesItsFirstListenerWithoutAllocating) {
    using testing::AllocationCount;
    using testing::AllocationCountingActive;
    if (!AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    int heard = 0;
    Event<int> prepared;
    prepared.PrepareListeners();
    // Read after the preparation, so only what adding the listener itself allocates is counted.
    std::size_t before = AllocationCount();
    const ListenerId id = prepared.AddListener([&heard](int value) { heard += value; });
    EXPECT_EQ(AllocationCount() - before, 0u);
    prepared.Invoke(2);
    prepared.RemoveListener(id);
    prepared.Invoke(3);
    EXPECT_EQ(heard, 2);

    Event<int> unprepared;
    before = AllocationCount();
    unprepared.AddListener([&heard](int value) { heard += value; });
    EXPECT_GT(AllocationCount() - before, 0u) << "the list is made at the first listener otherwise";
}

}  // namespace
}  // namespace engine
