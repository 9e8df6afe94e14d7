/*
 * Drives the Background menu through its splash look, its instant poses and its timed animations,
 * then reads back alpha, scale, colour and callbacks. The fixture builds a menu with all the parts
 * these tests touch, and a test that needs one missing sets it to null afterwards. Timed tests
 * start an animation, advance the simulation and look at the result. A second fixture reruns the
 * same setup with long frames to check the limit on animation steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MenusFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "menus/Background.h"

namespace MenusTests {
namespace {

using Menus::Background;

// The two colours differ from each other and from white, the default of backgroundColorDefault, so
// a comparison shows which one was really applied.
const engine::Color Splash{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color Default{0.0f, 0.0f, 1.0f, 1.0f};

/// A background menu with every reference set, registered with a manager.
class BackgroundTest : public MenusTest {
protected:
    // The frame length is passed on to the base fixture so that a derived fixture can change it
    // without repeating SetUp.
    explicit BackgroundTest(double frameDelta = 1.0 / 60.0) : MenusTest(frameDelta) {}

    void SetUp() override {
        MenusTest::SetUp();
        background = AddMenu<Background>("Background");
        engine::SceneObject& menu = background->sceneObject();
        background->backgroundCanvasGroup = menu.AddComponent<engine::CanvasGroup>();
        background->backgroundImage = Child("Image", &menu)->AddComponent<engine::Image>();
        background->iconRectTransform = &Rect(*Child("Icon", &menu)->AddComponent<engine::Image>());
        background->iconSplashScreen = Child("Logo", &menu)->AddComponent<engine::Image>();
        background->loadingCanvasGroup = Child("Loading", &menu)->AddComponent<engine::CanvasGroup>();
        background->backgroundColorSplashScreen = Splash;
        background->backgroundColorDefault = Default;
        // The manager comes last, when the menu already has its references.
        CreateManager();
    }

    float Alpha() const { return background->backgroundCanvasGroup->alpha; }
    // One axis stands for the whole scale in these tests.
    float IconScale() const { return background->iconRectTransform->localScale().x; }
    engine::Color Colour() const { return background->backgroundImage->color; }
    bool LogoShown() const { return background->iconSplashScreen->sceneObject().activeSelf(); }

    Background* background = nullptr;
};

TEST_F(BackgroundTest, OnlyTheFirstShowIsASplashScreen) {
    background->autoSplashScreen = true;
    background->Show();
    EXPECT_EQ(Colour(), Splash);
    EXPECT_TRUE(LogoShown());
    background->Hide();
    EXPECT_EQ(Colour(), Default) << "the splash look ends with the first hide";
    EXPECT_FALSE(LogoShown());

    background->Show();
    EXPECT_EQ(Colour(), Default);
    EXPECT_FALSE(LogoShown());
    background->Hide();
    background->Show();
    EXPECT_EQ(Colour(), Default);
    // Only calls to Show are counted: three shows and two hides give 3.
    EXPECT_EQ(background->backgroundShowCount, 3);
}

TEST_F(BackgroundTest, WithoutAutoSplashTheFirstShowLooksLikeEveryOther) {
    background->Show();
    EXPECT_EQ(Colour(), Default);
    EXPECT_FALSE(LogoShown());
}

TEST_F(BackgroundTest, SplashPartsAreNeededOnlyForTheSplashLook) {
    background->backgroundImage = nullptr;
    background->iconSplashScreen = nullptr;
    engine::LogCapture log;
    background->Show();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    background->Hide();
    background->autoSplashScreen = true;
    // Setting the count back to 0 makes the next Show count as the first again. Without it the
    // splash look would not be used and the null parts would not be reported.
    background->backgroundShowCount = 0;
    background->Show();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Background.backgroundImage on \"Background\""), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Background.iconSplashScreen on \"Background\""), 1u);
}

// No frame is run here, so both setters must write their values directly. The icon and the
// background move in opposite directions: shown means alpha 1 with the icon at scale 0, hidden
// means alpha 0 with the icon at full size.
TEST_F(BackgroundTest, ShownAndHiddenPosesApplyAtOnce) {
    background->SetBackgroundShown();
    EXPECT_FLOAT_EQ(IconScale(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    background->SetBackgroundHidden();
    EXPECT_EQ(background->iconRectTransform->localScale(), engine::Vector3::one());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(BackgroundTest, ShowingTheIconFadesTheBackgroundInWhileTheIconShrinks) {
    simulation.RunFrames(1);
    int calls = 0;
    background->AnimateShowIcon(engine::Vector3(100.0f, 200.0f, 0.0f), 0.5f, [&calls] { ++calls; });
    EXPECT_EQ(background->iconRectTransform->position(), engine::Vector3(100.0f, 200.0f, 0.0f));
    simulation.RunSeconds(0.25);
    // After 0.25 of 0.5 seconds both values are halfway. One frame of 1/60 s moves them by about
    // 0.033, so the tolerance of 0.05 allows for being one frame off.
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(IconScale(), 0.5f, 0.05f);
    // The total is now 0.55 s, just past the duration, so the exact end values and the callback
    // are due.
    simulation.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(IconScale(), 0.0f);
    EXPECT_EQ(calls, 1);
    // Further frames show that a finished animation doesn't call back again.
    simulation.RunFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(BackgroundTest, HidingTheIconWithoutAPositionPutsItBackAtItsOrigin) {
    // The icon is moved away first; otherwise the check for the origin would pass even if nothing
    // had been reset.
    background->iconRectTransform->SetLocalPosition(engine::Vector3(40.0f, 40.0f, 0.0f));
    simulation.RunFrames(1);
    bool done = false;
    background->AnimateHideIcon({}, 0.5f, [&done] { done = true; });
    EXPECT_EQ(background->iconRectTransform->localPosition(), engine::Vector3::zero());
    ASSERT_TRUE(simulation.RunUntil([&done] { return done; }, 60));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f);
}

TEST_F(BackgroundTest, FadesHideTheIconAndOnlyMoveTheBackground) {
    // Full size is set first so that the 0 below can only come from AnimateShowFade, which hides
    // the icon at once rather than over time.
    background->iconRectTransform->SetLocalScale(engine::Vector3::one());
    simulation.RunFrames(1);
    bool shown = false;
    background->AnimateShowFade(0.5f, [&shown] { shown = true; });
    EXPECT_FLOAT_EQ(IconScale(), 0.0f);
    ASSERT_TRUE(simulation.RunUntil([&shown] { return shown; }, 60));
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    bool hidden = false;
    background->AnimateHideFade(0.5f, [&hidden] { hidden = true; });
    ASSERT_TRUE(simulation.RunUntil([&hidden] { return hidden; }, 60));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Fading out doesn't bring the icon back, unlike AnimateHideIcon, which ends with it at scale
    // 1.
    EXPECT_FLOAT_EQ(IconScale(), 0.0f);
}

TEST_F(BackgroundTest, AZeroDurationEndsOnTheFullPoseInsteadOfDividingByZero) {
    // No frames are run, so the end pose has to be reached within the call itself. The callback is
    // left out as well, which shows that it is optional.
    background->AnimateShowIcon({}, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(IconScale(), 0.0f);
}

TEST_F(BackgroundTest, TheLoadingPanelStartsHiddenAtEachShowAndFadesInOnRequest) {
    // A leftover alpha of 1 proves that Show resets the panel instead of finding it already
    // hidden.
    background->loadingCanvasGroup->alpha = 1.0f;
    background->Show();
    EXPECT_FLOAT_EQ(background->loadingCanvasGroup->alpha, 0.0f);
    background->ShowLoadingPanel();
    simulation.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(background->loadingCanvasGroup->alpha, 1.0f);
}

TEST_F(BackgroundTest, AMissingIconIsReportedAndTheAnimationStillCallsBack) {
    background->iconRectTransform = nullptr;
    engine::LogCapture log;
    bool done = false;
    simulation.RunFrames(1);
    background->AnimateHideIcon({}, 0.1f, [&done] { done = true; });
    EXPECT_TRUE(simulation.RunUntil([&done] { return done; }, 60));
    // At least one report is required rather than exactly one, so the test doesn't fix how often
    // the missing icon is looked up during an animation.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Background.iconRectTransform on \"Background\""), 1u);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(BackgroundTest, AnAnimationDiesWithItsMenu) {
    simulation.RunFrames(1);
    bool done = false;
    background->AnimateShowIcon({}, 0.5f, [&done] { done = true; });
    engine::Object::Destroy(&background->sceneObject());
    // Twice the duration passes, so a callback that had survived the menu would have fired by now.
    simulation.RunSeconds(1.0);
    EXPECT_FALSE(done);
}

/// Frames of 0.2 s: far longer than the 0.05 s one frame may add to an animation.
class BackgroundLongFramesTest : public BackgroundTest {
protected:
    BackgroundLongFramesTest() : BackgroundTest(0.2) {}
};

TEST_F(BackgroundLongFramesTest, EachFrameAddsAtMostMaxDeltaSoHalfASecondTakesTenFramesOrMore) {
    simulation.RunFrames(1);
    // The rest of the test means nothing unless frames really are longer than the step limit, so
    // this is asserted first.
    ASSERT_FLOAT_EQ(BriskTime::Delta(), 0.2f);
    std::vector<float> alphas;
    bool done = false;
    background->AnimateHideIcon({}, 0.5f, [&done] { done = true; });
    int frames = 0;
    // The bound of 100 frames ends the loop even if the animation never calls back.
    while (!done && frames < 100) {
        alphas.push_back(Alpha());
        simulation.RunFrames(1);
        ++frames;
    }
    // With 0.05 s counted per frame, 0.5 s needs 0.5 / 0.05 = 10 frames, and the upper bound
    // leaves two spare. Without the limit, frames of 0.2 s would finish in about three.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    // Alpha falls while hiding, so the earlier sample minus the later one is the step: at most
    // 0.05 / 0.5 = 0.1, plus a little for float rounding. Samples are taken before each frame, so
    // the last step is not among them and the final alpha is checked separately.
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i - 1] - alphas[i], 0.1f + 1e-5f) << "step " << i;
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

}  // namespace
}  // namespace MenusTests
