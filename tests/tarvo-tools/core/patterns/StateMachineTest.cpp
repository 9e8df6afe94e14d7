/*
 * Checks two kinds of state machine by having their states write to a shared journal: one finds
 * its states as components on its own scene object, the other works on enum values and gets
 * callbacks from a target. Entries read "label:event", so comparing the journal checks both which
 * callbacks ran and in what order. The journal is static and outlives a test, so it must be
 * cleared before the stretch being measured. Simulated frames drive the updates; the enum machine
 * receives them through an updater component in the scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/patterns/StateMachineBehaviour.h"
#include "tarvo-tools/core/patterns/StateMachineLite.h"

namespace StateMachineTests {

using namespace TarvoTools::Core::DesignPatterns;

std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

struct Machine : StateMachineBehaviour<Machine> {};

// Start and end call the base version before writing their entry, while the three frame passes
// replace it. `label()` is pure virtual, so no object can be exactly a `Noting`, which the
// exact-class lookup test relies on.
struct Noting : State<Machine> {
    virtual std::string label() const = 0;
    void StartState() override {
        State::StartState();
        Journal().push_back(label() + ":start");
    }
    void EndState() override {
        State::EndState();
        Journal().push_back(label() + ":end");
    }
    void UpdateState() override { Journal().push_back(label() + ":update"); }
    void FixedUpdateState() override { Journal().push_back(label() + ":fixed"); }
    void LateUpdateState() override { Journal().push_back(label() + ":late"); }
};
struct Idle : Noting {
    std::string label() const override { return "idle"; }
};
struct Walk : Noting {
    std::string label() const override { return "walk"; }
};
/// Derives from `Walk`: looking up `Walk` must not find it.
struct Sprint : Walk {
    std::string label() const override { return "sprint"; }
};

class StateMachineBehaviourTest : public ::testing::Test {
protected:
    engine::Simulation sim{1.0 / 50.0};  // one physics step per frame
    // Must stay below `sim`, because `Build()` creates and activates scene objects and needs the
    // simulation in place first.
    Machine* machine = Build();

    Machine* Build() {
        engine::SceneObject* o = engine::SceneObject::Create("Machine");
        o->SetActive(false);  // states first, so the machine finds them when it awakes
        // `Sprint` comes before `Walk`, so a lookup that accepted derived classes would return it
        // when asked for `Walk`.
        o->AddComponent<Sprint>();
        o->AddComponent<Idle>();
        o->AddComponent<Walk>();
        Machine* m = o->AddComponent<Machine>();
        o->SetActive(true);
        Journal().clear();
        return m;
    }
};

TEST_F(StateMachineBehaviourTest, FindsItsStatesInComponentOrderAndStartsWithNone) {
    ASSERT_EQ(machine->States().size(), 3u);
    EXPECT_NE(dynamic_cast<Sprint*>(machine->States()[0].Get()), nullptr);
    // The machine has made itself the context of its states by the time it has awakened.
    EXPECT_EQ(machine->States()[1]->Context(), machine);
    EXPECT_EQ(machine->CurrentState(), nullptr);
    sim.RunFrames(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(StateMachineBehaviourTest, GetStateMatchesTheExactClass) {
    EXPECT_NE(machine->GetState<Walk>(), nullptr);
    // `typeid` on a dereferenced polymorphic pointer gives the object's real class. The null check
    // alone would also pass for a `Sprint`.
    EXPECT_EQ(typeid(*machine->GetState<Walk>()), typeid(Walk));
    EXPECT_EQ(machine->GetState<Noting>(), nullptr);
}

TEST_F(StateMachineBehaviourTest, SwitchingEndsTheOldStateAndStartsTheNewOneButNeverRestarts) {
    machine->SwitchToState<Idle>();
    // Switching to the state that is already current adds nothing, so the journal holds one
    // "idle:start" and no end before the switch to `Walk`.
    machine->SwitchToState<Idle>();
    machine->SwitchToState<Walk>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"idle:start", "idle:end", "walk:start"}));
    // The call returns true on the current state and false on another one.
    EXPECT_TRUE(machine->GetState<Walk>()->Activate());
    EXPECT_FALSE(machine->GetState<Idle>()->Activate());
}

TEST_F(StateMachineBehaviourTest, OnlyTheCurrentStateGetsTheFramePasses) {
    // Makes `Idle` current through the state itself instead of through the machine.
    machine->GetState<Idle>()->EnableState();
    // This frame goes unmeasured, which keeps the start entry and any first-frame effects out of
    // the comparison.
    sim.RunFrames(1);
    Journal().clear();
    sim.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"idle:fixed", "idle:update", "idle:late"}));

    Journal().clear();
    // The end entry is the last one: no state is current afterwards, so the next frame writes
    // nothing.
    machine->GetState<Idle>()->DisableState();
    sim.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"idle:end"}));
}

enum class Door { Closed, Open };

struct DoorLogic : StateMachineLiteTarget<Door> {
    int asked = 0;
    StateMethodCache StateMethods(Door state) override {
        ++asked;
        // The callbacks run after this function has returned, so they capture the name by value; a
        // reference to this local would dangle.
        const std::string name = state == Door::Open ? "open" : "closed";
        // The slots run from start and update to end, with two left empty in between to show that
        // a state may omit callbacks.
        return {[name] { Journal().push_back(name + ":start"); }, [name] { Journal().push_back(name + ":update"); },
                {}, {}, [name] { Journal().push_back(name + ":end"); }};
    }
};

TEST(StateMachineLite, IsDrivenByTheUpdaterUntilDestroyed) {
    engine::Simulation sim;
    engine::SceneObject::Create("Updater")->AddComponent<StateMachineUpdater>();
    // Declared before the machine, which keeps its address and asks it for callbacks later. Locals
    // are destroyed in reverse order, so the target outlives the machine.
    DoorLogic logic;
    Journal().clear();
    StateMachineLite<Door> door(&logic, Door::Closed);
    sim.RunFrames(3);
    // Three frames of 1/60 s make 0.05 s in the first state.
    EXPECT_NEAR(door.ElapsedTimeInState(), 3.0f / 60.0f, 1e-5f);

    door.SetState(Door::Open);
    // Setting the current state again is ignored; otherwise the previous state would now be `Open`
    // and the journal would hold a second "open:start".
    door.SetState(Door::Open);
    EXPECT_EQ(door.State(), Door::Open);
    EXPECT_EQ(door.PreviousState(), Door::Closed);
    EXPECT_EQ(door.ElapsedTimeInState(), 0.0f);
    door.SetState(Door::Closed);
    // One lookup was for `Closed` and one for `Open`; the return to `Closed` reuses the stored
    // callbacks.
    EXPECT_EQ(logic.asked, 2) << "each state's callbacks are looked up once";

    // Stops the updates without ending the current state: the journal closes with "closed:start",
    // with no end entry and nothing from the two later frames.
    door.Destroy();
    sim.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"closed:start", "closed:update", "closed:update", "closed:update",
                                                   "closed:end", "open:start", "open:end", "closed:start"}));
}

TEST(StateMachineLite, NullTargetIsRefused) {
    EXPECT_THROW(StateMachineLite<Door>(nullptr, Door::Closed), std::invalid_argument);
}

}  // namespace StateMachineTests
