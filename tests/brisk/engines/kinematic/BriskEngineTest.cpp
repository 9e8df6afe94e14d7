/*
 * Puts recording bodies under one engine and checks the order in which it simulates them, how a
 * body follows its carrier, and when bodies join, leave or get destroyed. The engine's state is
 * static, so layers and queues are read through `BriskEngine` itself, while `SimulationLog` holds
 * the names of the simulated bodies in order. The first frame of a run has no physics step and the
 * second does the set-up and the layer moves; the order tests therefore run two frames, clear the
 * log and then judge a single one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KinematicEngineFixture.h"
#include "brisk/engines/kinematic/BriskCharacter.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace KinematicTesting {
namespace {

using BriskEngines::BriskEngine;
using Strings = std::vector<std::string>;

class BriskEngineTest : public KinematicEngineFixture {};

// Without an engine the queries answer -1 and 0. The ten layers are split by kind: 0 to 7 for
// kinematic bodies, 8 for characters, 9 for physics bodies. The clock's name is set before
// `CreateEngine`, so the new engine takes that clock.
TEST_F(BriskEngineTest, CreationSetsUpLayersRangesAndTheSettingsClock) {
    EXPECT_EQ(BriskEngine::PhysicLayer(), -1);
    EXPECT_EQ(BriskEngine::NumberOfOrderLayer(), 0);
    setting.clockName = "Kinematic";
    BriskEngine* created = CreateEngine();
    EXPECT_EQ(BriskEngine::NumberOfOrderLayer(), 10);
    EXPECT_EQ(BriskEngine::PhysicLayer(), 9);
    EXPECT_EQ(BriskEngine::LayerRange(BriskEngines::LayerRangeTypes::Kinematicbody), std::make_pair(0, 7));
    EXPECT_EQ(BriskEngine::LayerRange(BriskEngines::LayerRangeTypes::Character), std::make_pair(8, 8));
    EXPECT_EQ(&created->Clock(), &BriskTime::GetClock("Kinematic"));
    EXPECT_EQ(&BriskEngines::Setting::Shared(), &setting) << "the queries must read the engine's setting";
}

TEST_F(BriskEngineTest, WithoutASettingAssetItReportsItAndUsesTheDefaults) {
    engine::LogCapture log;
    // Adds the component directly instead of through `CreateEngine`, so the engine starts with no
    // setting and falls back to the clock `BriskEngine`.
    engine::SceneObject* host = engine::SceneObject::Create("Engine");
    BriskEngine* created = host->AddComponent<BriskEngine>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no setting asset"), 1u);
    EXPECT_EQ(created->Setting().ClockName(), "BriskEngine");
    EXPECT_EQ(&created->Clock(), &BriskTime::GetClock("BriskEngine"));
}

// The bodies are created riders first, so creation order would give Top, Middle, Platform. The
// layer is the number of carriers below a body, 0, 1 and 2 here, and lower layers go first.
TEST_F(BriskEngineTest, CarriedBodiesSimulateAfterTheirCarrierWhateverTheirCreationOrder) {
    CreateEngine();
    RecordingBody* top = CreateBody("Top");
    RecordingBody* middle = CreateBody("Middle");
    RecordingBody* platform = CreateBody("Platform");
    middle->ParentTo(platform);
    top->ParentTo(middle);
    sim.RunFrames(2);  // first step: set-up; the layer moves happen in the step's end
    SimulationLog().clear();
    sim.RunFrames(1);
    EXPECT_EQ(platform->CurrentLayer(), 0);
    EXPECT_EQ(middle->CurrentLayer(), 1);
    EXPECT_EQ(top->CurrentLayer(), 2);
    EXPECT_EQ(SimulationLog(), (Strings{"Platform", "Middle", "Top"}));
}

// The layer is the carrying depth capped at 7, so Depth7, Depth8 and Depth9 all end in layer 7.
TEST_F(BriskEngineTest, BodiesCarriedBeyondSevenLevelsShareLayerSevenInListOrder) {
    CreateEngine();
    std::vector<RecordingBody*> chain;
    for (int depth = 0; depth < 10; ++depth) chain.push_back(CreateBody("Depth" + std::to_string(depth)));
    for (int depth = 1; depth < 10; ++depth) chain[static_cast<std::size_t>(depth)]->ParentTo(chain[static_cast<std::size_t>(depth - 1)]);
    sim.RunFrames(2);
    for (int depth = 0; depth < 10; ++depth)
        EXPECT_EQ(chain[static_cast<std::size_t>(depth)]->CurrentLayer(), std::min(depth, 7)) << "depth " << depth;
    // Within layer 7 the order the bodies joined it decides, whoever carries whom.
    chain[7]->SetEnabled(false);
    // Switching off and on makes Depth7 join anew, so it now stands behind Depth8 and Depth9 in
    // the layer.
    chain[7]->SetEnabled(true);
    chain[7]->ParentTo(chain[6]);
    sim.RunFrames(2);
    SimulationLog().clear();
    sim.RunFrames(1);
    EXPECT_EQ(chain[7]->CurrentLayer(), 7);
    const Strings lastThree(SimulationLog().end() - 3, SimulationLog().end());
    EXPECT_EQ(lastThree, (Strings{"Depth8", "Depth9", "Depth7"}));
}

// The kind of body outranks its carrier: both riders sit on a platform in layer 0 and would be in
// layer 1 as plain kinematic bodies.
TEST_F(BriskEngineTest, CharactersSitInLayerEightAndPhysicsBodiesInLayerNine) {
    CreateEngine();
    RecordingBody* platform = CreateBody("Platform");
    auto* character = CreateBody<BriskEngines::BriskCharacters::BriskCharacter>("Character");
    RecordingBody* crate = CreateBody("Crate");
    crate->bodyType = BriskEngines::BodyTypes::Physic;
    crate->SetPhysic();
    character->ParentTo(platform);
    crate->ParentTo(platform);
    sim.RunFrames(2);
    EXPECT_EQ(character->CurrentLayer(), 8);
    EXPECT_EQ(crate->CurrentLayer(), 9);
    EXPECT_FALSE(crate->physicsBody->isKinematic());
    EXPECT_TRUE(character->physicsBody->isKinematic());
}

TEST_F(BriskEngineTest, ACharacterRefusesToBecomeAPhysicsBody) {
    CreateEngine();
    auto* character = CreateBody<BriskEngines::BriskCharacters::BriskCharacter>("Character");
    engine::LogCapture log;
    character->SetPhysic();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "can't become a physics body"), 1u);
    EXPECT_EQ(character->BodyType(), BriskEngines::BodyTypes::Kinematic);
    EXPECT_EQ(character->MoveToLayer(), 8);
}

// `MoveToLayer` is the target and changes at once; `CurrentLayer` is where the body is listed and
// follows at the end of the step, so the order isn't altered while the bodies are being simulated.
TEST_F(BriskEngineTest, ALayerChangeTakesEffectAtTheEndOfTheStep) {
    CreateEngine();
    RecordingBody* platform = CreateBody("Platform");
    RecordingBody* rider = CreateBody("Rider");
    sim.RunFrames(2);
    rider->ParentTo(platform);
    EXPECT_EQ(rider->MoveToLayer(), 1);
    EXPECT_EQ(rider->CurrentLayer(), 0);
    sim.RunFrames(1);
    EXPECT_EQ(rider->CurrentLayer(), 1);
    EXPECT_EQ(BriskEngine::BriskbodyLayer(0).size(), 1u);
    rider->ParentTo(nullptr);
    sim.RunFrames(1);
    EXPECT_EQ(rider->CurrentLayer(), 0);
    EXPECT_TRUE(platform->Childs().empty());
}

// Lower would be carried by Upper, which it carries itself, and then by itself. Each attempt logs
// one error and changes nothing: Lower keeps no carrier and Upper stays one layer above it.
TEST_F(BriskEngineTest, ACarrierCycleIsRefused) {
    CreateEngine();
    RecordingBody* lower = CreateBody("Lower");
    RecordingBody* upper = CreateBody("Upper");
    upper->ParentTo(lower);
    engine::LogCapture log;
    lower->ParentTo(upper);
    lower->ParentTo(lower);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "carried by"), 2u);
    EXPECT_EQ(lower->Parent(), nullptr);
    EXPECT_EQ(upper->MoveToLayer(), 1);
}

// At time scale 0.5 a step of 0.02 seconds reaches hooks and bodies as 0.01.
TEST_F(BriskEngineTest, StepRaisesItsHooksAroundTheBodiesWithTheClocksDelta) {
    setting.clockName = "Slow";
    CreateEngine();
    BriskTime::GetClock("Slow").TimeScale(0.5f);
    RecordingBody* body = CreateBody("Body");
    Strings order;
    float frameDelta = 0.0f;
    BriskEngine::UpdateBeforeSimulate.AddListener([&](float delta) {
        order.push_back("before");
        EXPECT_FLOAT_EQ(delta, 0.01f);
    });
    // Takes the last name logged, so a body must have been simulated before this hook runs; `after
    // Body` shows that the hook follows the bodies.
    BriskEngine::UpdateAfterSimulate.AddListener([&](float) { order.push_back("after " + SimulationLog().back()); });
    BriskEngine::UpdateNotSimulate.AddListener([&](float delta) { frameDelta = delta; });
    sim.RunFrames(3);
    EXPECT_FLOAT_EQ(body->lastDelta, 0.01f);
    EXPECT_FLOAT_EQ(frameDelta, 0.01f);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "before");
    EXPECT_EQ(order.back(), "after Body");
}

TEST_F(BriskEngineTest, ASecondEngineRemovesItselfWithoutRunningAFrame) {
    engine::LogCapture log;
    BriskEngine* first = CreateEngine();
    RecordingBody* body = CreateBody("Body");
    engine::SceneObject* host = engine::SceneObject::Create("SecondEngine");
    // Held by `Ref`, which turns false once the component is destroyed; a plain pointer would
    // dangle.
    engine::Ref<BriskEngine> second = host->AddComponent<BriskEngine>();
    int steps = 0;
    int frames = 0;
    BriskEngine::UpdateBeforeSimulate.AddListener([&](float) { ++steps; });
    BriskEngine::UpdateNotSimulate.AddListener([&](float) { ++frames; });
    sim.RunFrames(2);
    EXPECT_FALSE(second) << "the duplicate is destroyed";
    EXPECT_EQ(BriskEngine::Instance(), first);
    // The first frame of a run has no physics step; each beat is raised once, by the running engine.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(body->initializations, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "an engine already runs"), 1u);
}

// Bodies may be switched on before there is an engine. The engine must pick them up, set them up
// once and turn the crate's provisional layer -1 into the real physics layer 9.
TEST_F(BriskEngineTest, BodiesSwitchedOnBeforeTheEngineExistsAreSetUpWhenItStarts) {
    RecordingBody* early = CreateBody("Early");
    RecordingBody* earlyCrate = CreateBody("EarlyCrate");
    earlyCrate->SetPhysic();  // before the engine, the physics layer is still -1
    CreateEngine();
    sim.RunFrames(2);
    EXPECT_EQ(early->initializations, 1);
    EXPECT_EQ(early->CurrentLayer(), 0);
    EXPECT_EQ(earlyCrate->CurrentLayer(), 9);
    EXPECT_NE(std::find(SimulationLog().begin(), SimulationLog().end(), "EarlyCrate"), SimulationLog().end());
}

TEST_F(BriskEngineTest, ABodySwitchedOffOrDestroyedIsNoLongerSimulated) {
    CreateEngine();
    RecordingBody* waiting = CreateBody("Waiting");
    // Switched off before the first step, so it never gets as far as its set-up.
    waiting->SetEnabled(false);
    RecordingBody* layered = CreateBody("Layered");
    RecordingBody* doomed = CreateBody("Doomed");
    sim.RunFrames(2);
    EXPECT_EQ(waiting->initializations, 0);
    layered->SetEnabled(false);
    doomed->Destroy(0.0f);
    sim.RunFrames(1);
    // The frame before lets both bodies leave; whatever it logged doesn't count, and the next two
    // must log nothing.
    SimulationLog().clear();
    sim.RunFrames(2);
    EXPECT_TRUE(SimulationLog().empty());
    EXPECT_TRUE(BriskEngine::Briskbodys().empty());
    layered->SetEnabled(true);
    sim.RunFrames(2);
    EXPECT_EQ(layered->initializations, 2);
    EXPECT_EQ(SimulationLog().back(), "Layered");
}

TEST_F(BriskEngineTest, DestroyWaitsTheDelayInGameTime) {
    CreateEngine();
    RecordingBody* body = CreateBody("Body");
    engine::Ref<RecordingBody> watched(body);
    body->Destroy(0.1f);
    // At 0.02 seconds a frame, four frames make 0.08, short of the delay of 0.1, and three more
    // make 0.14, past it.
    sim.RunFrames(4);
    EXPECT_TRUE(watched);
    sim.RunFrames(3);
    EXPECT_FALSE(watched);
}

TEST_F(BriskEngineTest, ABodyQueuedForDestructionGoesAfterTheStep) {
    CreateEngine();
    RecordingBody* body = CreateBody("Body");
    engine::Ref<RecordingBody> watched(body);
    sim.RunFrames(2);
    BriskEngine::AddBriskToBeDestroy(body);
    // Queued twice on purpose: the second call must not add an entry, or the same body would be up
    // for destruction twice.
    BriskEngine::AddBriskToBeDestroy(body);
    EXPECT_EQ(BriskEngine::BriskbodyWaitToBeDestroys().size(), 1u);
    sim.RunFrames(1);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(BriskEngine::BriskbodyWaitToBeDestroys().empty());
}

TEST_F(BriskEngineTest, AnOrderedLayerOutsideTheEnginesLayersIsRefused) {
    RecordingBody* body = CreateBody("Body");
    engine::LogCapture log;
    BriskEngine::AddBriskbodyToOrderedLayer(body, 0);  // no engine yet: no layers
    CreateEngine();
    BriskEngine::AddBriskbodyToOrderedLayer(body, 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "can't join ordered layer"), 2u);
    EXPECT_TRUE(BriskEngine::Briskbodys().empty());
}

TEST_F(BriskEngineTest, ACarriedBodyFollowsItsCarriersMoveAndTurnOfTheStep) {
    CreateEngine();
    RecordingBody* platform = CreateBody("Platform");
    RecordingBody* rider = CreateBody("Rider", engine::Vector3(2.0f, 1.0f, 0.0f));
    const engine::Quaternion riderTilt = engine::Quaternion::Euler(engine::Vector3(30.0f, 0.0f, 0.0f));
    rider->transform().SetRotation(riderTilt);
    rider->ParentTo(platform);
    sim.RunFrames(2);
    // Set after the set-up frames, so exactly one step moves the platform. A quarter turn about
    // the vertical axis takes the rider's offset (2, 1, 0) to (0, 1, -2), and the move of 1 along
    // z makes it (0, 1, -1).
    platform->velocityPerStep = engine::Vector3(0.0f, 0.0f, 1.0f);
    platform->turnPerStep = 90.0f;
    sim.RunFrames(1);
    // The rider turns with the platform about the platform's pivot, then moves with it.
    const engine::Vector3 position = rider->transform().position();
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(position.z, -1.0f, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(rider->transform().rotation(), platform->transform().rotation() * riderTilt), 0.0f,
                1e-2f);
}

TEST_F(BriskEngineTest, AKinematicBodysStepReachesThePhysicsBody) {
    CreateEngine();
    RecordingBody* body = CreateBody("Mover");
    sim.RunFrames(2);
    body->velocityPerStep = engine::Vector3(0.5f, 0.0f, 0.0f);
    // Code running after the simulation, before the world step, sees the step's pose.
    float seenAfterSimulate = 0.0f;
    // Overwritten at each step, so the last value counts: three steps of 0.5 make 1.5. A pose
    // applied only after the hook would still read 1.0 here.
    BriskEngine::UpdateAfterSimulate.AddListener([&](float) { seenAfterSimulate = body->transform().position().x; });
    sim.RunFrames(3);
    EXPECT_NEAR(seenAfterSimulate, 1.5f, 1e-4f);
    EXPECT_NEAR(body->physicsBody->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(body->transform().position().x, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace KinematicTesting
