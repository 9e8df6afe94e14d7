/*
 * Follows the pusher through its life: built, initialized, set moving, put into play and taken out
 * again. Outside play it rides the track ahead of the convoy; in play it listens to touch events,
 * shows its body and counts distance. Tests that look at the states in between start from
 * BuildPusher and make the calls themselves, as PlayingPusher runs the whole sequence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "PusherTestScene.h"
#include "engine/core/Log.h"

namespace PusherTests {
namespace {

using PlayerControllerPlayTest = PusherTest;
using TarvoTools::TouchInput::TouchInputHandler;

// Adds up the listeners of the three touch events on the shared manager. Callers compare against a
// count taken beforehand, so listeners that belong to others don't matter.
std::size_t FingerListeners() {
    auto& manager = TouchInputHandler::TOUCH_MANAGER();
    return manager.OnTouchDown.Count() + manager.OnTouchHeld.Count() + manager.OnTouchUp.Count();
}

TEST_F(PlayerControllerPlayTest, TouchListenersExistExactlyWhilePlaying) {
    const std::size_t before = FingerListeners();
    Games::PlayerController* pusher = BuildPusher();
    EXPECT_EQ(FingerListeners(), before);
    pusher->StartPlay();
    EXPECT_EQ(FingerListeners(), before + 3);
    pusher->StartPlay();  // a second start does not listen twice
    EXPECT_EQ(FingerListeners(), before + 3);
    pusher->EndPlay();
    EXPECT_EQ(FingerListeners(), before);
    EXPECT_FALSE(pusher->isPlaying);

    pusher->StartPlay();
    // EndPlay is not called here, so the destruction itself has to remove the listeners.
    engine::Object::DestroyImmediate(&pusher->sceneObject());  // the level goes in the middle of play
    EXPECT_EQ(FingerListeners(), before);
    sim->Tap(kCenter);  // no listener is left pointing at the destroyed pusher
}

TEST_F(PlayerControllerPlayTest, TheBodyIsShownOnlyWhilePlaying) {
    Games::PlayerController* pusher = BuildPusher();
    EXPECT_FALSE(visual->activeSelf());
    EXPECT_FALSE(trail->activeSelf());

    pusher->StartPlay();
    EXPECT_TRUE(pusher->isPlaying);
    EXPECT_TRUE(visual->activeSelf());
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    // The pop starts from scale zero and lasts 0.5 s. An ease out back overshoots 1 on its way, so
    // the check halfway sets only a lower bound, and the exact value is read after 0.55 s.
    EXPECT_FLOAT_EQ(visual->transform().localScale().x, 0.0f);
    sim->RunSeconds(0.25);
    EXPECT_GT(visual->transform().localScale().x, 0.5f);  // ease out back: well on its way by half time
    sim->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(visual->transform().localScale().x, 1.0f);

    pusher->EndPlay();
    EXPECT_FALSE(visual->activeSelf());
    EXPECT_FALSE(trail->activeSelf());
}

TEST_F(PlayerControllerPlayTest, OutsidePlayItRidesAheadOfTheConvoyOnTheTrack) {
    Games::PlayerController* pusher = BuildPusher();
    pusher->Initialize();
    level.onSplineDistance = 5.0f;
    sim->RunFrames(3);
    ExpectNear(pusher->targetPosition, Vector3::zero(), 1e-6f);  // not moving yet: nothing happens

    // Initialize alone doesn't start the ride; this flag does, even without StartPlay.
    pusher->SetIsMoving(true);
    sim->RunFrames(1);
    ExpectNear(pusher->targetPosition, Vector3(0.0f, 0.0f, 15.0f), 1e-5f);
    ExpectNear(pusher->rigidbody->position(), Vector3(0.0f, 0.0f, 15.0f), 1e-5f);  // at once, no smoothing
    // The offset is taken from the convoy's transform, which still stands at z −5, not from its
    // track distance: 15 − (−5) = 20.
    ExpectNear(pusher->convoyDelta, Vector3(0.0f, 0.0f, 20.0f), 1e-5f);

    level.onSplineDistance = 6.0f;
    sim->RunFrames(1);
    ExpectNear(pusher->targetPosition, Vector3(0.0f, 0.0f, 16.0f), 1e-5f);
    EXPECT_FLOAT_EQ(pusher->DistanceTraveled(), 0.0f);  // only play counts
}

TEST_F(PlayerControllerPlayTest, InitializeKeepsThePlacementAsTheOffsetFromTheConvoy) {
    Games::PlayerController* pusher = BuildPusher(Vector3(3.0f, 0.0f, 4.0f));
    pusher->Initialize();
    EXPECT_EQ(pusher->convoy.Get(), &convoy->transform());
    // Placement minus convoy position: (3, 0, 4) − (0, 0, −5) = (3, 0, 9). The default keeps the
    // same value for later resets.
    ExpectNear(pusher->convoyDelta, Vector3(3.0f, 0.0f, 9.0f), 1e-6f);
    ExpectNear(pusher->convoyDeltaDefault, Vector3(3.0f, 0.0f, 9.0f), 1e-6f);
}

TEST_F(PlayerControllerPlayTest, InitializeWithoutAConvoySaysSo) {
    struct Case {
        const char* name;
        bool standIn;
    };
    // The stand-in level without a leader, and the game's own link while no level is loaded.
    const Case cases[] = {{"stand-in without a convoy", true}, {"no running level", false}};
    level.leader = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Games::PlayerController* pusher = BuildPusher();
        if (!c.standIn) pusher->SetLevelLink(nullptr);
        engine::LogCapture log;
        pusher->Initialize();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "PlayerController \"Pusher\".Initialize: the running level has no convoy"),
                  1u);
        // Moving is switched on so that the lack of a convoy is what holds the pusher, not the
        // flag.
        pusher->SetIsMoving(true);
        sim->RunFrames(2);  // and moves nothing
        ExpectNear(pusher->targetPosition, Vector3::zero(), 1e-6f);
        engine::Object::DestroyImmediate(&pusher->sceneObject());
    }
}

TEST_F(PlayerControllerPlayTest, TheAreaMaskHasTheBitOfTheNamedArea) {
    struct Case {
        std::string area;
        std::int32_t mask;
        bool reported;
    };
    // An area's index is its bit: index 3 gives 1 << 3 = 8. For an unknown name, −1 mod 32 is 31,
    // and bit 31 alone is the smallest 32-bit integer.
    const Case cases[] = {
        {"NavMeshGround", 1 << 3, false},
        {"Walkable", 1 << 0, false},
        {"Nowhere", std::numeric_limits<std::int32_t>::min(), true},  // index −1, taken mod 32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        engine::LogCapture log;
        // The name goes in through the configure callback, before the object is activated, because
        // the mask is already worked out when BuildPusher returns.
        Games::PlayerController* pusher =
            BuildPusher(Vector3::zero(), [&](Games::PlayerController& p) { p.navMeshAreaName = c.area; });
        EXPECT_EQ(pusher->navMeshAreaMask, c.mask);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "no navigation-mesh area is named \"" + c.area + "\""),
                  c.reported ? 1u : 0u);
        engine::Object::DestroyImmediate(&pusher->sceneObject());
    }
}

TEST_F(PlayerControllerPlayTest, AFingerAlreadyDownWhenPlayStartsCountsFromWhereItIs) {
    sim->TouchDown(kCenter);
    sim->RunFrames(1);
    // This pusher didn't exist at the touch down, so it can learn of the finger only from the held
    // events raised during the start-up frames.
    Games::PlayerController* pusher = PlayingPusher();
    EXPECT_TRUE(pusher->isFingerOnScreen);  // taken up by the first held event
    sim->TouchMove(kCenter + Vector2(50.0f, 0.0f));
    // The move is raised after the first frame's step and consumed by the second. Only the 50
    // pixels since play began count: 50 × 0.02 = 1 unit.
    sim->RunFrames(2);
    ExpectNear(pusher->targetPosition, Vector3(1.0f, 0.0f, 0.0f), 1e-3f);
    sim->TouchUp(kCenter);
    sim->RunFrames(1);
    EXPECT_FALSE(pusher->isFingerOnScreen);
}

}  // namespace
}  // namespace PusherTests
