/*
 * Checks an obstacle and the interactable it carries: how far it must be pushed to count as moved,
 * what an explosion switches off, and how an interactable gathers its modules and calls them. The
 * recording modules write their labels into one static list, from which the order of reactions is
 * read. The last test wakes crates with and without preparation and compares the allocations
 * counted around the waking.
 */
#include <vector>

#include "../../engine/routines/AllocationCounter.h"
#include "ConvoyFixture.h"
#include "RecordingModule.h"

namespace ConvoyTesting {
namespace {

using ObstacleTest = ConvoyFixture;

TEST_F(ObstacleTest, CountsAsMovedOnlyBeyondAboutSevenTenthsOfAUnit) {
    // The pushes bracket the threshold without pinning it: 1.0 counts as moved and 0.5 does not,
    // so a change of the limit inside that gap still passes.
    struct Case { float push; bool moved; };
    float x = 0.0f;
    for (const Case c : {Case{1.0f, true}, Case{0.5f, false}, Case{0.0f, false}}) {
        x += 10.0f;  // apart, so the obstacles do not push each other
        Obstacle* obstacle = CreateObstacle({x, 0.0f, 4.0f});
        // The frame has to run before the push, because the starting position is taken then;
        // pushed earlier, the obstacle would measure its move from the pushed place.
        sim.RunFrames(1);
        EXPECT_EQ(obstacle->InitialPosition(), Vector3(x, 0.0f, 4.0f)) << "taken on its first frame";
        obstacle->transform().SetPosition(Vector3(x, 0.0f, 4.0f + c.push));
        EXPECT_EQ(obstacle->HasMoved(), c.moved) << "pushed " << c.push;
    }
}

TEST_F(ObstacleTest, ExplodeTakesItOutOfPhysicsAndDisarmsIt) {
    Obstacle* obstacle = CreateObstacle({0.0f, 0.0f, 0.0f});
    sim.RunFrames(1);
    obstacle->Explode();
    EXPECT_TRUE(obstacle->rigidbody->isKinematic());
    EXPECT_FALSE(obstacle->rigidbody->detectCollisions());
    EXPECT_FALSE(obstacle->GetInteractable()->interactableTrigger->activeSelf());
}

TEST_F(ObstacleTest, InteractableFindsItsModulesAndDisarmsBeforeTheyReactInOrder) {
    // The list is static and outlives a test, so labels left by earlier reactions would stand
    // before the two expected here.
    RecordingModule::Reactions().clear();
    engine::SceneObject* object = engine::SceneObject::Create("Crate");
    // Built switched off, so that the modules, their labels and the trigger are in place before
    // the interactable wakes and gathers its modules.
    object->SetActive(false);
    auto* interactable = object->AddComponent<Interactable>();
    auto* first = object->AddComponent<RecordingModule>();
    first->label = "first";
    auto* second = object->AddComponent<RecordingModule>();
    second->label = "second";
    engine::SceneObject* trigger = engine::SceneObject::Create("Trigger");
    trigger->transform().SetParent(&object->transform());
    interactable->interactableTrigger = trigger;
    object->SetActive(true);

    ASSERT_EQ(interactable->interactableModules.size(), 2u);
    EXPECT_EQ(first->GetInteractable(), interactable);
    EXPECT_EQ(second->GetInteractable(), interactable);

    interactable->Interact(nullptr);
    EXPECT_EQ(RecordingModule::Reactions(), (std::vector<std::string>{"first", "second"}));
    // The flag starts out true, so false shows that the module did react and found the trigger off
    // at that moment.
    EXPECT_FALSE(first->triggerWasActive) << "the trigger is off before any module reacts";
    interactable->SetTriggerActive(true);
    EXPECT_TRUE(trigger->activeSelf());
}

TEST_F(ObstacleTest, AnInteractablePreparedAheadFindsTheSameModulesAtItsWakingWithoutAllocating) {
    // A switched-off crate with an interactable and two modules, prepared as a tree built asleep is.
    const auto crate = [](bool prepared) {
        engine::SceneObject* object = engine::SceneObject::Create("Crate");
        object->SetActive(false);
        auto* interactable = object->AddComponent<Interactable>();
        object->AddComponent<RecordingModule>()->label = "first";
        object->AddComponent<RecordingModule>()->label = "second";
        // Preparing comes after both modules are added and while the crate is still off, so the
        // gathering is done before the measured waking.
        if (prepared) interactable->PrepareWake();
        return interactable;
    };
    // The engine's activation lists, warm and with room: more crates woken, then gone.
    for (int i = 0; i < 4; ++i) {
        Interactable* warm = crate(true);
        warm->sceneObject().SetActive(true);
        engine::Object::DestroyImmediate(&warm->sceneObject());
    }
    // The unprepared crate is the control: its count must be above zero, or a zero for the
    // prepared one would prove nothing.
    for (const bool prepared : {false, true}) {
        Interactable* interactable = crate(prepared);
        // The two readings enclose the activation alone; building the crate and filling the
        // comparison vector stay outside the count.
        const std::size_t before = engine::testing::AllocationCount();
        interactable->sceneObject().SetActive(true);
        const std::size_t allocations = engine::testing::AllocationCount() - before;
        std::vector<Convoys::Interactables::InteractableModule*> modules;
        interactable->GetComponents(modules);
        ASSERT_EQ(interactable->interactableModules.size(), 2u) << "prepared " << prepared;
        for (std::size_t i = 0; i < modules.size(); ++i) {
            EXPECT_EQ(interactable->interactableModules[i].Get(), modules[i]);
            EXPECT_EQ(modules[i]->GetInteractable(), interactable);
        }
        // Without a working counter the difference means nothing, but the module checks above have
        // still run for both crates.
        if (!engine::testing::AllocationCountingActive()) continue;
        if (prepared) {
            EXPECT_EQ(allocations, 0u);
        } else {
            EXPECT_GT(allocations, 0u) << "gathering unprepared allocates, so the count can see it";
        }
    }
}

}  // namespace
}  // namespace ConvoyTesting
