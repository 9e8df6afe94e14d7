/*
 * Checks how a child is scaled evenly to fit its parent, first through a table of sizes and fit
 * flags, then after resizing or moving to another parent. Each child is built under a parent of
 * 100 x 100, so an expected scale is simply 100 divided by the child's size. The table calls
 * UpdateChildScale directly, while the resize test leaves the component to react by itself.
 */
#include <gtest/gtest.h>

#include "MenuUiFixture.h"
#include "tarvo-tools/menus/utils/FitInParent.h"

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::FitInParent;

struct FitCase {
    const char* name;
    engine::Vector2 childSize;
    bool fitInWidth;
    bool fitInHeight;
    float expectedScale;
};

/// Children of a 100 x 100 parent.
class FitInParentFixture : public MenuUiFixture {
protected:
    FitInParent* MakeChild(engine::Vector2 childSize, bool width, bool height) {
        engine::RectTransform& child = MakeBox(parent, "Child", childSize);
        // Held inactive until both flags are set, so the first fit on enabling already uses them.
        child.sceneObject().SetActive(false);
        auto* fit = child.sceneObject().AddComponent<FitInParent>();
        fit->fitInWidth = width;
        fit->fitInHeight = height;
        child.sceneObject().SetActive(true);
        return fit;
    }
    // Initialised after the base constructor has run, which it needs because canvasRect reads the
    // canvas made there.
    engine::RectTransform& parent = MakeBox(canvasRect(), "Parent", {100, 100});
};

class FitInParentTest : public FitInParentFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitInParentTest, ScalesTheChildUniformlyWithinItsRange) {
    const FitCase& c = GetParam();
    FitInParent* fit = MakeChild(c.childSize, c.fitInWidth, c.fitInHeight);
    fit->UpdateChildScale();
    EXPECT_EQ(fit->transform().localScale(), engine::Vector3(c.expectedScale, c.expectedScale, c.expectedScale));
}

// With both flags the smaller ratio wins: 100/10 = 10 and 100/20 = 5 give 5. The lower limit is
// 0.25, so 100/500 = 0.2 is raised to it, and there is no upper limit. A width of 0 has no usable
// ratio and leaves the scale at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitInParentTest,
    ::testing::Values(FitCase{"TwiceAsLargeHalves", {200, 200}, true, true, 0.5f},
                      FitCase{"MoreThanFourTimesStopsAtAQuarter", {500, 450}, true, true, 0.25f},
                      FitCase{"SmallerGrowsWithoutUpperBound", {10, 20}, true, true, 5.0f},
                      FitCase{"BothTakesTheSmallerScale", {200, 50}, true, true, 0.5f},
                      FitCase{"WidthOnly", {200, 50}, true, false, 0.5f},
                      FitCase{"HeightOnly", {200, 50}, false, true, 2.0f},
                      FitCase{"NeitherLeavesTheScale", {200, 50}, false, false, 1.0f},
                      FitCase{"AnEmptyChildLeavesTheScale", {0, 50}, true, true, 1.0f}),
    [](const ::testing::TestParamInfo<FitCase>& tested) { return std::string(tested.param.name); });

class FitInParentResizeTest : public FitInParentFixture {};

TEST_F(FitInParentResizeTest, RefitsWhenTheParentOrTheChildChangesSize) {
    FitInParent* fit = MakeChild({200, 200}, true, true);
    auto& child = static_cast<engine::RectTransform&>(fit->transform());
    // No update is requested here. The ratios are 400/200 = 2 and 300/200 = 1.5, so the height
    // decides; after the child's resize they are 0.4 and 3, so the width does.
    parent.SetSizeDelta({400, 300});
    EXPECT_FLOAT_EQ(child.localScale().x, 1.5f);
    child.SetSizeDelta({1000, 100});
    EXPECT_FLOAT_EQ(child.localScale().x, 0.4f);
}

TEST_F(FitInParentResizeTest, FollowsTheParentItIsMovedUnder) {
    FitInParent* fit = MakeChild({200, 200}, true, true);
    engine::RectTransform& other = MakeBox(canvasRect(), "Other", {50, 50});
    fit->transform().SetParent(&other, false);
    // The parent has to be looked up again: 50/200 = 0.25, whereas the old parent would give 0.5.
    fit->UpdateChildScale();
    EXPECT_FLOAT_EQ(fit->transform().localScale().x, 0.25f);
}

}  // namespace
}  // namespace MenuUtilsTesting
