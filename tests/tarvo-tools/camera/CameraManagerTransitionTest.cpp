/*
 * Checks how a camera manager hands the view from one managed camera to another: by duration, by
 * speed, from a template, interrupted or retimed midway. A request changes the priorities and the
 * current camera straight away, while the brain blends the real camera over the following frames
 * and the callback comes at the end. Tests of real blends therefore start from a fixture whose
 * first camera is already current, since a first switch has nothing to blend from. Time moves only
 * when a test runs frames or seconds, so the waits are chosen to stop just before and just after
 * an expected end.
 */
#include "CameraManagerFixture.h"
#include "engine/core/Log.h"

namespace CameraManagerTests {
namespace {

/// A and B, 20 units apart; A already current.
class SwitchTest : public CameraManagerTest {
protected:
    void SetUp() override {
        a = Managed("A", {0.0f, 0.0f, 0.0f});
        b = Managed("B", {20.0f, 0.0f, 0.0f});
        // With no current camera this switch completes at once, whatever the duration, so the
        // frame that follows is enough to put the real camera on A before a test begins.
        a->Transition(1.0f);
        sim.RunFrames(1);
    }
    ManagedVirtualCamera* a = nullptr;
    ManagedVirtualCamera* b = nullptr;
};

TEST_F(CameraManagerTest, CreationRulesSetActivationAndPriority) {
    ManagedVirtualCamera* plain = Managed("Plain", {});
    // The third argument is stayActivate and the fourth, used for "First" below, is
    // setCurrentAtAwake.
    ManagedVirtualCamera* staying = Managed("Staying", {}, true);
    EXPECT_FALSE(plain->sceneObject().activeSelf()) << "inactive cameras are switched off";
    EXPECT_FALSE(plain->activate);
    EXPECT_TRUE(staying->sceneObject().activeSelf()) << "stayActivate keeps it on";
    EXPECT_TRUE(staying->activate);
    // Priority -1 marks a camera that is not current and 1 the current one. Being kept switched on
    // by stayActivate does not raise the priority.
    EXPECT_EQ(Priority(plain), -1);
    EXPECT_EQ(Priority(staying), -1);
    EXPECT_EQ(manager->managedCameras.size(), 2u);
    EXPECT_EQ(manager->currentManagedCamera.Get(), nullptr);
    EXPECT_EQ(plain->virtualCamera(), plain->GetComponent<engine::vcam::VirtualCamera>()) << "wired at creation";

    ManagedVirtualCamera* first = Managed("First", {}, false, true);
    EXPECT_EQ(manager->currentManagedCamera.Get(), first) << "setCurrentAtAwake switches at once";
    EXPECT_EQ(Priority(first), 1);
    EXPECT_TRUE(first->sceneObject().activeSelf());

    // Three cameras are registered by now, so a count of 2 afterwards shows that destroying the
    // object also took its entry out of the list.
    engine::Object::DestroyImmediate(&plain->sceneObject());
    EXPECT_EQ(manager->managedCameras.size(), 2u) << "a destroyed camera leaves the list";
}

TEST_F(CameraManagerTest, FirstSwitchWithoutCurrentCameraCompletesAtOnce) {
    ManagedVirtualCamera* a = Managed("A", {});
    a->Transition(1.0f, Count());
    EXPECT_EQ(callbacks, 1);
    ASSERT_NE(manager->currentTransition, nullptr);
    EXPECT_FLOAT_EQ(manager->currentTransition->progression, 1.0f);
    EXPECT_EQ(Priority(a), 1);
    // 90 frames at 60 a second are 1.5 s, longer than the 1 s asked for, so a second callback at
    // the nominal end would show up here.
    sim.RunFrames(90);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SwitchTest, BlendProgressesOnUnscaledTimeAndCallsBackOnceWhilePaused) {
    // Scaled time stands still from here on, so any progress below has to come from unscaled time.
    engine::Time::SetTimeScale(0.0f);
    b->Transition(1.0f, Count());
    // The hand-over does not wait for the blend: A is demoted and switched off and B is current
    // before a single frame has run.
    EXPECT_EQ(Priority(a), -1);
    EXPECT_EQ(Priority(b), 1);
    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_EQ(manager->currentManagedCamera.Get(), b);
    RunRealSeconds(0.5);
    // Half of the 1 s blend has passed. The tolerance of 0.02 leaves room for one frame, which is
    // about 0.017 s.
    EXPECT_NEAR(manager->currentTransition->progression, 0.5f, 0.02f);
    // Halfway through the blend the camera is halfway along the 20 units between A and B, at x =
    // 10.
    EXPECT_NEAR(camera->transform().position().x, 10.0f, 1.0f) << "the brain blends while paused";
    // The waits add up to 0.9 s here and to 1.05 s after the next one, so they enclose the end at
    // 1 s.
    RunRealSeconds(0.4);
    EXPECT_EQ(callbacks, 0);
    RunRealSeconds(0.15);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(manager->currentTransition->progression, 1.0f);
    RunRealSeconds(1.0);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SwitchTest, SecondSwitchToTheSameCameraIsIgnored) {
    b->Transition(1.0f, Count());
    int second = 0;
    // B is already the current camera, so this request is dropped whole: it neither shortens the
    // running blend nor queues its callback.
    b->Transition(0.2f, [&] { ++second; });
    // Long enough for both durations, 1 s and 0.2 s, so a callback that was merely late would be
    // counted.
    RunRealSeconds(2.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(SwitchTest, InterruptedSwitchDropsTheFirstCallback) {
    ManagedVirtualCamera* c = Managed("C", {0.0f, 20.0f, 0.0f});
    b->Transition(1.0f, Count());
    RunRealSeconds(0.5);
    int fromC = 0;
    // C takes over with B only half blended in. B loses its priority at once, and its pending
    // callback is discarded rather than run early.
    c->Transition(1.0f, [&] { ++fromC; });
    EXPECT_EQ(Priority(b), -1);
    // B's switch would have ended 0.5 s into this wait, while C's own 1 s is still running at 0.9
    // s and over at 1.05 s.
    RunRealSeconds(0.9);
    EXPECT_EQ(fromC, 0);
    RunRealSeconds(0.15);
    EXPECT_EQ(fromC, 1);
    RunRealSeconds(1.0);
    EXPECT_EQ(callbacks, 0) << "the interrupted switch never calls back";
}

TEST_F(SwitchTest, TransitionBySpeedTakesDistanceOverSpeedCappedByMaxDuration) {
    struct Case {
        float maxDuration;
        float expected;
    };
    // B is 20 units away, so at speed 10 the switch takes 20 / 10 = 2 s. Without a cap that
    // stands; a cap of 1.5 s cuts it to 1.5 s.
    for (const Case c : {Case{CameraManager::kNoMaxDuration, 2.0f}, Case{1.5f, 1.5f}}) {
        // The expected 2 s needs the full 20 units, so each pass first makes sure that the camera
        // is back on A.
        ASSERT_NEAR(camera->transform().position().x, 0.0f, 1e-3f) << "the real camera is on A";
        callbacks = 0;
        b->TransitionBySpeed(10.0f, c.maxDuration, Count());
        EXPECT_FLOAT_EQ(manager->currentTransition->Duration(), c.expected);
        // The manager's transition and the brain's blend keep separate durations. If they
        // differed, the callback would not coincide with the end of the visible movement.
        EXPECT_FLOAT_EQ(brain->defaultBlend.time, c.expected) << "the brain blends for as long";
        RunRealSeconds(c.expected - 0.1);
        EXPECT_EQ(callbacks, 0);
        RunRealSeconds(0.15);
        EXPECT_EQ(callbacks, 1);
        // A cut of zero length returns to A, and the two frames let the brain apply it before the
        // next case starts.
        manager->Transition(a, 0.0f, engine::vcam::BlendStyle::Cut);
        sim.RunFrames(2);
    }
}

TEST_F(SwitchTest, UpdatingTheRunningBlendKeepsItsProgressFraction) {
    // One retiming request made during a 1 s blend, and whether it is accepted. Both takes any new
    // duration, Longer only an extension and Shorter only a reduction. The values 0.5 and 2 lie on
    // either side of both the full 1 s and the 0.75 s that remain.
    struct Case {
        Transition::UpdateDurationTypes type;
        float duration;
        bool applies;
    };
    using Types = Transition::UpdateDurationTypes;
    // A quarter into a 1 s blend the remaining time is 0.75 s.
    for (const Case c : {Case{Types::Both, 2.0f, true}, Case{Types::Both, 0.4f, true}, Case{Types::Longer, 2.0f, true},
                         Case{Types::Longer, 0.5f, false}, Case{Types::Shorter, 0.5f, true},
                         Case{Types::Shorter, 2.0f, false}}) {
        callbacks = 0;
        manager->Transition(b, 1.0f, engine::vcam::BlendStyle::Linear, Count());
        sim.RunFrames(16);  // the switch frame, then 0.25 s
        // The same blend object is read again after the update, so the new duration must be
        // applied to it in place and not by starting another blend.
        const engine::vcam::Blend* blend = brain->ActiveBlend();
        ASSERT_NE(blend, nullptr);
        ASSERT_NEAR(blend->timeInBlend(), 0.25f, 1e-3f);
        manager->UpdateCurrentTransitionDuration(c.duration, c.type);
        EXPECT_NEAR(blend->duration(), c.applies ? c.duration : 1.0f, 1e-5f) << static_cast<int>(c.type);
        // The elapsed time is rescaled with the duration so that the picture doesn't jump: at 2 s
        // the blend stands at 0.5 s, at 0.4 s it stands at 0.1 s, both a quarter of the way.
        EXPECT_NEAR(blend->timeInBlend() / blend->duration(), 0.25f, 1e-3f) << "progress kept";
        // Counted from the switch this is 0.25 + 0.7 = 0.95 s, and the next wait makes it 1.05 s.
        // The callback stays at the original 1 s, even when the retimed blend lasts 0.4 s or 2 s.
        RunRealSeconds(0.7);
        EXPECT_EQ(callbacks, 0);
        RunRealSeconds(0.1);
        EXPECT_EQ(callbacks, 1) << "the callback keeps its planned time";
        manager->Transition(a, 0.0f, engine::vcam::BlendStyle::Cut);
        sim.RunFrames(2);
    }
}

TEST_F(SwitchTest, UpdateDurationWithoutARunningBlendDoesNothing) {
    // The switch to A from the setup has settled by now, so the brain has no blend that could be
    // retimed.
    sim.RunFrames(5);
    ASSERT_EQ(brain->ActiveBlend(), nullptr);
    manager->UpdateCurrentTransitionDuration(3.0f, Transition::UpdateDurationTypes::Both);
    EXPECT_EQ(brain->ActiveBlend(), nullptr);
}

TEST_F(SwitchTest, CallbackMayStartTheNextSwitch) {
    ManagedVirtualCamera* c = Managed("C", {0.0f, 20.0f, 0.0f});
    // The callback starts a new switch while the manager is still finishing the old one, so the
    // manager must not overwrite the new current camera or transition once the callback returns.
    b->Transition(0.5f, [&] { c->Transition(0.5f, Count()); });
    // The two switches of 0.5 s run one after the other and take about 1 s, which leaves 0.2 s of
    // slack.
    RunRealSeconds(1.2);
    EXPECT_EQ(manager->currentManagedCamera.Get(), c);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Priority(c), 1);
    EXPECT_EQ(Priority(b), -1);
}

// A switch by duration plays the last switch's transition again once that one is over, with the new
// duration and style; a running one, or a template's copy, is replaced.
TEST_F(SwitchTest, ASwitchByDurationRemakesTheEndedTransitionInPlace) {
    ManagedVirtualCamera* c = Managed("C", {0.0f, 20.0f, 0.0f});
    b->Transition(0.5f, engine::vcam::BlendStyle::Linear, Count());
    RunRealSeconds(0.6);
    // Kept to compare identity. The manager owns the transition, so it is dereferenced below only
    // while it is still the current one.
    const Transition* ended = manager->currentTransition.get();
    c->Transition(1.0f, engine::vcam::BlendStyle::HardIn, Count());
    EXPECT_EQ(manager->currentTransition.get(), ended);
    EXPECT_FLOAT_EQ(ended->Duration(), 1.0f);
    EXPECT_EQ(ended->Style(), engine::vcam::BlendStyle::HardIn);
    EXPECT_EQ(brain->defaultBlend.style, engine::vcam::BlendStyle::HardIn);
    RunRealSeconds(0.5);
    EXPECT_NEAR(ended->progression, 0.5f, 0.02f) << "the new duration";
    // C's blend is only halfway here, so its transition is replaced and its callback is lost. The
    // total of 2 comes from the first and the last switch to B.
    b->Transition(1.0f, Count());
    EXPECT_NE(manager->currentTransition.get(), ended) << "a running blend is not remade";
    RunRealSeconds(1.1);
    EXPECT_EQ(callbacks, 2) << "the interrupted one never calls back";

    auto template_ = Transition::Create(0.25f, engine::vcam::BlendStyle::HardOut);
    manager->Transition(c, template_.get());
    // The copy's 0.25 s are over after this wait, so it is replaced for being a template's copy
    // and not because it is still running.
    RunRealSeconds(0.3);
    const Transition* copy = manager->currentTransition.get();
    b->Transition(0.5f, Count());
    EXPECT_NE(manager->currentTransition.get(), copy) << "a template's copy is not remade";
    // No style was passed, so the default EaseInOut applies, and nothing of the template's HardOut
    // carries over.
    EXPECT_EQ(manager->currentTransition->Style(), engine::vcam::BlendStyle::EaseInOut);
}

TEST_F(CameraManagerTest, LookupsByNameTakeTheLastRegisteredAndReportMisses) {
    Managed("X", {});
    ManagedVirtualCamera* second = Managed("X", {});
    ManagedVirtualCamera* other = Managed("Other", {});
    // Indices follow the order of registration: the two cameras named X are 0 and 1, and Other is
    // 2. A name shared by several cameras finds the one registered last.
    EXPECT_EQ(manager->GetManagedCamera("X"), second);
    EXPECT_EQ(manager->GetManagedCamera(2), other);
    engine::LogCapture log;
    EXPECT_EQ(manager->GetManagedCamera("Y"), nullptr);
    EXPECT_EQ(manager->GetManagedCamera(-1), nullptr);
    // Index 3 is one past the end of the three cameras. A miss gives null and one error line, so
    // callers have to check the result.
    EXPECT_EQ(manager->GetManagedCamera(3), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to find camera Y!"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to find camera at index -1!"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to find camera at index 3!"), 1u);
}

TEST_F(CameraManagerTest, DefaultTransitionsAreCopiedNotPlayedInPlace) {
    auto template_ = Transition::Create(0.75f, engine::vcam::BlendStyle::HardOut);
    // Only a bare pointer is handed over, so template_ keeps ownership and has to outlive the
    // switch below.
    manager->defaultTransition = template_.get();
    ManagedVirtualCamera* a = Managed("A", {});
    a->Transition(Count());
    ASSERT_NE(manager->currentTransition, nullptr);
    EXPECT_NE(manager->currentTransition.get(), template_.get());
    EXPECT_FLOAT_EQ(manager->currentTransition->Duration(), 0.75f);
    EXPECT_EQ(manager->currentTransition->Style(), engine::vcam::BlendStyle::HardOut);
    // The first switch completes at once and takes the played transition to progression 1. The
    // template still being at 0 shows that a separate copy was played.
    EXPECT_FLOAT_EQ(template_->progression, 0.0f) << "the template is untouched";
    EXPECT_EQ(brain->defaultBlend.style, engine::vcam::BlendStyle::HardOut);
}

TEST_F(CameraManagerTest, MissingTransitionIsReportedAndADefaultOneUsed) {
    ManagedVirtualCamera* a = Managed("A", {});
    engine::LogCapture log;
    // Neither a duration nor a default transition is given. The mistake is logged, but the switch
    // still goes through and calls back, so code waiting for the callback isn't left hanging.
    a->Transition(Count());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no transition to switch to camera \"A\""), 1u);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(manager->currentManagedCamera.Get(), a);
}

TEST_F(CameraManagerTest, NonPositiveSpeedIsReportedAndSwitchesAtOnce) {
    ManagedVirtualCamera* a = Managed("A", {5.0f, 0.0f, 0.0f});
    engine::LogCapture log;
    // A speed of zero yields a duration of 0 and an error line, not the infinite result of
    // dividing by it.
    EXPECT_FLOAT_EQ(manager->DurationFromSpeed(a, 0.0f), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "speed must be positive"), 1u);
}

}  // namespace
}  // namespace CameraManagerTests

