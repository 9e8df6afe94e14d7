/*
 * Follows touches from injection to the events the manager raises, frame by frame: press, hold,
 * tap, release, drag, swipe, zones, finger slots and two-finger gestures. Touches are queued first
 * and take effect when `sim` runs a frame, so the number of frames run decides how many held
 * events are expected. Several tests compare the whole journal, which makes the order of events
 * part of the contract. Settings are passed to Start, while swipe detection can also be switched
 * on the manager afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "TouchInputFixture.h"
#include "tarvo-tools/touch-input/PinchDetector.h"

namespace TouchInputTests {

using Events = std::vector<std::string>;
const engine::Vector2 centre{540.0f, 960.0f};

TEST_F(TouchInputTest, QuickTouchRaisesDownHeldThenNoDragTapUpInOrder) {
    Start();
    sim.TouchDown(centre);
    // Three frames give one down and two held; the release is handled in a fourth frame, which
    // raises no held event.
    sim.RunFrames(3);
    sim.TouchUp(centre);
    sim.RunFrames(1);
    EXPECT_EQ(events, (Events{"down 0", "held 0", "held 0", "upNoDrag 0", "tap 0", "up 0"}));
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER().Finger(0), nullptr) << "the slot is emptied at release";
}

struct HoldCase {
    float timeScale;
    // Frames between the one that raises down and the one that raises the release.
    int heldFrames;
    bool tap;
};

// TouchInputTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class TapLengthTest : public TouchInputTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(TapLengthTest, TapOnlyWhileHoldDurationWithinTreshold) {
    Start();
    engine::Time::SetTimeScale(GetParam().timeScale);
    sim.TouchDown(centre);
    // The extra frame is the one that raises down. It does not lengthen the hold: 5 held frames at
    // 60 a second give 5 / 60 = 0.083 s.
    sim.RunFrames(1 + GetParam().heldFrames);
    sim.TouchUp(centre);
    sim.RunFrames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap 0"), GetParam().tap ? 1 : 0);
    EXPECT_EQ(events.back(), "up 0");
    // Hold time follows the time scale, so at scale 0 even 120 held frames add up to 0 and stay
    // within the tap limit.
    EXPECT_NEAR(fingers.back().holdDuration, GetParam().heldFrames * engine::Time::unscaledDeltaTime() * GetParam().timeScale,
                1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Holds, TapLengthTest,
                         ::testing::Values(HoldCase{1.0f, 5, true},     // 0.083 s
                                           HoldCase{1.0f, 7, false},    // 0.117 s
                                           HoldCase{0.0f, 120, true})); // time stopped: always a tap

struct ZoneCase {
    bool inverse;
    float x;
    bool taken;
};

class ZoneTest : public TouchInputTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTest, LeftHalfZoneTakesOnlyTouchesOnItsSide) {
    TouchManagerSettings settings;
    settings.touchRectArea = engine::Rect(0.0f, 0.0f, 0.5f, 1.0f);
    settings.touchZoneInverse = GetParam().inverse;
    Start(settings);
    // Moves 20 px vertically, so x stays on the tested side throughout. Without drag restriction
    // the release still counts as no drag.
    sim.Drag({GetParam().x, 500.0f}, {GetParam().x, 520.0f}, 2);
    if (GetParam().taken)
        EXPECT_EQ(events, (Events{"down 0", "held 0", "held 0", "upNoDrag 0", "tap 0", "up 0"}));
    else
        EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneTest,
                         ::testing::Values(ZoneCase{false, 200.0f, true}, ZoneCase{false, 800.0f, false},
                                           ZoneCase{true, 800.0f, true}, ZoneCase{true, 200.0f, false},
                                           // low edge belongs to the zone, high edge does not
                                           ZoneCase{false, 0.0f, true}, ZoneCase{false, 540.0f, false}));

TEST_F(TouchInputTest, ZoneIsFractionOfScreenAtCreation) {
    TouchManagerSettings settings;
    settings.touchRectArea = engine::Rect(0.25f, 0.5f, 0.5f, 0.25f);
    TouchManager& manager = Start(settings);
    // On 1080 × 1920 this is x 0.25 × 1080 = 270, y 0.5 × 1920 = 960, width 540 and height 480.
    // The later resize must not change it, as the zone is computed once.
    EXPECT_EQ(manager.InputRect(), engine::Rect(270.0f, 960.0f, 540.0f, 480.0f));
    engine::Screen::SetSize(100, 100, 100.0f);
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER().InputRect(), engine::Rect(270.0f, 960.0f, 540.0f, 480.0f));
}

TEST_F(TouchInputTest, DeltaAndDiffAreZeroAtTouchDownThenFollowTheFinger) {
    Start();
    sim.TouchDown({100.0f, 100.0f});
    sim.RunFrames(1);
    ASSERT_EQ(fingers.size(), 1u);
    // With no earlier position to compare with, the first frame must report zero and not a jump
    // from the origin.
    EXPECT_EQ(fingers[0].delta(), engine::Vector2::zero());
    EXPECT_EQ(fingers[0].diff(), engine::Vector2::zero());
    sim.TouchMove({130.0f, 90.0f});
    sim.RunFrames(1);
    sim.TouchMove({150.0f, 90.0f});
    sim.RunFrames(1);
    ASSERT_EQ(fingers.size(), 3u);
    EXPECT_EQ(fingers[1].delta(), engine::Vector2(30.0f, -10.0f));
    EXPECT_EQ(fingers[2].delta(), engine::Vector2(20.0f, 0.0f));
    // diff() is measured from the start, (150, 90) - (100, 100) = (50, -10), while delta() is
    // measured from the previous frame.
    EXPECT_EQ(fingers[2].diff(), engine::Vector2(50.0f, -10.0f));
    EXPECT_EQ(fingers[2].start, engine::Vector2(100.0f, 100.0f));
}

struct DragCase {
    engine::Vector2 offset;
    const char* release;
};

class DragRestrictionTest : public TouchInputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragRestrictionTest, ReleaseTellsDragFromNoDragPerAxis) {
    TouchManagerSettings settings;
    settings.useDragRestriction = true;
    Start(settings);
    sim.Drag(centre, centre + GetParam().offset, 3);
    ASSERT_GE(events.size(), 3u);
    // The release kind is third from the end because tap and up follow it. A short drag therefore
    // still raises a tap, which depends on hold time and not on distance.
    EXPECT_EQ(events[events.size() - 3], GetParam().release);
    EXPECT_EQ(events.back(), "up 0");
}

// Each axis has its own limit: 150 px vertically is no drag, although it exceeds the 108 px
// allowed horizontally.
INSTANTIATE_TEST_SUITE_P(Drags, DragRestrictionTest,
                         ::testing::Values(DragCase{{120.0f, 0.0f}, "upAfterDrag 0"},   // > 108 px of 1,080
                                           DragCase{{100.0f, 0.0f}, "upNoDrag 0"},
                                           DragCase{{0.0f, -200.0f}, "upAfterDrag 0"},  // > 192 px of 1,920
                                           DragCase{{0.0f, 150.0f}, "upNoDrag 0"}));

TEST_F(TouchInputTest, WithoutDragRestrictionEveryReleaseIsNoDrag) {
    Start();
    sim.Drag(centre, centre + engine::Vector2(500.0f, 0.0f), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "upNoDrag 0"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "upAfterDrag 0"), 0);
}

TEST_F(TouchInputTest, FastSwipeLeftIsReportedOncePerTouch) {
    TouchManager& manager = Start();
    manager.ActivateMoveTypes();
    // Thresholds are speeds in pixels per second; by default they are half the screen size on each
    // axis.
    EXPECT_EQ(manager.MoveTypeTresholds(), engine::Vector2(540.0f, 960.0f));
    // 20 px a frame at 60 frames a second is 1,200 px/s: over half a screen width per second.
    sim.Drag(centre, centre + engine::Vector2(-60.0f, 0.0f), 3);
    // All three moving frames are fast enough, yet the swipe is reported once for the touch.
    EXPECT_EQ(std::count(events.begin(), events.end(), "move Left"), 1);
    EXPECT_EQ(manager.LastMoveType(), TouchMoveType::Left);
    // 20 px a frame is 1,200 px/s, above the vertical threshold of 960. Positive y is up.
    sim.Drag(centre, centre + engine::Vector2(0.0f, 60.0f), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "move Up"), 1) << "a new touch may swipe again";
}

TEST_F(TouchInputTest, SwipeSlowerThanTresholdIsNotReported) {
    TouchManager& manager = Start();
    manager.ActivateMoveTypes();
    sim.Drag(centre, centre + engine::Vector2(-24.0f, 0.0f), 3);  // 480 px/s
    EXPECT_EQ(std::count(events.begin(), events.end(), "move Left"), 0);
    EXPECT_EQ(manager.LastMoveType(), TouchMoveType::None);
}

TEST_F(TouchInputTest, SwipeFastBothWaysReportsHorizontal) {
    TouchManager& manager = Start();
    manager.ActivateMoveTypes();
    // Per frame this is 20 px right and 40 px down, or 1,200 and 2,400 px/s, so both axes pass
    // their thresholds of 540 and 960. Horizontal wins even though the vertical speed is higher.
    sim.Drag(centre, centre + engine::Vector2(40.0f, -80.0f), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "move Right"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "move Down"), 0);
}

TEST_F(TouchInputTest, MoveTypeWithoutThresholdsReportsFirstMovingFrame) {
    TouchManagerSettings settings;
    // Turning the option on through settings leaves the thresholds at zero, unlike
    // ActivateMoveTypes, so a movement of 1 px is enough.
    settings.useMoveType = true;
    TouchManager& manager = Start(settings);
    EXPECT_EQ(manager.MoveTypeTresholds(), engine::Vector2::zero());
    sim.TouchDown(centre);
    sim.RunFrames(2);  // resting: no movement, no direction
    sim.TouchMove(centre + engine::Vector2(0.0f, -1.0f));
    sim.RunFrames(1);
    // In the moving frame held is raised before the move event.
    EXPECT_EQ(events, (Events{"down 0", "held 0", "held 0", "move Down"}));
}

TEST_F(TouchInputTest, SwipeWaitsWhileTimeIsStopped) {
    TouchManager& manager = Start();
    manager.ActivateMoveTypes();
    // Scaled frame time is zero here, so no speed can be derived from the 150 px moved per frame.
    engine::Time::SetTimeScale(0.0f);
    sim.Drag(centre, centre + engine::Vector2(-300.0f, 0.0f), 2);
    EXPECT_EQ(manager.LastMoveType(), TouchMoveType::None);
}

TEST_F(TouchInputTest, DeactivateMoveTypesStopsSwipes) {
    TouchManager& manager = Start();
    manager.ActivateMoveTypes();
    manager.DeactivateMoveTypes();
    // At 150 px a frame, or 9,000 px/s, this would easily pass as a swipe if detection were still
    // on.
    sim.Drag(centre, centre + engine::Vector2(-300.0f, 0.0f), 2);
    EXPECT_EQ(manager.LastMoveType(), TouchMoveType::None);
}

TEST_F(TouchInputTest, SensitivityIsClampedToUnitRange) {
    TouchManager& manager = Start();
    // 2 is clamped to 1, which gives zero thresholds, and -1 to 0, which gives the full screen
    // size per second. Higher sensitivity means a lower threshold. The values are updated without
    // ActivateMoveTypes having been called.
    manager.SetSensitivity(2.0f);
    EXPECT_EQ(manager.MoveTypeTresholds(), engine::Vector2::zero());
    manager.SetSensitivity(-1.0f);
    EXPECT_EQ(manager.MoveTypeTresholds(), engine::Vector2(1080.0f, 1920.0f));
}

TEST_F(TouchInputTest, FingerBeyondSlotsIsSkippedAndSecondSlotIsTracked) {
    TouchManagerSettings settings;
    settings.MaxSimultaneousTouch = 2;
    Start(settings);
    engine::Input::InjectDown(0, {100.0f, 100.0f});
    engine::Input::InjectDown(1, {300.0f, 100.0f});
    sim.RunFrames(1);
    engine::Input::InjectUp(1, {300.0f, 100.0f});
    sim.RunFrames(1);
    // Within a frame the fingers are handled in order, so held 0 precedes the release of finger 1.
    EXPECT_EQ(events, (Events{"down 0", "down 1", "held 0", "upNoDrag 1", "tap 1", "up 1"}));

    events.clear();
    engine::Input::InjectUp(0, {100.0f, 100.0f});
    engine::Input::InjectDown(2, {500.0f, 100.0f});
    // The second frame shows that finger 2 does not move into the slot finger 0 has just left.
    sim.RunFrames(2);
    EXPECT_EQ(events, (Events{"upNoDrag 0", "tap 0", "up 0"})) << "finger 2 has no slot";
}

TEST_F(TouchInputTest, TouchBeginningOutsideZoneStopsTheFrame) {
    TouchManagerSettings settings;
    settings.MaxSimultaneousTouch = 2;
    settings.touchRectArea = engine::Rect(0.0f, 0.0f, 0.5f, 1.0f);
    Start(settings);
    // The zone ends at x = 540, so finger 0 at 800 is outside. Finger 1 is inside but comes later,
    // and it is not handled because the outside touch ends the processing of that frame.
    engine::Input::InjectDown(0, {800.0f, 100.0f});
    engine::Input::InjectDown(1, {100.0f, 100.0f});
    sim.RunFrames(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchInputTest, FingerDownBeforeInputWasOnIsNotFollowed) {
    Start();
    handler->SetActive(false);
    sim.TouchDown(centre);
    sim.RunFrames(1);
    // The press was missed while input was off, so the finger has no record. Later movement and
    // release must not create one.
    handler->SetActive(true);
    sim.TouchMove(centre + engine::Vector2(10.0f, 0.0f));
    sim.RunFrames(2);
    sim.TouchUp(centre);
    sim.RunFrames(1);
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchInputTest, WhileInputIsOffNothingIsRaisedAndNoReleaseComesLater) {
    Start();
    sim.TouchDown(centre);
    sim.RunFrames(1);
    handler->SetActive(false);
    sim.TouchMove(centre + engine::Vector2(50.0f, 0.0f));
    sim.RunFrames(3);
    sim.TouchUp(centre);
    sim.RunFrames(1);
    handler->SetActive(true);
    sim.RunFrames(2);
    EXPECT_EQ(events, (Events{"down 0"}));
    // The release also went unseen, so the slot still holds its record, with the position from
    // before input was switched off.
    const FingerTouch* kept = TouchInputHandler::TOUCH_MANAGER().Finger(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->current, centre) << "records are not updated while input is off";
}

TEST_F(TouchInputTest, NegativeSlotCountIsReportedAndHandlesNothing) {
    engine::LogCapture log;
    TouchManagerSettings settings;
    settings.MaxSimultaneousTouch = -1;
    Start(settings);
    sim.Tap(centre);
    EXPECT_TRUE(events.empty());
    // Logged once, although the tap runs further frames with the same invalid setting.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "MaxSimultaneousTouch"), 1u);
}

class TwoFingerTest : public TouchInputTest {
protected:
    TouchManager& StartTwoFingers(bool useTwoFingerTouch) {
        TouchManagerSettings settings;
        settings.MaxSimultaneousTouch = 2;
        // With the override off, two fingers down replace the one-by-one finger events; with the
        // default, those events go on.
        settings.overrideDoubleTouchMode = false;
        settings.useTwoFingerTouch = useTwoFingerTouch;
        return Start(settings);
    }
    void PutTwoFingersDown() {
        // Both presses are queued before a single frame, so the manager sees two fingers at once
        // and raises no down event for the first. They lie 200 px apart.
        engine::Input::InjectDown(0, {400.0f, 1000.0f});
        engine::Input::InjectDown(1, {600.0f, 1000.0f});
        sim.RunFrames(1);
    }
};

TEST_F(TwoFingerTest, SpreadingFingersRaisesPinchOnly) {
    TouchManager& manager = StartTwoFingers(true);
    PutTwoFingersDown();
    EXPECT_EQ(manager.CurrentTouchState(), TouchState::DOUBLE);
    engine::Input::InjectMove(1, {650.0f, 1000.0f});
    sim.RunFrames(1);
    EXPECT_EQ(events, (Events{"pinch"}));
    ASSERT_EQ(pinches.size(), 1u);
    // The distance grows from 200 to 250 px, giving 50. The angle stays at 0, so no turn is
    // raised.
    EXPECT_FLOAT_EQ(pinches[0], 50.0f);
}

TEST_F(TwoFingerTest, TurningFingersRaisesTurnScaledByRatio) {
    StartTwoFingers(true);
    PutTwoFingersDown();
    // Second finger swings a quarter turn round the first at the same distance.
    engine::Input::InjectMove(1, {400.0f, 1200.0f});
    sim.RunFrames(1);
    EXPECT_EQ(events, (Events{"turn"}));
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0], 90.0f * PinchDetector::pinchTurnRatio, 1e-3f);
}

TEST_F(TwoFingerTest, LiftingToOneFingerEndsDoubleModeWithoutFingerEvents) {
    TouchManager& manager = StartTwoFingers(false);
    PutTwoFingersDown();
    engine::Input::InjectUp(1, {600.0f, 1000.0f});
    sim.RunFrames(1);
    EXPECT_EQ(manager.CurrentTouchState(), TouchState::DOUBLE) << "the ending finger still counts";
    // Leaving two-finger mode takes a frame in NONE before SINGLE, so the state is checked after
    // each step.
    sim.RunFrames(1);
    EXPECT_EQ(manager.CurrentTouchState(), TouchState::NONE);
    sim.RunFrames(1);
    EXPECT_EQ(manager.CurrentTouchState(), TouchState::SINGLE);
    EXPECT_TRUE(events.empty()) << "the remaining finger went down in two-finger mode: no record";
}

TEST_F(TouchInputTest, OverrideKeepsFingersOneByOneWhileTwoAreDown) {
    TouchManagerSettings settings;
    settings.MaxSimultaneousTouch = 2;
    settings.useTwoFingerTouch = true;
    TouchManager& manager = Start(settings);
    engine::Input::InjectDown(0, {400.0f, 1000.0f});
    engine::Input::InjectDown(1, {600.0f, 1000.0f});
    sim.RunFrames(1);
    engine::Input::InjectMove(1, {700.0f, 1000.0f});
    sim.RunFrames(1);
    EXPECT_EQ(manager.CurrentTouchState(), TouchState::DOUBLE);
    // The state reads DOUBLE and the fingers move from 200 to 300 px apart, yet no pinch is raised
    // even with useTwoFingerTouch on, because overrideDoubleTouchMode is on by default.
    EXPECT_EQ(events, (Events{"down 0", "down 1", "held 0", "held 1"}));
}

}  // namespace TouchInputTests
