/*
 * Pops copies of a UI element and follows each from its first frame until it returns to the pool.
 * The original stays as the template, and its ranges decide the duration, scale and tilt of a pop.
 * Time advances in frames of 0.01 s, so frame counts read as hundredths of a second.
 */
#include <gtest/gtest.h>

#include "MenuUiFixture.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "tarvo-tools/menus/utils/UiPopable.h"

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::UiPopable;

class UiPopableTest : public MenuUiFixture {
protected:
    // Each range has equal ends, so the drawn values are certain: one second, scale 2 and a tilt
    // of 10 degrees.
    UiPopableTest() : MenuUiFixture(0.01) {
        engine::RectTransform& rect = MakeBox(canvasRect(), "Star", {30, 30});
        star = rect.sceneObject().AddComponent<UiPopable>();
        star->canvasGroup = rect.sceneObject().AddComponent<engine::CanvasGroup>();
        star->durationRange = {1, 1};
        star->scaleRange = {2, 2};
        star->rotationRange = {10, 10};
        sim.RunFrames(1);
    }

    // Looks through the canvas children for the first active copy, skipping the original and
    // pooled copies; null when there is none.
    UiPopable* PopAt(engine::Vector3 position) {
        star->Pop(position);
        for (std::size_t i = 0; i < canvasRect().childCount(); ++i)
            if (auto* c = canvasRect().GetChild(i)->sceneObject().GetComponent<UiPopable>();
                c && !c->IsOriginal() && c->sceneObject().activeSelf())
                return c;
        return nullptr;
    }

    UiPopable* star = nullptr;
};

TEST_F(UiPopableTest, ACopyPopsAtThePointTiltedFadingInAndGrowingAlongItsCurves) {
    UiPopable* copy = PopAt({300, 400, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), engine::Vector3(300, 400, 0));
    EXPECT_NEAR(copy->transform().eulerAngles().z, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(copy->canvasGroup->alpha, 0.0f);
    sim.RunFrames(50);
    EXPECT_NEAR(copy->canvasGroup->alpha, 0.5f, 1e-3f) << "linear curve at half time";
    EXPECT_NEAR(copy->transform().localScale().x, 1.0f, 1e-3f) << "half way to the drawn scale of 2";
    // 101 frames in all make 1.01 s, just past the one-second duration.
    sim.RunFrames(51);
    EXPECT_FALSE(copy->sceneObject().activeSelf()) << "back in the pool after its duration";
    EXPECT_EQ(star->PoolClones().size(), 1u);
}

TEST_F(UiPopableTest, ACopyReturnedWhileSlowedIsNotAnimatedByItsOldTweensWhenReused) {
    engine::Time::SetTimeScale(0.5f);
    UiPopable* copy = PopAt({0, 0, 0});
    sim.RunFrames(101);  // its unscaled duration is over, its scaled tweens are half way
    ASSERT_FALSE(copy->sceneObject().activeSelf());
    ASSERT_EQ(PopAt({0, 0, 0}), copy);
    // Ten frames at half time scale are 0.05 s of fade, hence alpha 0.05. The old fade, resumed
    // from about 0.5, would show far more.
    sim.RunFrames(10);
    EXPECT_NEAR(copy->canvasGroup->alpha, 0.05f, 1e-3f) << "only the new pop's fade drives it";
}

TEST_F(UiPopableTest, DrawsEachPopWithinItsRanges) {
    star->durationRange = {1, 1.25f};
    star->scaleRange = {1, 1.5f};
    star->rotationRange = {-15, 15};
    for (int i = 0; i < 20; ++i) {
        UiPopable* copy = PopAt({0, 0, 0});
        // Euler angles may come back as 345 for a tilt of -15; DeltaAngle turns that into a signed
        // angle the range can be compared with.
        const float tilt = engine::Mathf::DeltaAngle(0.0f, copy->transform().eulerAngles().z);
        EXPECT_GE(tilt, -15.0f - 1e-3f);
        EXPECT_LE(tilt, 15.0f + 1e-3f);
    }
    // The twenty pops start without a frame between them, so 0.99 s is before the shortest can end
    // and 1.29 s is after the longest.
    sim.RunFrames(99);
    EXPECT_TRUE(star->PoolClones().empty()) << "no pop is shorter than a second";
    sim.RunFrames(30);
    EXPECT_EQ(star->PoolClones().size(), 20u) << "none is longer than 1.25 s";
}

}  // namespace
}  // namespace MenuUtilsTesting