namespace CameraManagerTests {
namespace {

/// A managed camera that journals its activation hooks.
struct JournalCamera : ManagedCamera {
    int activations = 0;
    int deactivations = 0;
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
};

TEST_F(CameraManagerTest, ActivationHooksRunOnlyOnChangesUnlessAwake) {
    engine::SceneObject* object = engine::SceneObject::Create("Journal");
    object->AddComponent<engine::vcam::VirtualCamera>();
    auto* journal = object->AddComponent<JournalCamera>();
    // Creation already runs the deactivation hook once, and the counts below build on that.
    ASSERT_EQ(journal->deactivations, 1) << "created inactive";
    journal->Deactivate();
    EXPECT_EQ(journal->deactivations, 1) << "already inactive";
    journal->Activate(false);
    EXPECT_EQ(journal->activations, 1);
    EXPECT_TRUE(object->activeSelf());
    journal->Activate(false);
    EXPECT_EQ(journal->activations, 1) << "already active";
    // The awake flag skips the check for a change, so the hook runs again on a camera that is
    // already active.
    journal->Activate(true);
    EXPECT_EQ(journal->activations, 2) << "awake forces it";
    journal->stayActivate = true;
    // stayActivate spares only the scene object. The hook still runs and activate is cleared, so
    // activate and activeSelf can differ from here on.
    journal->Deactivate();
    EXPECT_EQ(journal->deactivations, 2);
    EXPECT_TRUE(object->activeSelf()) << "stayActivate keeps the object on";
    EXPECT_FALSE(journal->activate);
}

}  // namespace
}  // namespace CameraManagerTests
