/*
 * Checks how the Default and Stretchy skins turn a joystick's state into sizes, positions, scale
 * and opacity. The fixture hangs a skin with ring and knob under an inactive joystick, lets the
 * test configure it, then wakes the joystick and runs one frame. The tests read the resulting
 * transforms and the canvas group's alpha directly, before and after simulated touches. Expected
 * pixel values rest on the fixture's 320 dpi screen and the default radius of one centimetre.
 */
#include <gtest/gtest.h>

#include "JoystickFixture.h"
#include "engine/core/Log.h"
#include "tarvo-tools/touch-input/joystick/skins/Default.h"
#include "tarvo-tools/touch-input/joystick/skins/Stretchy.h"

namespace JoystickTests {

using TarvoTools::TouchInput::Joystick::Skins::Default;
using TarvoTools::TouchInput::Joystick::Skins::LimitType;
using TarvoTools::TouchInput::Joystick::Skins::Stretchy;

// One sizing case: ringScale is the local scale given to the ring, and the two sizes are the
// expected size deltas. Center keeps the ring at D, EdgeIn makes it D − K = 126 and EdgeOut D + K
// = 378. A scale of 2 halves both results, to 126 and 63, although the knob is the ring's sibling
// and not its child.
struct SizeCase {
    LimitType limit;
    float ringScale;
    float ringSize;
    float knobSize;
};

class DefaultSkinSizeTest : public JoystickTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DefaultSkinSizeTest, RingAndKnobAreSizedFromTheCircleInTheRingsOwnUnits) {
    // These settings are made while the joystick is still inactive, so the first sizing already
    // uses them. The fixture assigns centerRectTransfrom before it calls this lambda.
    MakeSkinnedJoystick<Default>(JoystickTypes::Default, [&](Default& skin) {
        skin.limitType = GetParam().limit;
        skin.centerRectTransfrom->SetLocalScale({GetParam().ringScale, GetParam().ringScale, 1.0f});
    });
    EXPECT_EQ(ringRect->sizeDelta(), (engine::Vector2{GetParam().ringSize, GetParam().ringSize}));
    EXPECT_EQ(knobRect->sizeDelta(), (engine::Vector2{GetParam().knobSize, GetParam().knobSize}));
}

// At 320 dpi the circle is 251.97 px across: D = 252, K = 126.
INSTANTIATE_TEST_SUITE_P(Limits, DefaultSkinSizeTest,
                         ::testing::Values(SizeCase{LimitType::Center, 1.0f, 252.0f, 126.0f},
                                           SizeCase{LimitType::EdgeIn, 1.0f, 126.0f, 126.0f},
                                           SizeCase{LimitType::EdgeOut, 1.0f, 378.0f, 126.0f},
                                           SizeCase{LimitType::Center, 2.0f, 126.0f, 63.0f}));

TEST_F(JoystickTest, SettingTheLimitTypeResizesAnActiveSkin) {
    Default* skin = MakeSkinnedJoystick<Default>();
    // No frame is run after the call, so the setter itself has to resize the ring, to 252 + 126 =
    // 378.
    skin->SetLimitType(LimitType::EdgeOut);
    EXPECT_EQ(ringRect->sizeDelta(), (engine::Vector2{378.0f, 378.0f}));
}

TEST_F(JoystickTest, DefaultSkinPlacesTheRingAtTheBaseAndTheKnobUnderTheFinger) {
    Default* skin = MakeSkinnedJoystick<Default>();
    EXPECT_EQ(joystick->skin(), skin);
    EXPECT_EQ(Planar(ringRect), rest);
    const engine::Vector2 down = rest + engine::Vector2{-200.0f, 150.0f};
    Press(down);
    // 63 px is within the 125.98 px circle, so the knob is not held back at the edge and sits
    // exactly under the finger.
    MoveTo(down + engine::Vector2{63.0f, 0.0f});
    EXPECT_EQ(Planar(ringRect), down);
    EXPECT_EQ(Planar(knobRect), down + engine::Vector2(63.0f, 0.0f));
}

// showsOnlyWhileHeld decides the alpha expected when no finger is down: 0 if it is true, 1 if not.
struct VisibilityCase {
    JoystickTypes type;
    bool showsOnlyWhileHeld;
};

class SkinVisibilityTest : public JoystickTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(SkinVisibilityTest, DefaultAndFollowFadeInWhileHeldTheOthersStayVisible) {
    MakeSkinnedJoystick<Default>(GetParam().type, [](Default& skin) { skin.displayAnimationDuration = 0.2f; });
    const float idle = GetParam().showsOnlyWhileHeld ? 0.0f : 1.0f;
    EXPECT_FLOAT_EQ(group->alpha, idle) << "after activation";
    Press(rest);
    if (GetParam().showsOnlyWhileHeld) {
        // Press runs a single frame, far less than the 0.2 s animation, so the alpha must lie
        // strictly between the two ends.
        EXPECT_GT(group->alpha, 0.0f);
        EXPECT_LT(group->alpha, 1.0f) << "fading in over the animation duration";
    }
    // 0.25 s outlasts the 0.2 s animation, so the fade has finished when the alpha is read.
    sim.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Release(rest);
    sim.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(group->alpha, idle);
    // No frame follows, so hiding has to be immediate. The check tells most for Fixed and Reset,
    // whose alpha was still 1.
    joystick->Deactivate();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "hidden when deactivated";
}

