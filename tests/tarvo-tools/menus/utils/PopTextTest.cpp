/*
 * Checks a PopText that shows a text above a world point, fades it in and out and returns itself
 * to the pool. Each test takes an instance with Clone from the template and starts it with Pop;
 * the frames then drive its sequence and its position, which follows the camera's projection of
 * the point. Frames last 0.01 s, so a frame count reads as hundredths of a second. Unclone must
 * end a running sequence, because the same instance is handed out again.
 */
#include <gtest/gtest.h>

#include "MenuUiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "tarvo-tools/camera/CameraManager.h"
#include "tarvo-tools/menus/utils/PopText.h"

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::PopText;

/// A camera manager on a camera at the origin looking along +Z, and a pop text template on the
/// canvas with its particle effect.
class PopTextTest : public MenuUiFixture {
protected:
    PopTextTest() : MenuUiFixture(0.01) {
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<TarvoTools::CameraManager::CameraManager>();

        engine::RectTransform& rect = MakeBox(canvasRect(), "Score", {200, 80});
        // Kept inactive until every reference is set, so that the component wakes up complete.
        rect.sceneObject().SetActive(false);
        popTemplate = rect.sceneObject().AddComponent<PopText>();
        popTemplate->canvasGroup = rect.sceneObject().AddComponent<engine::CanvasGroup>();
        popTemplate->text = rect.sceneObject().AddComponent<engine::Text>();
        popTemplate->particleScaler = rect.sceneObject().AddComponent<engine::UIParticles>();
        auto* effect = rect.sceneObject().AddComponent<engine::ParticleSystem>();
        // Otherwise activating the template would start the effect before any pop has asked for
        // it.
        effect->playOnAwake = false;
        popTemplate->particleSystem = effect;
        rect.sceneObject().SetActive(true);
        sim.RunFrames(1);
    }

    engine::Camera* camera = nullptr;
    PopText* popTemplate = nullptr;
};

TEST_F(PopTextTest, ShowsTheTextOverItsWorldPointWhileTheCameraMoves) {
    PopText* pop = popTemplate->Clone();
    const engine::Vector3 point(3, 2, 10);
    pop->Pop(point, "+100", 60, engine::Color(1, 0.5f, 0, 1), false, 1.0f);
    EXPECT_EQ(pop->text->text, "+100");
    EXPECT_EQ(pop->text->fontSize, 60);
    EXPECT_EQ(pop->text->color, engine::Color(1, 0.5f, 0, 1));
    for (int frame = 0; frame < 3; ++frame) {
        // The camera moves before the frame runs, so the text must have caught up with the new
        // view by the end of that same frame.
        camera->transform().SetPosition({0.5f * static_cast<float>(frame), 0, 0});
        sim.RunFrames(1);
        const engine::Vector3 expected = camera->WorldToScreenPoint(point);
        EXPECT_NEAR(pop->transform().position().x, expected.x, 1e-2f);
        EXPECT_NEAR(pop->transform().position().y, expected.y, 1e-2f);
    }
    // The screen is 1080 wide, so its centre is at 540. The camera has only reached x = 1, which
    // leaves the point at x = 3 on its right.
    EXPECT_GT(pop->transform().position().x, 540.0f) << "a point to the right of the view";
}

TEST_F(PopTextTest, AOneSecondPopHoldsFullAlphaFromATenthToSevenTenthsAndIsGoneAtTheEnd) {
    PopText* pop = popTemplate->Clone();
    pop->Pop({0, 0, 10}, "x2", 40, engine::Color::white(), false, 1.0f);
    // Checked before any frame, so Pop itself must hide the text at the start.
    EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 0.0f);
    sim.RunFrames(5);
    EXPECT_GT(pop->canvasGroup->alpha, 0.0f);
    EXPECT_LT(pop->canvasGroup->alpha, 1.0f);
    sim.RunFrames(5);
    // The loop variable equals the number of frames already run, as each check comes before its
    // step. After the check at 70 one more frame runs, so the loop ends at 0.71 s, just inside the
    // fade out.
    for (int frame = 10; frame <= 70; ++frame) {
        ASSERT_FLOAT_EQ(pop->canvasGroup->alpha, 1.0f) << "at " << frame * 0.01 << " s";
        if (frame == 35) {
            EXPECT_NEAR(pop->transform().localScale().x, 1.0f, 1e-3f) << "popped in, not yet out";
        }
        sim.RunFrames(1);
    }
    EXPECT_LT(pop->canvasGroup->alpha, 1.0f);
    // Reaches 1.01 s, one frame past the end of the pop.
    sim.RunFrames(30);
    EXPECT_FALSE(pop->sceneObject().activeSelf()) << "back in the pool at 1 s";
    EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 0.0f);
    EXPECT_NEAR(pop->transform().localScale().x, 0.0f, 1e-4f);
}

TEST_F(PopTextTest, TheParticleEffectTakesTheColourAndASizeFromTheFont) {
    PopText* pop = popTemplate->Clone();
    pop->Pop({0, 0, 10}, "+5", 40, engine::Color(0, 1, 0, 1), true, 1.0f);
    EXPECT_TRUE(pop->particleSystem->isPlaying());
    EXPECT_EQ(pop->particleSystem->startColor, engine::Color(0, 1, 0, 1));
    // The template keeps its default particleSystemSizeFactor, with which a font size of 40 gives
    // 30, a ratio of 0.75.
    EXPECT_FLOAT_EQ(pop->particleScaler->size, 30.0f);
}

TEST_F(PopTextTest, ATextReturnedEarlyStopsAnimating) {
    PopText* pop = popTemplate->Clone();
    pop->Pop({0, 0, 10}, "+1", 40, engine::Color::white(), false, 1.0f);
    sim.RunFrames(30);
    pop->Unclone();
    // The rest of the test makes sense only if the pool hands out the same instance again.
    ASSERT_EQ(popTemplate->Clone(), pop);
    // A value that the sequence would overwrite: the next 60 frames run from 0.3 to 0.9 s of the
    // first pop, where it would hold alpha at 1 and then fade it.
    pop->canvasGroup->alpha = 0.42f;
    sim.RunFrames(60);
    EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 0.42f) << "the first pop's sequence was killed";
    EXPECT_TRUE(pop->sceneObject().activeSelf());
}

TEST_F(PopTextTest, PoppingWithoutItsTextIsAnError) {
    PopText* pop = popTemplate->Clone();
    // Cleared on the copy after cloning, so the error has to come from Pop and not from setting up
    // the template.
    pop->text = nullptr;
    engine::LogCapture log;
    pop->Pop({0, 0, 10}, "+1", 40, engine::Color::white(), false, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Pop needs a canvasGroup and a text"), 1u);
}

}  // namespace
}  // namespace MenuUtilsTesting
