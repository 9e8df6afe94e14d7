/*
 * Drives a level's state machine through loading, switching, frame updates and destruction, and
 * checks the exact order of calls against one shared text journal. State hooks write entries such
 * as "First.OnStart" and listeners on the state classes' events write "First.OnStartEvent", so one
 * expected list covers both. The fixture empties the journal and subscribes before a level exists,
 * then unsubscribes when the test ends. Tests clear the journal again after their setup steps, so
 * that only the switch or frames being tested are compared.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "LevelFixture.h"
#include "engine/content/TypeRegistry.h"
#include "levels/LevelSceneStateMachine.h"

namespace FlowTests {

// The machine takes the level class as its template argument and the level derives from that
// machine, so the name has to be declared before the alias.
class RecordingLevel;
using RecordingMachine = Levels::LevelSceneStateMachine<RecordingLevel>;

/// What the states of the recording level did, in order ("First.OnStart", "First.OnStartEvent" …).
inline std::vector<std::string>& Journal() {
    // One journal serves states and listeners alike. It lives for the whole test run, so entries
    // stay until someone clears them.
    static std::vector<std::string> journal;
    return journal;
}

/// A state that writes each hook it runs into the journal under its class's `label`.
template <class S>
class RecordingState : public RecordingMachine::State<S> {
public:
    void OnStart() override { Write("OnStart"); }
    void OnUpdate() override { Write("OnUpdate"); }
    void OnFixedUpdate() override { Write("OnFixedUpdate"); }
    void OnLateUpdate() override { Write("OnLateUpdate"); }
    void OnEnd() override { Write("OnEnd"); }

private:
    // `S::label` is read inside a function body, which is compiled later than the class itself, so
    // S may still be incomplete when it derives from this template.
    static void Write(const char* hook) { Journal().push_back(std::string(S::label) + "." + hook); }
};

/// A level with two recording states; its load enters `First`.
class RecordingLevel : public RecordingMachine {
public:
    class First final : public RecordingState<First> {
    public:
        static constexpr const char* label = "First";
    };
    class Second final : public RecordingState<Second> {
    public:
        static constexpr const char* label = "Second";
    };
    /// Built by nobody: switching to it finds no state.
    class Missing final : public RecordingState<Missing> {
    public:
        static constexpr const char* label = "Missing";
    };

    void OnLoad() override { SwitchToState<First>(); }
    void OnLoaded() override {}

protected:
    // Runs as part of creating the level, before any frame: the first test already counts two
    // states then. OnLoad depends on this, because a switch to a class without a state does
    // nothing.
    void BuildStates() override {
        AddState(std::make_shared<First>());
        AddState(std::make_shared<Second>());
    }
};

}  // namespace FlowTests

ENGINE_REGISTER_TYPE(FlowTests::RecordingLevel) { type.Base<engine::Behaviour>(); }

namespace FlowTests {
namespace {

/// The recording level with a journal listener on every event of both state classes.
class LevelSceneStateMachineTest : public LevelTest {
protected:
    // Subscribing here, before a test creates its level, means the events of the very first load
    // are recorded too.
    LevelSceneStateMachineTest() {
        Journal().clear();
        Listen<RecordingLevel::First>("First");
        Listen<RecordingLevel::Second>("Second");
    }
    // A listener left behind would write a second copy of its entry in the next test and break the
    // exact journal comparisons.
    ~LevelSceneStateMachineTest() override {
        // The hubs outlive every level and every test.
        for (const Subscription& subscription : subscriptions) subscription.remove();
        Journal().clear();
    }

    // The events are reached through the class, so no state object is needed yet. Each label must
    // be the hook's entry plus "Event", because the beat test pairs them by that suffix.
    template <class S>
    void Listen(const std::string& label) {
        Subscribe(S::OnStartEvent(), label + ".OnStartEvent");
        Subscribe(S::OnUpdateEvent(), label + ".OnUpdateEvent");
        Subscribe(S::OnFixedUpdateEvent(), label + ".OnFixedUpdateEvent");
        Subscribe(S::OnLateUpdateEvent(), label + ".OnLateUpdateEvent");
        Subscribe(S::OnEndEvent(), label + ".OnEndEvent");
    }
    template <class Event>
    void Subscribe(Event& event, const std::string& entry) {
        // The entry is captured by copy, since the string passed in is a temporary that is gone
        // once Subscribe returns.
        auto handler = event.AddListener([entry] { Journal().push_back(entry); });
        // The event is captured by reference, which holds only because the hub outlives the
        // fixture. The handler is copied, as RemoveListener needs it to find this listener.
        subscriptions.push_back({[&event, handler] { event.RemoveListener(handler); }});
    }

    // Undoes one subscription. The std::function hides the event's type, so removals for different
    // events fit in one vector.
    struct Subscription {
        std::function<void()> remove;
    };
    std::vector<Subscription> subscriptions;
};

using Entries = std::vector<std::string>;

TEST_F(LevelSceneStateMachineTest, TheFirstFrameLoadsIntoTheFirstState) {
    RecordingLevel* level = CreateLevel<RecordingLevel>();
    // Creating the level builds its states but enters none; OnLoad makes the switch in the first
    // frame.
    EXPECT_EQ(level->CurrentState(), nullptr);
    ASSERT_EQ(level->States().size(), 2u);

    simulation.RunFrames(1);
    EXPECT_EQ(level->CurrentState(), level->GetState<RecordingLevel::First>());
    // Only the first two entries are compared, because the same frame may go on to update the
    // state it has just entered.
    EXPECT_EQ((Entries{Journal().begin(), Journal().begin() + 2}), (Entries{"First.OnStart", "First.OnStartEvent"}));
}

TEST_F(LevelSceneStateMachineTest, ASwitchEndsTheOldStateBeforeStartingTheNew) {
    RecordingLevel* level = CreateLevel<RecordingLevel>();
    // No frame has run, so this call enters First rather than OnLoad. The clear then drops its
    // start entries.
    level->SwitchToState<RecordingLevel::First>();
    Journal().clear();

    level->SwitchToState<RecordingLevel::Second>();
    EXPECT_EQ(Journal(), (Entries{"First.OnEnd", "First.OnEndEvent", "Second.OnStart", "Second.OnStartEvent"}));

    Journal().clear();
    // A null pointer is a real switch to no state: Second ends and nothing starts.
    level->SwitchToState(RecordingMachine::StatePointer{});
    EXPECT_EQ(Journal(), (Entries{"Second.OnEnd", "Second.OnEndEvent"}));
    EXPECT_EQ(level->CurrentState(), nullptr);
}

TEST_F(LevelSceneStateMachineTest, SwitchesThatChangeNothingRaiseNothing) {
    RecordingLevel* level = CreateLevel<RecordingLevel>();
    level->SwitchToState(RecordingMachine::StatePointer{});
    EXPECT_TRUE(Journal().empty()) << "no state to none";

    level->SwitchToState<RecordingLevel::First>();
    Journal().clear();
    // Asking for the current state again, by template or by type index, must not restart it.
    // Asking for an unbuilt class is ignored and not treated as a switch to none, so First stays
    // current.
    level->SwitchToState<RecordingLevel::First>();
    level->SwitchToState(std::type_index(typeid(RecordingLevel::First)));
    level->SwitchToState<RecordingLevel::Missing>();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(level->CurrentState(), level->GetState<RecordingLevel::First>());
}

TEST_F(LevelSceneStateMachineTest, EachBeatRunsTheHookThenTheEvent) {
    RecordingLevel* level = CreateLevel<RecordingLevel>();
    simulation.RunFrames(2);  // the first frame loads; a physics step may come before it
    Journal().clear();
    simulation.RunFrames(3);

    std::size_t updates = 0;
    for (std::size_t i = 0; i < Journal().size(); ++i) {
        const std::string& entry = Journal()[i];
        // Events are checked as the follower of their hook, so they are skipped here.
        if (entry.ends_with("Event")) continue;
        // A hook in last place would mean its event never came; stopping here also keeps the read
        // of `i + 1` in bounds.
        ASSERT_LT(i + 1, Journal().size());
        EXPECT_EQ(Journal()[i + 1], entry + "Event") << "entry " << i;
        updates += entry == "First.OnUpdate" ? 1 : 0;
    }
    // Three frames give exactly three updates. Fixed steps follow the physics clock rather than
    // the frame count, so the test only asks that they occur.
    EXPECT_EQ(updates, 3u);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "First.OnFixedUpdate"), Journal().end());
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "First.OnLateUpdate"), Journal().end());
    EXPECT_EQ(level->CurrentState(), level->GetState<RecordingLevel::First>());
}

TEST_F(LevelSceneStateMachineTest, StatesAreFoundByExactClassAndARemovedCurrentStateStaysCurrent) {
    RecordingLevel* level = CreateLevel<RecordingLevel>();
    RecordingLevel::First* first = level->GetState<RecordingLevel::First>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level(), level);
    EXPECT_EQ(level->GetState<RecordingLevel::Missing>(), nullptr);

    level->SwitchToState<RecordingLevel::First>();
    // Removing a state takes it out of the lookup at once but does not end it. It stays current
    // until the next switch, which still runs its OnEnd.
    level->RemoveState(first);
    EXPECT_EQ(level->GetState<RecordingLevel::First>(), nullptr);
    EXPECT_EQ(level->CurrentState(), first);
    Journal().clear();
    level->SwitchToState<RecordingLevel::Second>();
    EXPECT_EQ(Journal().front(), "First.OnEnd");
}

TEST_F(LevelSceneStateMachineTest, EventHubsBelongToTheStateClassAndOutliveLevels) {
    EXPECT_NE(&RecordingLevel::First::EventBusHub(), &RecordingLevel::Second::EventBusHub());
    RecordingLevel* level = CreateLevel<RecordingLevel>();
    EXPECT_EQ(&level->GetState<RecordingLevel::First>()->EventBusHubInstance(), &RecordingLevel::First::EventBusHub());

    // The level goes away at once, without waiting for a frame, so the instance is already null on
    // the next line. The clear below drops whatever the destruction wrote.
    engine::Object::DestroyImmediate(&level->sceneObject());
    EXPECT_EQ(RecordingLevel::Instance(), nullptr);
    Journal().clear();

    RecordingLevel* next = CreateLevel<RecordingLevel>("Next");
    EXPECT_EQ(RecordingLevel::Instance(), next);
    // The new level has its own Second object, yet the listeners added in the fixture's
    // constructor fire exactly once, because they hang on the class and not on an instance.
    next->SwitchToState<RecordingLevel::Second>();
    EXPECT_EQ(Journal(), (Entries{"Second.OnStart", "Second.OnStartEvent"})) << "listeners added before stay subscribed";
}

}  // namespace
}  // namespace FlowTests
