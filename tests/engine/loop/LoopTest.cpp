/*
 * Runs whole frames through Simulation and checks what happens in them and in which order:
 * component callbacks, routines, tweens, touches, scene loads, destruction, physics and the wall
 * clock. Components and callbacks append names to one global list, beats, which the fixture
 * empties before each test, and the tests compare it with an exact sequence. A test creates its
 * Simulation first, then any objects it needs, and then runs frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/loop/Simulation.h"
#include "engine/routines/Routines.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

std::vector<std::string> beats;

// Logs each callback by name. Because the sequences are compared whole, an extra callback fails a
// test just as a missing one does.
struct Beats : Behaviour {
    void Start() override { beats.push_back("Start"); }
    void FixedUpdate() override { beats.push_back("FixedUpdate"); }
    void Update() override { beats.push_back("Update"); }
    void LateUpdate() override { beats.push_back("LateUpdate"); }
    void OnDestroy() override { beats.push_back("OnDestroy"); }
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override { beats.clear(); }
};

TEST_F(LoopTest, OneFrameRunsTheBeatsInOrder) {
    Simulation sim(0.02);  // one physics step per frame
    SceneObject::Create("A")->AddComponent<Beats>();
    // Returning true keeps the stepper going, which is why Routine is expected in both frames.
    Routines::StartStepper([] {
        beats.push_back("Routine");
        return true;
    });
    // Ten seconds outlast the two frames of 0.02 s, so the tween is still calling its setter in
    // the second.
    Tweens::To([] { return 0.0f; }, [](float) { beats.push_back("Tween"); }, 1.0f, 10.0f).SetEase(Ease::Linear);
    // Drops whatever was logged during setup, so the list holds the two frames alone.
    beats.clear();
    sim.RunFrames(2);
    // The first frame has no FixedUpdate: a component starts before it gets physics steps.
    EXPECT_EQ(beats, (std::vector<std::string>{"Start", "Update", "Routine", "Tween", "LateUpdate", "FixedUpdate",
                                               "Update", "Routine", "Tween", "LateUpdate"}));
}

TEST_F(LoopTest, ASimulationsWallClockStartsAtTheEpochAndMovesByEachFramesWholeRealLength) {
    struct Case {
        const char* what;
        double frameSeconds;
        float timeScale;
    };
    const Case cases[] = {
        {"a 60 Hz frame", 1.0 / 60.0, 1.0f},
        {"a frame of a paused game", 0.25, 0.0f},
        {"a frame of a game in fast motion", 0.25, 4.0f},
        {"a frame longer than game time takes in (1/3 s)", 2.0, 1.0f},
    };
    {
        // The simulation lives in an inner block so that its destructor has run by the time the
        // last check looks at the clock.
        Simulation sim;
        ASSERT_TRUE(WallClock::simulated());
        EXPECT_EQ(WallClock::UnixSeconds(), WallClock::SimulatedEpoch) << "a fresh run starts at the epoch";
        for (const Case& c : cases) {
            Time::SetTimeScale(c.timeScale);
            const WallClock::TimePoint before = WallClock::Now();
            sim.loop().RunFrame(c.frameSeconds);
            // Neither the time scale nor the limit on game time may show here: the 2 s frame has
            // to move the clock by 2 s. The tolerance is a nanosecond because 1/60 s has no exact
            // decimal length.
            EXPECT_NEAR(std::chrono::duration<double>(WallClock::Now() - before).count(), c.frameSeconds, 1e-9)
                << c.what;
        }
    }
    EXPECT_FALSE(WallClock::simulated()) << "the end of the simulation puts the system clock back";
}

TEST_F(LoopTest, FixedStepsFollowScaledTime) {
    struct Case {
        double frameDelta;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Fifty steps are one second of game time at 0.02 s a step. For example, 100 frames of 0.02 s
    // at half speed make 100 * 0.02 * 0.5 = 1 s, and at scale 0 no time passes and no step runs.
    for (const Case c : {Case{1.0 / 60.0, 1.0f, 60, 50}, Case{1.0 / 30.0, 1.0f, 30, 50}, Case{0.02, 0.5f, 100, 50},
                         Case{0.02, 0.0f, 100, 0}, Case{0.5, 1.0f, 3, 50}}) {
        Simulation sim(c.frameDelta);
        struct Counter : Behaviour {
            int steps = 0;
            void FixedUpdate() override { ++steps; }
        };
        auto* counter = SceneObject::Create("A")->AddComponent<Counter>();
        // This frame is run before the count is taken, because a component gets no physics steps
        // in the frame it starts in.
        sim.RunFrames(1);  // Start
        Time::SetTimeScale(c.timeScale);
        const int before = counter->steps;
        sim.RunFrames(c.frames);
        // A half-second frame is clamped to maximumDeltaTime (1/3 s): 3 frames give 1 s of steps.
        EXPECT_EQ(counter->steps - before, c.expectedSteps)
            << "frame " << c.frameDelta << " scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST_F(LoopTest, SceneLoadedAsynchronouslyStartsInTheFrameItCompletes) {
    Simulation sim;
    SceneManager::SetLoader([](Scene& scene, std::string_view) -> std::string {
        SceneObject::Create("Loaded", &scene)->AddComponent<Beats>();
        return {};
    });
    // The request alone loads nothing that can be seen: the operation is still open until a frame
    // runs. That frame also gives the new object its Start, Update and LateUpdate.
    auto op = SceneManager::LoadSceneAsync("Level", true);
    EXPECT_FALSE(op->isDone());
    sim.RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(beats, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
    // The loader is static and would otherwise stay set for the tests that follow.
    SceneManager::SetLoader(nullptr);
}

TEST_F(LoopTest, DestroyDuringUpdateLandsAtEndOfFrame) {
    Simulation sim;
    struct SelfDestruct : Behaviour {
        void Update() override { Object::Destroy(&sceneObject()); }
        void LateUpdate() override { beats.push_back("LateUpdate still alive"); }
    };
    auto* o = SceneObject::Create("A");
    o->AddComponent<SelfDestruct>();
    // The Ref turns false when the object is gone, so it can be asked after the frame, when the
    // raw pointer may no longer be used.
    Ref<SceneObject> ref(o);
    sim.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(beats, (std::vector<std::string>{"LateUpdate still alive"}));
}

TEST_F(LoopTest, InjectedTouchesReachComponentsThroughTheFrame) {
    Simulation sim;
    struct Reader : Behaviour {
        std::vector<TouchPhase> phases;
        void Update() override {
            if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        }
    };
    auto* reader = SceneObject::Create("A")->AddComponent<Reader>();
    // Drag runs frames itself. Reader logs at most one phase per Update, and of the four expected
    // only the last can come from RunFrames(1).
    sim.Drag({100, 100}, {300, 100}, 2);
    sim.RunFrames(1);
    EXPECT_EQ(reader->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                                       TouchPhase::Ended}));
}

}  // namespace

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

TEST_F(LoopTest, PhysicsStepsWithTheLoopAndWritesBodiesBack) {
    Simulation sim(0.02);
    auto* ball = SceneObject::Create("Ball");
    ball->transform().SetPosition({0, 10, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody>();
    // In the last 0.02 s the ball falls about 0.2 m, so the tolerance of 0.3 would absorb one step
    // fewer.
    sim.RunSeconds(1.0);
    // Free fall for 1 s under -9.81: about 4.9 m (the integrator's step makes it a little more).
    EXPECT_NEAR(ball->transform().position().y, 10.0f - 4.9f, 0.3f);
}

}  // namespace
