/*
 * Covers the event bus from the hub down to a single action. A hub creates one action per event
 * class on the first request and returns the same one afterwards, while an action keeps an ordered
 * list of handlers and runs them on Invoke. Most handlers write to a journal, so the tests check
 * the order of the calls as well as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tarvo-tools/core/patterns/EventBus.h"

namespace EventBusTests {

using namespace TarvoTools::Core::DesignPatterns;

// The events have no members of their own: the class is the key in a hub, and the template
// arguments set what Invoke takes.
struct OnStartEvent : EventBus::EventBusAction<> {};
struct OnScoreEvent : EventBus::EventBusAction<int> {};

/// A listener object whose member function is subscribed by identity.
struct Recorder {
    // Points to a journal owned by the test, which must outlive the recorder.
    std::vector<std::string>* journal;
    std::string label;
    void Heard() { journal->push_back(label); }
};

TEST(EventBusHub, GetCreatesOnceAndHubsAreSeparate) {
    EventBusHub hub;
    OnStartEvent& first = hub.Get<OnStartEvent>();
    EXPECT_EQ(&hub.Get<OnStartEvent>(), &first);
    EventBusHub other;
    EXPECT_NE(&other.Get<OnStartEvent>(), &first);
    // The static Get works on the shared hub, so both paths must lead to one action.
    EXPECT_EQ(&EventBus::Get<OnStartEvent>(), &EventBus::eventBusHub().Get<OnStartEvent>());
}

TEST(EventBusHub, BindOfARegisteredClassLogsOnceAndReturnsTheRegisteredAction) {
    EventBusHub hub;
    engine::LogCapture log;
    BaseEventBusAction& bound = hub.Bind<OnScoreEvent>();
    EXPECT_TRUE(log.entries().empty()) << "a first bind is silent";
    EXPECT_EQ(&bound, &hub.Get<OnScoreEvent>());

    EXPECT_EQ(&hub.Bind<OnScoreEvent>(), &bound);
    // Repeats the bind with a type value instead of a template argument. Each of the two repeats
    // logs one error, which makes the count of 2 below.
    EXPECT_EQ(&hub.Bind(EventBusActionType::Of<OnScoreEvent>()), &bound);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "EventBusAction already registered for type EventBusTests.OnScoreEvent"),
              2u);
}

class EventBusActionTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    OnStartEvent action;
    // The handler captures the fixture and its own copy of the label, so it can be kept and called
    // later in the test.
    EventBusHandler<> Note(std::string label) {
        return [this, label] { journal.push_back(label); };
    }
};

TEST_F(EventBusActionTest, InvokeWithoutListenersDoesNothing) {
    action.Invoke();
    action.RemoveListener(Note("never added"));
    EXPECT_EQ(action.ListenerCount(), 0u);
}

TEST_F(EventBusActionTest, HandlerAddedTwiceRunsTwiceAndRemoveTakesTheNewestSubscription) {
    const auto a = action.AddListener(Note("a"));
    action.AddListener(Note("b"));
    // Adds the handler returned by the first AddListener, so the list holds it at both ends.
    // Removing the newest leaves a, b; removing the oldest would leave b, a.
    action.AddListener(a);
    action.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    journal.clear();
    action.RemoveListener(a);
    action.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventBusActionTest, MemberFunctionsAreTheSameHandlerPerObject) {
    Recorder left{&journal, "left"};
    Recorder right{&journal, "right"};
    action.AddListener(&left, &Recorder::Heard);
    action.AddListener(&right, &Recorder::Heard);
    action.AddListener(&left, &Recorder::Heard);
    // No handler value was kept, so object and function together name the subscription. The two
    // removals leave only the first entry for left.
    action.RemoveListener(&left, &Recorder::Heard);
    action.RemoveListener(&right, &Recorder::Heard);
    action.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"left"}));
}

TEST_F(EventBusActionTest, RemoveAllListenerEmptiesTheActionButKeepsItRegistered) {
    EventBusHub hub;
    hub.Get<OnStartEvent>().AddListener(Note("x"));
    hub.Get<OnStartEvent>().RemoveAllListener();
    hub.Get<OnStartEvent>().Invoke();
    EXPECT_TRUE(journal.empty());
    engine::LogCapture log;
    // Registration can only be seen through a hub, which is why this test uses one. The error from
    // a repeated bind shows that the emptied action is still there.
    hub.Bind<OnStartEvent>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "still registered";
}

TEST_F(EventBusActionTest, ChangesDuringAnInvokeApplyToLaterInvokes) {
    EventBusHandler<> late = Note("late");
    EventBusHandler<> removed = Note("removed");
    action.AddListener([&] {
        journal.push_back("first");
        // Runs on every Invoke, so the second one subscribes late again. That further entry does
        // not run until a third Invoke, and the journal shows late once.
        action.AddListener(late);
        action.RemoveListener(removed);
    });
    action.AddListener(removed);
    action.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first"})) << "no removed handler runs, no new one yet";

    journal.clear();
    action.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventBusActionTest, RemovingEverythingFromAHandlerStopsTheRestOfTheInvoke) {
    action.AddListener([&] {
        journal.push_back("clearing");
        action.RemoveAllListener();
    });
    action.AddListener(Note("after"));
    action.Invoke();
    // The handler removed itself too, so this second Invoke finds no listeners and the journal
    // keeps its single entry.
    action.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"clearing"}));
}

TEST(EventBusActionWithArgument, InvokePassesTheArgumentToEveryHandler) {
    OnScoreEvent scored;
    std::vector<int> seen;
    scored.AddListener([&](int score) { seen.push_back(score); });
    scored.AddListener([&](int score) { seen.push_back(score * 10); });
    scored.Invoke(7);
    EXPECT_EQ(seen, (std::vector<int>{7, 70}));
}

}  // namespace EventBusTests
