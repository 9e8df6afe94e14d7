/*
 * Checks the joystick's own behaviour without a skin: how finger positions become a base, a knob
 * and an input value, and when input and taps are reported. Each test makes a joystick through the
 * fixture, which configures it before it wakes and runs a frame to activate it, then steps touches
 * frame by frame. Results are read both from the joystick and from the journals the fixture fills
 * through OnInput and OnTap. Distances are mostly written as multiples of kRadius320, so they
 * count in circle radii.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JoystickFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace JoystickTests {

// Input and knob offset follow the finger up to the circle's edge and stop there. A finger 63 px
// away gives 63 / 125.98 = 0.5, while 300 px gives input 1 and a knob offset of 125.98, though the
// raw input is still about 2.38.
struct RadiusCase {
    float offsetPixels;
    float expectedInput;
    float expectedKnobOffset;
};

class JoystickRadiusTest : public JoystickTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(JoystickRadiusTest, InputIsTheKnobOffsetInCircleRadiiAndTheKnobStaysOnTheCircle) {
    MakeJoystick();
    Press(rest);
    MoveTo(rest + engine::Vector2{GetParam().offsetPixels, 0.0f});
    EXPECT_NEAR(joystick->Input().x, GetParam().expectedInput, 1e-3f);
    EXPECT_FLOAT_EQ(joystick->Input().y, 0.0f);
    EXPECT_NEAR(joystick->InputMagnitude(), GetParam().expectedInput, 1e-3f);
    EXPECT_NEAR(joystick->InputRaw().x, GetParam().offsetPixels / kRadius320, 1e-3f) << "raw input is not limited";
    EXPECT_NEAR(joystick->CurrentPosition().x - joystick->StartPosition().x, GetParam().expectedKnobOffset, 1e-2f);
    EXPECT_EQ(joystick->StartPosition(), rest) << "the base stays where the finger went down";
    ASSERT_FALSE(inputs.empty());
    EXPECT_NEAR(inputs.back().Value.x, GetParam().expectedInput, 1e-3f);
    EXPECT_NEAR(inputs.back().Normalized.x, 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(At320Dpi, JoystickRadiusTest,
                         ::testing::Values(RadiusCase{63.0f, 0.5f, 63.0f}, RadiusCase{300.0f, 1.0f, 125.98f},
                                           RadiusCase{125.98f, 1.0f, 125.98f}));

TEST_F(JoystickTest, RadiusFollowsTheScreenDensityAndFallsBackTo160DpiWhenNoneIsReported) {
    // This replaces the fixture's 320 dpi before the joystick is made, since the density is read
    // on activation.
    engine::Screen::SetSize(1080, 1920, 0.0f);
    MakeJoystick();
    EXPECT_FLOAT_EQ(VirtualJoystick::Dpi(), 160.0f);
    EXPECT_NEAR(VirtualJoystick::PxPerCm(), 62.992126f, 1e-4f);
    Press(rest);
    // 160 / 2.54 is 62.99 px per centimetre, so 31.496 px is half of the default one-centimetre
    // radius.
    MoveTo(rest + engine::Vector2{0.0f, 31.496063f});
    EXPECT_NEAR(joystick->Input().y, 0.5f, 1e-4f) << "half a centimetre at 160 dpi";

    engine::Screen::SetSize(1080, 1920, 480.0f);
    // The joystick is already active, so the activation has to be forced to take effect.
    joystick->Activate(true);
    EXPECT_FLOAT_EQ(VirtualJoystick::Dpi(), 480.0f) << "density is read again at each activation";
}

// A touch is caught when its distance is within the one-centimetre radius plus the extra radius.
// With 1.5 extra the reach is 2.5 cm and a touch at 2 is taken; with 0.5 it is 1.5 cm and a touch
// at 1.6 is not.
struct FixedCase {
    float extraRadiusCm;
    float distanceCm;
    bool taken;
};

class JoystickFixedTest : public JoystickTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(JoystickFixedTest, CatchesOnlyTouchesWithinTheCircleAndItsExtraRadius) {
    MakeJoystick(JoystickTypes::Fixed, [&](VirtualJoystick& j) { j.fixedExtraRadius = GetParam().extraRadiusCm; });
    const engine::Vector2 finger = rest + engine::Vector2{GetParam().distanceCm * kRadius320, 0.0f};
    Press(finger);
    EXPECT_EQ(joystick->IsFingerOnScreen(), GetParam().taken);
    EXPECT_EQ(joystick->StartPosition(), rest) << "a fixed base never moves";
    // Only the press has happened so far. Because the fixed base does not jump to the finger, a
    // caught touch away from the centre gives input at once.
    EXPECT_EQ(!inputs.empty(), GetParam().taken);
    Release(finger);
    EXPECT_EQ(joystick->CurrentPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(Distances, JoystickFixedTest,
                         ::testing::Values(FixedCase{0.0f, 2.0f, false}, FixedCase{0.0f, 0.9f, true},
                                           FixedCase{1.5f, 2.0f, true}, FixedCase{0.5f, 1.6f, false}));

TEST_F(JoystickTest, FixedIgnoresTheHeldMotionAndReleaseOfATouchItDidNotCatch) {
    MakeJoystick(JoystickTypes::Fixed);
    // Two radii from the centre is out of reach as long as the default extra radius stays below
    // one centimetre.
    const engine::Vector2 far = rest + engine::Vector2{0.0f, 2.0f * kRadius320};
    Press(far);
    MoveTo(far + engine::Vector2{10.0f, 0.0f});
    EXPECT_FALSE(joystick->IsFingerOnScreen());
    EXPECT_EQ(joystick->CurrentPosition(), rest);
    EXPECT_TRUE(inputs.empty());
}

TEST_F(JoystickTest, FollowDragsTheBaseBehindAFingerThatLeavesTheCircle) {
    MakeJoystick(JoystickTypes::Follow);
    const engine::Vector2 far = rest + engine::Vector2{500.0f, 0.0f};
    Press(rest);
    // Ten steps of 50 px take the finger out of the circle gradually, so the base is pulled along
    // over several frames.
    for (int i = 1; i <= 10; ++i) MoveTo(rest + (far - rest) * (static_cast<float>(i) / 10.0f));
    // The extra second lets the spring settle. The base should end one radius behind the finger,
    // about 374 px from rest, which is why 300 is a fair lower bound below.
    sim.RunSeconds(1.0);
    EXPECT_EQ(joystick->CurrentPosition(), far) << "the knob stays under the finger";
    EXPECT_GT(joystick->StartPosition().x, rest.x + 300.0f) << "the base was dragged along";
    EXPECT_NEAR(engine::Vector2::Distance(joystick->CurrentPosition(), joystick->StartPosition()), kRadius320, 0.5f)
        << "the knob ends on the circle's edge";
    EXPECT_FLOAT_EQ(joystick->InputMagnitude(), 1.0f);
}

TEST_F(JoystickTest, FollowBaseSettlesAlongTheSpringWithItsSmoothTime) {
    MakeJoystick(JoystickTypes::Follow, [](VirtualJoystick& j) { j.followSmoothTime = 0.5f; });
    Press(rest);
    // The finger is 400 px away, so the base has about 274 px to catch up.
    MoveTo(rest + engine::Vector2{400.0f, 0.0f});
    const float afterOneFrame = joystick->StartPosition().x - rest.x;
    EXPECT_GT(afterOneFrame, 0.0f);
    EXPECT_LT(afterOneFrame, 20.0f) << "a slow spring moves little in one frame";
    EXPECT_GT(joystick->FollowVelocity().x, 0.0f);
    // The target is taken from where the base is now and not from rest, so the finger surely lands
    // inside the circle, 10 px from its centre.
    MoveTo(joystick->StartPosition() + engine::Vector2{10.0f, 0.0f});
    EXPECT_EQ(joystick->FollowVelocity(), engine::Vector2::zero()) << "back inside the circle the spring rests";
}

// Each magnitude is one finger step in circle radii, and raised at the same index tells whether
// that step must report input, so both lists need equal length. After 0.2 has passed the
// threshold, a step back to 0.02 still reports with First but not with Every. None has no
// threshold. The values assume a default dead zone radius between 0.09 and 0.2.
struct DeadZoneCase {
    DeadZoneTypes type;
    std::vector<float> magnitudes;
    std::vector<bool> raised;
};

class JoystickDeadZoneTest : public JoystickTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(JoystickDeadZoneTest, InputIsReportedOnceItCountsAsGiven) {
    MakeJoystick(JoystickTypes::Default, [&](VirtualJoystick& j) { j.SetDeadZoneType(GetParam().type); });
    Press(rest);
    EXPECT_TRUE(inputs.empty()) << "nothing while the knob rests on the base";
    for (std::size_t i = 0; i < GetParam().magnitudes.size(); ++i) {
        // Only growth of the journal matters, so the test does not depend on how many reports a
        // frame makes.
        const std::size_t before = inputs.size();
        MoveTo(rest + engine::Vector2{GetParam().magnitudes[i] * kRadius320, 0.0f});
        EXPECT_EQ(inputs.size() > before, GetParam().raised[i]) << "step " << i;
        EXPECT_EQ(joystick->InputIsMinValid(), GetParam().raised[i]) << "step " << i;
    }
    Release(rest);
    EXPECT_FALSE(joystick->InputIsMinValid()) << "the next touch starts in the dead zone again";
}

INSTANTIATE_TEST_SUITE_P(
    Types, JoystickDeadZoneTest,
    ::testing::Values(DeadZoneCase{DeadZoneTypes::First, {0.05f, 0.09f, 0.2f, 0.02f}, {false, false, true, true}},
                      DeadZoneCase{DeadZoneTypes::Every, {0.05f, 0.2f, 0.02f, 0.3f}, {false, true, false, true}},
                      DeadZoneCase{DeadZoneTypes::None, {0.05f, 0.02f}, {true, true}}));

struct DirectionCase {
    DirectionTypes type;
    engine::Vector2 expected;
};

class JoystickDirectionTest : public JoystickTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(JoystickDirectionTest, LockedAxesKeepTheKnobOnTheBasesLine) {
    MakeJoystick(JoystickTypes::Default, [&](VirtualJoystick& j) { j.SetDirectionType(GetParam().type); });
    Press(rest);
    // The offset is about 64 px long, well inside the circle, so no limiting disturbs the axes: 50
    // / 125.98 = 0.397 and 40 / 125.98 = 0.318.
    MoveTo(rest + engine::Vector2{50.0f, 40.0f});
    EXPECT_NEAR(joystick->Input().x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(joystick->Input().y, GetParam().expected.y, 1e-5f);
    EXPECT_EQ(joystick->CurrentPosition() - joystick->StartPosition(), GetParam().expected * kRadius320);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, JoystickDirectionTest,
    ::testing::Values(DirectionCase{DirectionTypes::Both, {50.0f / kRadius320, 40.0f / kRadius320}},
                      DirectionCase{DirectionTypes::Vertical, {0.0f, 40.0f / kRadius320}},
                      DirectionCase{DirectionTypes::Horizontal, {50.0f / kRadius320, 0.0f}}));

// baseBackToRest tells whether the base returns to its resting point on release or stays where the
// finger went down.
struct ReleaseCase {
    JoystickTypes type;
    bool baseBackToRest;
};

class JoystickReleaseTest : public JoystickTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(JoystickReleaseTest, ReleasePutsTheKnobOnTheBaseAndResetAlsoTheBaseAtRest) {
    MakeJoystick(GetParam().type);
    const engine::Vector2 down = rest + engine::Vector2{200.0f, 300.0f};
    Press(down);
    // Moving 40 px takes the knob off the base first; otherwise the release would have nothing to
    // put back.
    MoveTo(down + engine::Vector2{40.0f, 0.0f});
    Release(down + engine::Vector2{40.0f, 0.0f});
    EXPECT_FALSE(joystick->IsFingerOnScreen());
    EXPECT_EQ(joystick->StartPosition(), GetParam().baseBackToRest ? rest : down);
    EXPECT_EQ(joystick->CurrentPosition(), joystick->StartPosition());
    EXPECT_EQ(joystick->Input(), engine::Vector2::zero());
    EXPECT_FLOAT_EQ(joystick->InputMagnitude(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Types, JoystickReleaseTest,
                         ::testing::Values(ReleaseCase{JoystickTypes::Reset, true},
                                           ReleaseCase{JoystickTypes::Default, false}));

TEST_F(JoystickTest, InputDeltaIsTheFingersMotionInThisFrameInCircleRadii) {
    MakeJoystick();
    Press(rest);
    EXPECT_EQ(joystick->DeltaFingerPosition(), engine::Vector2::zero());
    MoveTo(rest + engine::Vector2{20.0f, 0.0f});
    // The second move separates the two possible readings: the delta from the previous frame is
    // 10, −10, whereas from the press it would be 30, −10.
    MoveTo(rest + engine::Vector2{30.0f, -10.0f});
    EXPECT_EQ(joystick->DeltaFingerPosition(), (engine::Vector2{10.0f, -10.0f}));
    EXPECT_NEAR(joystick->InputDelta().x, 10.0f / kRadius320, 1e-6f);
    EXPECT_NEAR(joystick->InputDelta().y, -10.0f / kRadius320, 1e-6f);
}

TEST_F(JoystickTest, TapsAreReportedAtTheFingersPosition) {
    MakeJoystick();
    // This point is far from rest, so a tap reported at the base or at the resting point would be
    // noticed.
    const engine::Vector2 at{100.0f, 1500.0f};
    sim.Tap(at);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps.front(), at);
}

TEST_F(JoystickTest, TouchInTheFrameOfActivationIsNotLostToTheRestPosition) {
    MakeJoystick();
    joystick->Deactivate();
    // No frame runs between this call and the press, so activation and touch fall into the same
    // frame. If the stick were put to rest after the touch was handled, the base would end at rest
    // and not at the finger.
    joystick->Activate();
    const engine::Vector2 down = rest + engine::Vector2{100.0f, 100.0f};
    Press(down);
    EXPECT_TRUE(joystick->IsFingerOnScreen());
    EXPECT_EQ(joystick->StartPosition(), down);
}

TEST_F(JoystickTest, ActivationIsIgnoredUnlessForcedAndNeverListensTwice) {
    MakeJoystick(JoystickTypes::Default, [](VirtualJoystick& j) { j.activeAtStart = false; });
    EXPECT_FALSE(joystick->IsActivated()) << "not active at start";
    joystick->Activate();
    // The joystick is already listening here. A second subscription would record the tap below
    // twice.
    joystick->Activate(true);
    sim.Tap(rest);
    EXPECT_EQ(taps.size(), 1u) << "a forced activation does not subscribe again";

    joystick->Deactivate();
    sim.Tap(rest);
    EXPECT_EQ(taps.size(), 1u) << "an inactive joystick hears nothing";
    // Forcing the deactivation of an inactive joystick must leave it inactive.
    joystick->Deactivate(true);
    EXPECT_FALSE(joystick->IsActivated());
}

TEST_F(JoystickTest, DeactivationLetsGoOfTheFingerAndRestsTheStick) {
    MakeJoystick();
    Press(rest + engine::Vector2{10.0f, 10.0f});
    MoveTo(rest + engine::Vector2{60.0f, 10.0f});
    // The finger is still down, as no release is sent. The frame after this lets the held touch
    // come round again, and the joystick must not pick it up.
    joystick->Deactivate();
    sim.RunFrames(1);
    EXPECT_FALSE(joystick->IsFingerOnScreen());
    EXPECT_EQ(joystick->StartPosition(), rest);
    EXPECT_EQ(joystick->CurrentPosition(), rest);
    EXPECT_EQ(joystick->Input(), engine::Vector2::zero());
}

TEST_F(JoystickTest, ASecondFingerNeitherMovesNorReleasesTheStick) {
    MakeJoystick();
    Press(rest);
    MoveTo(rest + engine::Vector2{50.0f, 0.0f});
    const engine::Vector2 other{900.0f, 1500.0f};
    // Finger 1 is injected directly, beside the one the simulation holds. The fixture's
    // MaxSimultaneousTouch of 2 leaves room for it.
    engine::Input::InjectDown(1, other);
    sim.RunFrames(1);
    engine::Input::InjectMove(1, other + engine::Vector2{100.0f, 0.0f});
    sim.RunFrames(1);
    EXPECT_EQ(joystick->StartPosition(), rest);
    EXPECT_EQ(joystick->CurrentPosition(), rest + engine::Vector2(50.0f, 0.0f));
    engine::Input::InjectUp(1, other);
    sim.RunFrames(1);
    EXPECT_TRUE(joystick->IsFingerOnScreen()) << "only its own finger releases it";
}

TEST_F(JoystickTest, ADestroyedJoystickStopsListening) {
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    // The count is taken before the joystick exists, so the test compares against whatever else
    // already listens.
    const std::size_t listeners = manager.OnTouchDown.Count();
    MakeJoystick();
    EXPECT_EQ(manager.OnTouchDown.Count(), listeners + 1);
    engine::Object::Destroy(&joystick->sceneObject());
    // The count is read after a frame, when the destruction has been carried out. The fixture's
    // joystick pointer dangles from then on and must not be used.
    sim.RunFrames(1);
    EXPECT_EQ(manager.OnTouchDown.Count(), listeners);
    sim.Tap(rest);  // would call into the destroyed component
}

TEST_F(JoystickTest, ANonPositiveRadiusIsReportedAndGivesNoInput) {
    // The capture starts before the joystick is made, because the bad radius is reported during
    // creation.
    engine::LogCapture log;
    MakeJoystick(JoystickTypes::Default, [](VirtualJoystick& j) { j.movementRadius = 0.0f; });
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "movementRadius must be positive"), 1u);
    Press(rest);
    // Input is an offset divided by the radius, so a zero radius needs its own handling: this 50
    // px move must yield neither a report nor a NaN in the knob's position.
    MoveTo(rest + engine::Vector2{50.0f, 0.0f});
    EXPECT_TRUE(inputs.empty());
    EXPECT_EQ(joystick->Input(), engine::Vector2::zero());
    EXPECT_FALSE(std::isnan(joystick->CurrentPosition().x));
}

}  // namespace JoystickTests
