/*
 * Runs the button animation through simulated touches and frames and checks its parts separately:
 * hover, press, idle swell, idle rocking and the dimming of a disabled button. Each test calls
 * Build, which wires the components while the object is inactive and then wakes it, so one frame
 * has already played when the test body goes on. The icon's scale is the sum of one, hover, press
 * and idle swell, and the helpers subtract the swell so that pointer effects can be measured while
 * the loop runs. Times are counted in frames of 1/60 s, so the order and number of RunFrames calls
 * are part of what is being tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/menus/foundations/ButtonDoAnimation.h"

namespace WidgetTests {
namespace {

using TarvoTools::Menus::ButtonDoAnimation;

/// A 200 × 200 button at (100, 100) carrying the animation, an opacity group, a hit image and an
/// icon child.
class ButtonDoAnimationTest : public WidgetTest {
protected:
    /// Builds the button; `configure` may change designer values before it wakes.
    /// `animationFirst` puts the animation before the button on the object; both orders must work.
    void Build(const std::function<void(ButtonDoAnimation&)>& configure = {}, bool animationFirst = true) {
        object = MakeBox("Play", {100.0f, 100.0f}, {200.0f, 200.0f});
        if (animationFirst) animation = object->AddComponent<ButtonDoAnimation>();
        button = object->AddComponent<engine::Button>();
        if (!animationFirst) animation = object->AddComponent<ButtonDoAnimation>();
        group = object->AddComponent<engine::CanvasGroup>();
        object->AddComponent<engine::Image>();
        icon = &MakeBox("Icon", {50.0f, 50.0f}, {100.0f, 100.0f}, object)->transform();
        // The parent is still inactive here, so this only sets the icon's own flag; the icon
        // becomes active in the scene together with the button below.
        icon->sceneObject().SetActive(true);
        animation->button = button;
        animation->canvasGroup = group;
        animation->iconTransform = icon;
        // Runs after the references are set and before activation, so a callback can override
        // anything assigned above and can also use the fixture's `button`.
        if (configure) configure(*animation);
        object->SetActive(true);
        simulation.RunFrames(1);
    }

    /// The icon's scale without the idle swell: 1 + hover + press.
    float PointerScale() const { return icon->localScale().x - animation->IdleScaleCurrent(); }

    /// Smallest and largest pointer scale over the next `seconds`.
    std::pair<float, float> PointerScaleRange(double seconds) {
        // The range starts from the current pose, so a value reached before the first new frame
        // counts too.
        float low = PointerScale(), high = PointerScale();
        // Adding 0.5 rounds to the nearest frame instead of truncating: 0.25 + 1/60 s gives 16
        // frames even if the product comes out slightly below 16.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int frame = 0; frame < frames; ++frame) {
            simulation.RunFrames(1);
            low = std::min(low, PointerScale());
            high = std::max(high, PointerScale());
        }
        return {low, high};
    }

    /// Whether the icon's angle changes over a few frames.
    bool Wobbles() {
        const float before = ZAngle(*icon);
        simulation.RunFrames(6);
        return std::abs(ZAngle(*icon) - before) > 0.01f;
    }

    // The centre of the button, which spans 100 to 300 on both axes.
    static constexpr engine::Vector2 inside{200.0f, 200.0f};
    engine::SceneObject* object = nullptr;
    ButtonDoAnimation* animation = nullptr;
    engine::Button* button = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Transform* icon = nullptr;
};

// The handler is called directly, with no pointer entering first, so hover stays at 0 and the low
// point is 1 − 0.75 = 0.25. The press goes down and comes back by itself, with no pointer up. The
// first window of 16 frames covers the way down and the next 15 frames the way back.
TEST_F(ButtonDoAnimationTest, APressShrinksTheIconToAQuarterThenOvershootsBack) {
    Build();
    animation->OnPointerDown({});

    const auto [pressedLow, pressedHigh] = PointerScaleRange(0.25 + 1.0 / 60.0);
    EXPECT_NEAR(pressedLow, 0.25f, 0.01f);
    EXPECT_LE(pressedHigh, 1.0f + 1e-4f);
    const auto [releasedLow, releasedHigh] = PointerScaleRange(0.25);
    EXPECT_GT(releasedHigh, 1.02f);  // ease out back overshoots
    EXPECT_NEAR(PointerScale(), 1.0f, 0.01f);
    simulation.RunFrames(2);
    EXPECT_NEAR(PointerScale(), 1.0f, 1e-3f);
}

// Here a real touch enters the button as well, so hover and press add up: 1 + 0.25 − 0.75 = 0.5 at
// the bottom. Once the press has played out, 1.25 remains until the finger lifts, and then hover
// fades to leave 1.
TEST_F(ButtonDoAnimationTest, AHoveredPressBottomsOutAtHalfSize) {
    Build();
    simulation.TouchDown(inside);  // enter, then down

    const auto [low, high] = PointerScaleRange(0.25 + 2.0 / 60.0);
    EXPECT_NEAR(low, 0.5f, 0.01f);
    simulation.RunSeconds(0.3);
    EXPECT_NEAR(PointerScale(), 1.25f, 0.01f);  // still hovered
    simulation.TouchUp(inside);
    simulation.RunSeconds(0.35);
    EXPECT_NEAR(PointerScale(), 1.0f, 0.01f);
}

TEST_F(ButtonDoAnimationTest, TheButtonClicksAndTheIconSquashesWhicheverComesFirst) {
    for (const bool animationFirst : {true, false}) {
        SCOPED_TRACE(animationFirst ? "animation first" : "button first");
        Build({}, animationFirst);
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        simulation.TouchDown(inside);
        simulation.RunSeconds(0.25);
        // After 15 frames the press is near its full −0.75; the looser bound only proves that the
        // animation received the pointer down in this component order.
        EXPECT_LT(animation->ClickScaleCurrent(), -0.5f);
        simulation.TouchUp(inside);
        simulation.RunFrames(1);
        EXPECT_EQ(clicks, 1);
        // Both passes build at the same place on the same canvas, so the first button has to be
        // gone before the second is touched. It also goes before `clicks`, which its listener
        // holds by reference, leaves scope.
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(ButtonDoAnimationTest, DisabledWhileHoveredDimsStillsAndShrinksThenComesBack) {
    Build();
    simulation.TouchDown(inside);
    // Long enough for the press to finish, so that hover alone is left to be checked.
    simulation.RunSeconds(0.6);
    ASSERT_NEAR(animation->HoverScaleCurrent(), 0.25f, 1e-3f);
    ASSERT_TRUE(Wobbles());

    // Only the button's flag changes and the animation is not called, so it has to pick the change
    // up by itself while frames run.
    button->interactable = false;
    simulation.RunSeconds(0.35);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(animation->HoverScaleCurrent(), 0.0f, 1e-3f);
    EXPECT_FALSE(animation->LoopSequence().IsPlaying());
    // The loop must return the icon upright and not merely pause, which would leave it tilted at
    // whatever angle it had reached.
    EXPECT_FLOAT_EQ(ZAngle(*icon), 0.0f);
    EXPECT_FALSE(Wobbles());

    // No new touch is sent, so hover can come back only if the animation still knows that the
    // pointer is inside.
    button->interactable = true;  // the finger is still over it
    simulation.RunSeconds(0.35);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
    EXPECT_NEAR(animation->HoverScaleCurrent(), 0.25f, 1e-3f);
    EXPECT_TRUE(Wobbles());
}

TEST_F(ButtonDoAnimationTest, AButtonStartingDisabledStartsDimmed) {
    // The lambda reads the fixture's `button`, which Build has assigned by the time it calls this,
    // and the flag is set before anything wakes.
    Build([this](ButtonDoAnimation&) { button->interactable = false; });
    simulation.RunSeconds(0.3);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_FALSE(Wobbles());
}

// Rocking goes from −2.5° to 2.5° in 60 frames while the swell rises and falls once. At frame 30
// the swell peaks at 0.05 and the angle passes 0; at frame 60 the swell is back to 0 and the angle
// is 2.5°; at frame 120 the angle is −2.5° again. The first step is 29 frames because Build has
// played one.
TEST_F(ButtonDoAnimationTest, TheIdleLoopSwellsOverHalfASwingAndRocksOverAWholeOne) {
    Build();  // one frame of the loop has played
    simulation.RunFrames(29);
    EXPECT_NEAR(animation->IdleScaleCurrent(), 0.05f, 1e-3f);
    EXPECT_NEAR(ZAngle(*icon), 0.0f, 0.05f);
    simulation.RunFrames(30);
    EXPECT_NEAR(animation->IdleScaleCurrent(), 0.0f, 1e-3f);
    EXPECT_NEAR(ZAngle(*icon), 2.5f, 0.05f);
    simulation.RunFrames(60);  // and back again
    EXPECT_NEAR(ZAngle(*icon), -2.5f, 0.05f);
}

TEST_F(ButtonDoAnimationTest, TheIdleLoopStaysWithinItsAmplitudes) {
    Build();
    float lowAngle = 0.0f, highAngle = 0.0f, lowSwell = 1.0f, highSwell = 0.0f;
    // A full rocking cycle takes 120 frames, so 150 are sure to pass both extremes wherever the
    // sampling starts.
    for (int frame = 0; frame < 150; ++frame) {
        simulation.RunFrames(1);
        lowAngle = std::min(lowAngle, ZAngle(*icon));
        highAngle = std::max(highAngle, ZAngle(*icon));
        lowSwell = std::min(lowSwell, animation->IdleScaleCurrent());
        highSwell = std::max(highSwell, animation->IdleScaleCurrent());
    }
    EXPECT_NEAR(lowAngle, -2.5f, 0.05f);
    EXPECT_NEAR(highAngle, 2.5f, 0.05f);
    EXPECT_NEAR(lowSwell, 0.0f, 1e-3f);
    EXPECT_NEAR(highSwell, 0.05f, 1e-3f);
}

TEST_F(ButtonDoAnimationTest, WithoutIdleEffectsNoLoopExistsAndTogglingIsHarmless) {
    Build([](ButtonDoAnimation& a) {
        a.idleRotationEnabled = false;
        a.idleScaleEnabled = false;
    });
    EXPECT_FALSE(animation->IdleEnabled());
    EXPECT_FALSE(animation->LoopSequence().IsActive());
    engine::LogCapture log;

    animation->SetEnabled(false);
    animation->SetEnabled(true);
    button->interactable = false;
    simulation.RunSeconds(0.3);
    button->interactable = true;
    // No frame runs after the button is enabled again, so the object is switched off and on before
    // the animation has had a frame to react.
    object->SetActive(false);
    object->SetActive(true);
    simulation.RunSeconds(0.3);

    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
    // The count covers the sequences of the whole tween system, so a leftover one would show even
    // if the animation no longer held it.
    EXPECT_EQ(engine::Tweens::ActiveSequenceCount(), 0);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
}

TEST_F(ButtonDoAnimationTest, DisablingSettlesThePointerAnimationsAndEnablingResetsTheIcon) {
    Build();
    simulation.TouchDown(inside);
    // Five frames fall well inside the 15-frame press, so hover and press are both still moving
    // when the component is disabled.
    simulation.RunFrames(5);

    animation->SetEnabled(false);
    // No frame has run since SetEnabled, so the values must settle within that call, and exactly
    // to zero.
    EXPECT_EQ(animation->HoverScaleCurrent(), 0.0f);
    EXPECT_EQ(animation->ClickScaleCurrent(), 0.0f);
    EXPECT_FALSE(animation->LoopSequence().IsPlaying());
    animation->SetEnabled(true);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    EXPECT_TRUE(animation->LoopSequence().IsPlaying());
}

}  // namespace
}  // namespace WidgetTests
