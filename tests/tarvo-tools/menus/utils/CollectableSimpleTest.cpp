/*
 * Plays a CollectableSimple template's flight frame by frame and checks alpha, scale, position,
 * the landing callback and the return to the pool. PlayAnimation is called on the template, but a
 * copy under the same canvas does the flying, and FlyingCopy finds it. Frames last 0.01 s, so a 1
 * s flight takes 100 of them.
 */
#include <gtest/gtest.h>

#include "MenuUiFixture.h"
#include "tarvo-tools/menus/utils/CollectableSimple.h"

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::CollectableSimple;

class CollectableSimpleTest : public MenuUiFixture {
protected:
    CollectableSimpleTest() : MenuUiFixture(0.01) {
        engine::RectTransform& rect = MakeBox(canvasRect(), "Bill", {40, 20});
        bill = rect.sceneObject().AddComponent<CollectableSimple>();
        bill->rectTransform = &rect;
        bill->canvasGroup = rect.sceneObject().AddComponent<engine::CanvasGroup>();
        sim.RunFrames(1);
    }

    CollectableSimple* FlyingCopy() const {
        // Returns the first copy in child order, whether it is active or pooled, so it names the
        // right one only while a single copy exists.
        for (std::size_t i = 0; i < canvasRect().childCount(); ++i)
            if (auto* c = canvasRect().GetChild(i)->sceneObject().GetComponent<CollectableSimple>(); c && !c->IsOriginal())
                return c;
        return nullptr;
    }

    CollectableSimple* bill = nullptr;
};

TEST_F(CollectableSimpleTest, FliesGrowingAlongItsCurveAndFadesAtBothEnds) {
    // Full size at half time, then held: a linear scale would be at 0.5 there.
    bill->scaleAnimationCurve = engine::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    bill->PlayAnimation({100, 100}, {500, 900}, 1.0f);
    CollectableSimple* copy = FlyingCopy();
    ASSERT_NE(copy, nullptr);
    // No frame has run yet, so PlayAnimation itself must set the starting pose; otherwise the copy
    // could show at full size for a moment.
    EXPECT_FLOAT_EQ(copy->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3::zero());

    sim.RunFrames(5);
    // At half of the fade, ease out quad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(copy->canvasGroup->alpha, 0.75f, 0.02f) << "half way through fading in over the first tenth (ease out quad)";
    sim.RunFrames(45);
    EXPECT_FLOAT_EQ(copy->canvasGroup->alpha, 1.0f);
    EXPECT_NEAR(copy->transform().localScale().x, 1.0f, 1e-3f);
    const engine::Vector3 halfWay = copy->transform().position();
    // The path runs from y = 100 to 900, so a linear flight would be at 500 here.
    EXPECT_GT(halfWay.y, 500.0f) << "ease out: more than half the way at half time";
    EXPECT_LT(halfWay.y, 900.0f);
    sim.RunFrames(45);
    // 95 frames have run, which is half way through the last tenth.
    EXPECT_NEAR(copy->canvasGroup->alpha, 0.25f, 0.02f) << "half way through fading out over the last tenth";
}

TEST_F(CollectableSimpleTest, OnLandingTheCallbackRunsThenTheCopyReturnsToThePool) {
    bool activeDuringCallback = false;
    int calls = 0;
    bill->PlayAnimation({100, 100}, {500, 900}, 0.5f, [&] {
        ++calls;
        activeDuringCallback = FlyingCopy()->sceneObject().activeSelf();
    });
    CollectableSimple* copy = FlyingCopy();
    // The 0.5 s flight ends at frame 50, so frames 49 and 51 enclose the landing.
    sim.RunFrames(49);
    EXPECT_EQ(calls, 0);
    sim.RunFrames(2);
    EXPECT_EQ(calls, 1);
    // The copy must still be active while the callback runs, so a callback can use it before it
    // goes back to the pool.
    EXPECT_TRUE(activeDuringCallback);
    EXPECT_FALSE(copy->sceneObject().activeSelf());
    EXPECT_EQ(copy->transform().position(), engine::Vector3(500, 900, 0));
    ASSERT_EQ(bill->PoolClones().size(), 1u);

    bill->PlayAnimation({0, 0}, {10, 10}, 0.5f);
    EXPECT_EQ(FlyingCopy(), copy) << "the pooled copy flies again";
}

}  // namespace
}  // namespace MenuUtilsTesting