INSTANTIATE_TEST_SUITE_P(Types, SkinVisibilityTest,
                         ::testing::Values(VisibilityCase{JoystickTypes::Default, true},
                                           VisibilityCase{JoystickTypes::Follow, true},
                                           VisibilityCase{JoystickTypes::Fixed, false},
                                           VisibilityCase{JoystickTypes::Reset, false}));

TEST_F(JoystickTest, SkinIsHiddenWhenCreatedAndTheStickRestsOnItsRoot) {
    MakeSkinnedJoystick<Default>(JoystickTypes::Fixed, [this](Default& skin) {
        skin.rootRectTransfrom->SetLocalPosition({-300.0f, 40.0f, 0.0f});
        // The fixture sets its joystick member before it runs the configure step, so the member
        // can be used here.
        joystick->activeAtStart = false;
    });
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "hidden until activated";
    joystick->Activate();
    sim.RunFrames(1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "a fixed joystick shows while active";
    // The root's local offset moves the resting point from 540, 500 to 240, 540, so the skin's
    // root and not the joystick's own position decides where the stick rests.
    const engine::Vector2 root = rest + engine::Vector2{-300.0f, 40.0f};
    EXPECT_EQ(joystick->ReferencePosition(), root);
    EXPECT_EQ(joystick->StartPosition(), root);
    EXPECT_EQ(Planar(ringRect), root);
}

// scaleY is 1 plus the scale factor 2 times the input magnitude, which stops at 1. An offset of 63
// px is input 0.5 and gives 2, while 300 px is limited to 1 and gives 3. up is the unit vector of
// the push.
struct StretchCase {
    engine::Vector2 offset;
    float scaleY;
    engine::Vector2 up;
};

class StretchySkinTest : public JoystickTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchySkinTest, KnobStretchesWithTheInputAndPointsWhereItIsPushed) {
    Stretchy* skin = MakeSkinnedJoystick<Stretchy>();
    EXPECT_FLOAT_EQ(skin->ScaleFactor(), 2.0f);
    EXPECT_EQ(ringRect->sizeDelta(), (engine::Vector2{126.0f, 126.0f}));
    EXPECT_EQ(knobRect->sizeDelta(), (engine::Vector2{126.0f, 126.0f}));
    Press(rest);
    // The knob shows the push by turning its up axis towards the finger and stretching along it,
    // so its position stays put however far the finger goes.
    MoveTo(rest + GetParam().offset);
    EXPECT_NEAR(knobRect->localScale().y, GetParam().scaleY, 1e-3f);
    EXPECT_FLOAT_EQ(knobRect->localScale().x, 1.0f);
    const engine::Vector3 up = knobRect->up();
    EXPECT_NEAR(up.x, GetParam().up.x, 1e-4f);
    EXPECT_NEAR(up.y, GetParam().up.y, 1e-4f);
    EXPECT_EQ(Planar(knobRect), rest) << "the knob stays on the base";
    EXPECT_EQ(Planar(ringRect), rest);
}

INSTANTIATE_TEST_SUITE_P(Directions, StretchySkinTest,
                         ::testing::Values(StretchCase{{63.0f, 0.0f}, 2.0f, {1.0f, 0.0f}},
                                           StretchCase{{0.0f, 300.0f}, 3.0f, {0.0f, 1.0f}},
                                           StretchCase{{-300.0f, 0.0f}, 3.0f, {-1.0f, 0.0f}},
                                           StretchCase{{0.0f, -63.0f}, 2.0f, {0.0f, -1.0f}},
                                           StretchCase{{50.0f, 50.0f}, 1.0f + 2.0f * 70.7107f / kRadius320,
                                                       {0.7071068f, 0.7071068f}}));

TEST_F(JoystickTest, StretchyKnobRestsUnstretchedAfterRelease) {
    MakeSkinnedJoystick<Stretchy>();
    Press(rest);
    MoveTo(rest + engine::Vector2{100.0f, 0.0f});
    // At 100 px the knob was stretched to about 2.59, and a single frame after the release must
    // bring it back to 1.
    Release(rest + engine::Vector2{100.0f, 0.0f});
    EXPECT_FLOAT_EQ(knobRect->localScale().y, 1.0f);
}

TEST_F(JoystickTest, SkinWithMissingElementsIsReportedAndStillRuns) {
    // The capture has to exist before the joystick is made, because the skin reports its unset
    // fields during creation.
    engine::LogCapture log;
    MakeSkinnedJoystick<Default>(JoystickTypes::Default, [](Default& skin) {
        skin.mainCanvasGroup = nullptr;
        skin.stickRectTransfrom = nullptr;
    });
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "mainCanvasGroup is not set"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "stickRectTransfrom is not set"), 1u);
    // A whole touch is played so that each stage runs with the two elements null. The ring is
    // still assigned and must keep following the base.
    Press(rest);
    MoveTo(rest + engine::Vector2{40.0f, 0.0f});
    Release(rest);
    EXPECT_EQ(Planar(ringRect), rest);
}

}  // namespace JoystickTests
