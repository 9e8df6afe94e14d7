/*
 * Drives a state machine component through collecting its sibling states, switching between them
 * and passing the frame beats to the active one. The states append their calls to one static
 * journal, so a test can compare exact call sequences across several states. The journal outlives
 * a test, which is why the fixture clears it before building a new object. The states have to be
 * on the object before the machine, because it gathers them as it wakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisk/patterns/ComponentStateMachine.h"
#include "brisk/patterns/State.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"

namespace BriskStateMachineTest {

class Machine;

/// Every state call, as "label:Call", in call order.
std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

class Noted : public BriskKit::DesignPatterns::State<Machine> {
public:
    explicit Noted(std::string inLabel) : label(std::move(inLabel)) {}
    void StartState() override {
        State::StartState();
        Note("Start");
    }
    void EndState() override {
        State::EndState();
        Note("End");
    }
    void UpdateState() override { Note("Update"); }
    void FixedUpdateState() override { Note("Fixed"); }
    void LateUpdateState() override { Note("Late"); }

private:
    void Note(const char* call) { Journal().push_back(label + ":" + call); }
    std::string label;
};

class Walk : public Noted {
public:
    Walk() : Noted("walk") {}
};
class Drive : public Noted {
public:
    Drive() : Noted("drive") {}
};
/// Derives from `Drive`: a lookup by `Drive` must not find it.
class Sprint : public Drive {};

class Machine : public BriskKit::DesignPatterns::ComponentStateMachine<Machine> {};

namespace {

class ComponentStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        object = engine::SceneObject::Create("Walker");
        walk = object->AddComponent<Walk>();
        // Added ahead of `Drive` on purpose of order: a lookup by `Drive` that also accepted
        // derived classes would meet this one first and return the wrong state.
        sprint = object->AddComponent<Sprint>();
        drive = object->AddComponent<Drive>();
        machine = object->AddComponent<Machine>();  // wakes at once and collects the three
    }

    engine::Simulation sim{0.02};  // one physics step per frame
    engine::SceneObject* object = nullptr;
    Walk* walk = nullptr;
    Sprint* sprint = nullptr;
    Drive* drive = nullptr;
    Machine* machine = nullptr;
};

TEST_F(ComponentStateMachineTest, CollectsItsObjectsStatesInComponentOrderAsTheirContext) {
    ASSERT_EQ(machine->States().size(), 3u);
    EXPECT_EQ(machine->States()[0].Get(), walk);
    EXPECT_EQ(machine->States()[1].Get(), sprint);
    EXPECT_EQ(machine->States()[2].Get(), drive);
    for (const auto& state : machine->States()) EXPECT_EQ(state->Context(), machine);
    EXPECT_EQ(machine->State(), nullptr) << "a machine starts with no active state";
}

TEST_F(ComponentStateMachineTest, GetStateMatchesTheExactClassOnly) {
    EXPECT_EQ(machine->GetState<Drive>(), drive);
    EXPECT_EQ(machine->GetState<Sprint>(), sprint);
    // All three states derive from `Noted`, but none is exactly that class, so the lookup yields
    // null.
    EXPECT_EQ(machine->GetState<Noted>(), nullptr);
}

TEST_F(ComponentStateMachineTest, SwitchingEndsTheActiveStateAndNeverRestartsIt) {
    machine->SwitchToState<Walk>();
    // The same state again, this time by pointer: the journal must still hold a single start and
    // no end.
    machine->SwitchToState(walk);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"walk:Start"}));
    EXPECT_TRUE(walk->Activate());

    machine->SwitchToState<Drive>();
    EXPECT_FALSE(walk->Activate());
    EXPECT_TRUE(drive->Activate());

    // Null is a valid target: it ends the active state and leaves the machine with none.
    machine->SwitchToState(nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"walk:Start", "walk:End", "drive:Start", "drive:End"}));
    EXPECT_EQ(machine->State(), nullptr);
    EXPECT_FALSE(drive->Activate());
}

TEST_F(ComponentStateMachineTest, SwitchingToAMissingClassChangesNothing) {
    machine->SwitchToState(walk);
    // With `drive` off the list the switch by class finds no target, and the machine must keep
    // `walk` active rather than fall back to no state.
    machine->RemoveState(drive);
    machine->SwitchToState<Drive>();
    EXPECT_EQ(machine->State(), walk);
}

TEST_F(ComponentStateMachineTest, StatesAskTheirMachineToSwitch) {
    // The state reaches the machine through the context it was given when collected, so no machine
    // is passed here.
    drive->EnableState();
    EXPECT_EQ(machine->State(), drive);
    drive->DisableState();
    EXPECT_EQ(machine->State(), nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"drive:Start", "drive:End"}));
}

TEST_F(ComponentStateMachineTest, RemovingTheActiveStateLeavesItActive) {
    machine->SwitchToState(walk);
    // Removal only takes the state off the list: lookups by class stop finding it, while the
    // active state stays set and does not end.
    machine->RemoveState(walk);
    EXPECT_EQ(machine->States().size(), 2u);
    EXPECT_EQ(machine->State(), walk);
    EXPECT_TRUE(walk->Activate());
    EXPECT_EQ(machine->GetState<Walk>(), nullptr);
}

TEST_F(ComponentStateMachineTest, OnlyTheActiveStateHearsTheBeats) {
    sim.RunFrames(1);  // the machine starts
    machine->SwitchToState(drive);
    // Drops the "drive:Start" entry, so the comparison below sees beats alone. The next frame
    // holds one physics step, which runs before the update and the late update.
    Journal().clear();
    sim.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"drive:Fixed", "drive:Update", "drive:Late"}));

    machine->SwitchToState(nullptr);
    // Drops "drive:End" and the earlier beats, so any entry after this would be a beat sent to an
    // inactive state.
    Journal().clear();
    sim.RunFrames(3);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ComponentStateMachineTest, AStateOfNoMachineReportsInsteadOfSwitching) {
    engine::LogCapture log;
    // This object has no machine, so nothing ever gives the state a context.
    Walk* loose = engine::SceneObject::Create("Loose")->AddComponent<Walk>();
    loose->EnableState();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "State.EnableState on \"Loose\": the state belongs to no state machine"), 1u);
    EXPECT_FALSE(loose->Activate());
}

TEST_F(ComponentStateMachineTest, AddingANullStateIsReported) {
    engine::LogCapture log;
    machine->AddState(nullptr);
    // The null is refused, not stored: the list keeps the three states collected at wake-up.
    EXPECT_EQ(machine->States().size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddState on \"Walker\": the state is null"), 1u);
}

}  // namespace
}  // namespace BriskStateMachineTest
