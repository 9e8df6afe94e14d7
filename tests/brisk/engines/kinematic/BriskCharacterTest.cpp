/*
 * Drives a character's abilities and modules and checks which ones start, stop, block one another
 * or get stepped. The usual order is `CreateCharacter`, then `AddAbility` for each ability by
 * priority, and then `Start`, which switches the character on and runs its set-up. From there a
 * test changes the public answers of a `ScriptedAbility`, asks for a start or stop, and reads the
 * outcome from the return value, the active abilities and the shared `HookLog`. Automatic
 * abilities and modules move on with the frames of `sim`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KinematicEngineFixture.h"
#include "brisk/engines/kinematic/BriskCharacter.h"
#include "engine/physics/SphereCollider.h"

namespace KinematicTesting {
namespace {

using BriskEngines::BriskCharacters::Ability;
using BriskEngines::BriskCharacters::AbilityManagementTypes;
using BriskEngines::BriskCharacters::AbilityProcessAttribute;
using BriskEngines::BriskCharacters::AbilityStartTypeAttribute;
using BriskEngines::BriskCharacters::AbilityStopTypeAttribute;
using BriskEngines::BriskCharacters::BriskCharacter;
using BriskEngines::BriskCharacters::Module;
using Strings = std::vector<std::string>;

/// Start and stop hooks of every test ability, in order.
Strings& HookLog() {
    // One log for the whole process, so the hooks of different abilities can be compared in order.
    // It outlives a test, which is why the fixture's constructor empties it.
    static Strings log;
    return log;
}

/// An ability whose answers the test sets; it records its hooks. Managed by hand unless told otherwise.
class ScriptedAbility : public Ability<BriskCharacter> {
public:
    // Abilities that share a process number, such as 3 in `SameProcessTest`, exclude one another;
    // with the default -1 they can be active side by side. One management type serves for both
    // start and stop.
    explicit ScriptedAbility(std::int32_t inProcess = -1, AbilityManagementTypes management = AbilityManagementTypes::Manual)
        : Ability(AbilityProcessAttribute{inProcess}, AbilityStartTypeAttribute{management},
                  AbilityStopTypeAttribute{management}) {}

    bool CanStartAbility() override { return canStart; }
    bool CanStopAbility() override { return canStop; }
    void OnStartAbility() override { HookLog().push_back("start " + name()); }
    void OnStopAbility() override { HookLog().push_back("stop " + name()); }
    // Compares addresses, so an ability blocks or stops just the one object it was given, and no
    // real ability while the pointer is null.
    bool ShouldBlockAbilityStart(Ability<>* ability) override { return ability == blocks; }
    bool ShouldStopAbilityActivated(Ability<>* ability) override { return ability == stops; }
    void InitializeAbility() override { ++initializations; }
    void UpdateActiveAbility(float) override { ++activeSteps; }
    void UpdateInactiveAbility(float) override { ++inactiveSteps; }

    bool canStart = true;
    bool canStop = true;
    Ability<>* blocks = nullptr;
    Ability<>* stops = nullptr;
    int initializations = 0;
    int activeSteps = 0;
    int inactiveSteps = 0;
};

/// Same behaviour, another class: `Is`, `GetAbility` and `AbilityIsActive` look at the exact class.
class DerivedAbility : public ScriptedAbility {};

/// Started and stopped by the character whenever its own answers allow it.
class AutomaticAbility : public ScriptedAbility {
public:
    AutomaticAbility() : ScriptedAbility(-1, AbilityManagementTypes::Automatic) {}
};

class CountingModule : public Module<BriskCharacter> {
public:
    void InitializeModule() override { ++initializations; }
    void UpdateModule(float) override {
        ++steps;
        seenPosition = BriskCharacter()->transform().position();
    }
    int initializations = 0;
    int steps = 0;
    engine::Vector3 seenPosition;
};

/// A character on an object whose abilities are one object each, below it, listed in priority order.
class BriskCharacterTest : public KinematicEngineFixture {
protected:
    BriskCharacterTest() { HookLog().clear(); }

    // Leaves the object switched off, so that abilities, modules and settings can still be added
    // before set-up reads them. `AddAbility` and `Start` use `character`, so this comes first.
    BriskCharacter* CreateCharacter() {
        CreateEngine();
        engine::SceneObject* object = engine::SceneObject::Create("Hero");
        object->SetActive(false);
        auto* rigidbody = object->AddComponent<engine::Rigidbody>();
        character = object->AddComponent<BriskCharacter>();
        character->physicsBody = rigidbody;
        return character;
    }

    // Each call appends to `abilities`, so the order of the calls is the priority: the first one
    // added ranks highest. The object's name is what `HookLog` and `ActiveNames` show.
    template <class T = ScriptedAbility, class... Args>
    T* AddAbility(const std::string& name, Args... args) {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->transform().SetParent(&character->transform());
        T* ability = child->AddComponent<T>(args...);
        character->abilities.emplace_back(ability);
        return ability;
    }

    /// Switches the character on and runs its set-up step.
    void Start() {
        character->sceneObject().SetActive(true);
        // The first frame of a run has no physics step; the second one brings the step that does
        // the set-up.
        sim.RunFrames(2);
    }

    Strings ActiveNames() const {
        Strings names;
        for (const auto& ability : character->ActiveAbilities()) names.push_back(ability->name());
        return names;
    }

    BriskCharacter* character = nullptr;
};

struct SameProcessCase {
    const char* label;
    bool highStartsFirst;
    Strings active;
    Strings hooks;
};

class SameProcessTest : public BriskCharacterTest, public ::testing::WithParamInterface<SameProcessCase> {};

// Both abilities use process 3. If High starts first, Low is refused and the log holds just `start
// High`. If Low starts first, High displaces it, giving `start Low`, `stop Low`, `start High`.
// Either way High alone is left active.
TEST_P(SameProcessTest, TheAbilityListedFirstWinsWhicheverStartsFirst) {
    CreateCharacter();
    ScriptedAbility* high = AddAbility("High", 3);
    ScriptedAbility* low = AddAbility("Low", 3);
    Start();
    ScriptedAbility* first = GetParam().highStartsFirst ? high : low;
    ScriptedAbility* second = GetParam().highStartsFirst ? low : high;
    EXPECT_TRUE(character->TryStartAbility(first, false));
    EXPECT_EQ(character->TryStartAbility(second, false), !GetParam().highStartsFirst);
    EXPECT_EQ(ActiveNames(), GetParam().active);
    EXPECT_EQ(HookLog(), GetParam().hooks);
    EXPECT_EQ(character->ActiveAbilityCount(), 1);
    EXPECT_EQ(character->GetActiveAbilityInProcess(3), high);
}

INSTANTIATE_TEST_SUITE_P(Arbitration, SameProcessTest,
                         ::testing::Values(SameProcessCase{"HighFirst", true, {"High"}, {"start High"}},
                                           SameProcessCase{"LowFirst", false, {"High"}, {"start Low", "stop Low", "start High"}}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(BriskCharacterTest, ForceIgnoresCanStartButNotABlockingAbility) {
    CreateCharacter();
    ScriptedAbility* guard = AddAbility("Guard");
    ScriptedAbility* shy = AddAbility("Shy");
    Start();
    shy->canStart = false;
    EXPECT_FALSE(character->TryStartAbility(shy, false));
    EXPECT_TRUE(character->TryStartAbility(shy, true));
    // Shy has to be inactive again, otherwise the refusal below could come from its already
    // running instead of from Guard's block.
    EXPECT_TRUE(character->TryStopAbility(shy, false));
    ASSERT_TRUE(character->TryStartAbility(guard, false));
    guard->blocks = shy;
    EXPECT_FALSE(character->TryStartAbility(shy, true));
    EXPECT_FALSE(shy->Activated());
}

// `canStop` holds off an unforced stop request, but not another ability's start: the Crouch that
// refuses `TryStopAbility` is stopped when Jump starts and names it. Walk isn't named and has
// process -1, so it runs on beside Jump.
TEST_F(BriskCharacterTest, StartingStopsTheAbilitiesItSaysToStopAndStopRespectsCanStop) {
    CreateCharacter();
    ScriptedAbility* walk = AddAbility("Walk");
    ScriptedAbility* crouch = AddAbility("Crouch");
    ScriptedAbility* jump = AddAbility("Jump");
    Start();
    ASSERT_TRUE(character->TryStartAbility(walk, false));
    ASSERT_TRUE(character->TryStartAbility(crouch, false));
    jump->stops = crouch;
    crouch->canStop = false;
    EXPECT_FALSE(character->TryStopAbility(crouch, false));
    EXPECT_TRUE(character->TryStartAbility(jump, false));
    EXPECT_EQ(ActiveNames(), (Strings{"Walk", "Jump"}));
    EXPECT_FALSE(character->TryStopAbility(crouch, true)) << "already stopped";
    EXPECT_FALSE(character->TryStartAbility(jump, true)) << "already active";
}

TEST_F(BriskCharacterTest, SetUpInitialisesAbilitiesStartsThoseActiveAtStartThenModules) {
    CreateCharacter();
    ScriptedAbility* idle = AddAbility("Idle");
    idle->abilityActiveAtStart = true;
    ScriptedAbility* wave = AddAbility("Wave");
    engine::SceneObject* moduleObject = engine::SceneObject::Create("Module");
    moduleObject->transform().SetParent(&character->transform());
    auto* module = moduleObject->AddComponent<CountingModule>();
    character->modules.emplace_back(module);
    Start();
    EXPECT_EQ(idle->initializations, 1);
    EXPECT_EQ(wave->initializations, 1);
    EXPECT_EQ(module->initializations, 1);
    EXPECT_EQ(ActiveNames(), (Strings{"Idle"}));
    EXPECT_EQ(character->GetModule<CountingModule>(), module);
    // The counter is compared across two frames, not with a fixed total, because `Start` has
    // already run a step. After the first frame of a run each frame brings one step, hence plus 2.
    const int stepsBefore = module->steps;
    sim.RunFrames(2);
    EXPECT_EQ(module->steps, stepsBefore + 2);
    EXPECT_EQ(idle->activeSteps, wave->inactiveSteps);
}

// The derived class tells an exact match from an inheritance check: a running `DerivedAbility`
// doesn't count as an active `ScriptedAbility`, though it is one in C++.
TEST_F(BriskCharacterTest, LookUpsMatchTheExactClass) {
    CreateCharacter();
    ScriptedAbility* plain = AddAbility("Plain");
    DerivedAbility* derived = AddAbility<DerivedAbility>("Derived");
    Start();
    EXPECT_EQ(character->GetAbility<DerivedAbility>(), derived);
    EXPECT_EQ(character->GetAbility<ScriptedAbility>(), plain);
    EXPECT_TRUE(derived->Is<DerivedAbility>());
    EXPECT_FALSE(derived->Is<ScriptedAbility>());
    // `Name()` gives the class, whereas `name()`, used by the hooks, gives the scene object's
    // name, here `Derived`.
    EXPECT_EQ(derived->Name(), "DerivedAbility");
    ASSERT_TRUE(derived->TryStartAbility(false));
    EXPECT_TRUE(character->AbilityIsActive<DerivedAbility>());
    EXPECT_FALSE(character->AbilityIsActive<ScriptedAbility>());
    EXPECT_TRUE(derived->TryStopAbility(false));
    EXPECT_FALSE(character->AbilityIsActive<DerivedAbility>());
    EXPECT_EQ(character->GetActiveAbilityInProcess(-1), nullptr);
}

TEST_F(BriskCharacterTest, AutomaticAbilitiesStartAndStopThemselvesEachStep) {
    CreateCharacter();
    auto* automatic = AddAbility<AutomaticAbility>("Auto");
    ScriptedAbility* manual = AddAbility("Manual");
    automatic->canStop = false;
    Start();
    EXPECT_TRUE(automatic->Activated());
    EXPECT_FALSE(manual->Activated());
    automatic->canStop = true;
    // `canStart` is still true, so this also shows that an ability stopped in a step isn't started
    // again in that same step.
    sim.RunFrames(1);
    EXPECT_FALSE(automatic->Activated());
    // Needed before the next frames, where the automatic ability would otherwise start again.
    automatic->canStart = false;
    sim.RunFrames(2);
    EXPECT_FALSE(automatic->Activated());
}

// The object has no character above it and is in no `abilities` list, so the start fails with one
// error and a false result.
TEST_F(BriskCharacterTest, AnAbilityWithoutACharacterReportsIt) {
    engine::SceneObject* loose = engine::SceneObject::Create("Loose");
    auto* ability = loose->AddComponent<ScriptedAbility>();
    engine::LogCapture log;
    EXPECT_FALSE(ability->TryStartAbility(false));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no character"), 1u);
}

// Adding remembers the object's own layer, 5, and gives it the character's 12; removing puts 5
// back. A second removal must not restore 5 again, which the change to 7 brings to light.
TEST_F(BriskCharacterTest, ExtraCollidersTakeTheCharacterLayerUntilRemoved) {
    CreateCharacter();
    character->characterLayer = 12;
    Start();
    engine::SceneObject* held = engine::SceneObject::Create("Held");
    held->SetLayer(5);
    auto* collider = held->AddComponent<engine::SphereCollider>();
    character->AddExtraCollider(collider);
    EXPECT_EQ(held->layer(), 12);
    character->RemoveExtraCollider(collider);
    EXPECT_EQ(held->layer(), 5);
    held->SetLayer(7);
    character->RemoveExtraCollider(collider);  // no longer listed: its layer stays
    EXPECT_EQ(held->layer(), 7);
}

}  // namespace
}  // namespace KinematicTesting
