/*
 * Checks how a canvas turns a screen size into a scale, where anchored boxes land in screen
 * pixels, how nested groups combine alpha and input gates, and which points a thick line catches.
 * The scaler and fill tests create their own Simulation, while the rest build on UiTestScene for
 * the screen, the canvases and the boxes. Placement is mostly probed through ContainsScreenPoint
 * with points just inside and just outside an edge, so a wrong scale or anchor shows up as a wrong
 * hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Line.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

// One row of the table: a screen size in pixels, the match value (0 follows the width, 1 the
// height) and the factor expected against the 1080 x 1920 reference.
struct ScaleCase {
    Vector2 screen;
    float match;
    float expected;
};

class CanvasScalerFactor : public ::testing::TestWithParam<ScaleCase> {};

// ScaleFactor takes the screen size as an argument, so neither a Canvas nor a frame is needed. For
// 540 x 1920 at match 0.5 the ratios are 0.5 for width and 1 for height; blending their logarithms
// gives sqrt(0.5), about 0.707, where a plain average would give 0.75.
TEST_P(CanvasScalerFactor, BlendsWidthAndHeightMatchLogarithmically) {
    Simulation simulation;
    auto* scaler = SceneObject::CreateUI("Canvas")->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(scaler->ScaleFactor(GetParam().screen), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerFactor,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0.5f, 1.0f},   // the reference itself
                                           ScaleCase{{2160, 3840}, 0.0f, 2.0f},   // same shape, twice the size
                                           ScaleCase{{540, 1920}, 0.0f, 0.5f},    // narrow screen, width kept
                                           ScaleCase{{540, 1920}, 1.0f, 1.0f},    // narrow screen, height kept
                                           ScaleCase{{540, 1920}, 0.5f, std::sqrt(0.5f)},
                                           ScaleCase{{2160, 1920}, 2.0f, 1.0f}));  // match beyond 1 acts as 1

// A zero width would mean dividing by zero, so the scaler must fall back to a factor of 1. The
// object's name is part of the expected message, which is why it is "Hud" in both places.
TEST(CanvasScalerErrors, NonPositiveReferenceLogsAndKeepsUnitScale) {
    Simulation simulation;
    LogCapture log;
    auto* scaler = SceneObject::CreateUI("Hud")->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {0, 1920};
    EXPECT_EQ(scaler->ScaleFactor({1080, 1920}), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "CanvasScaler on \"Hud\": reference resolution must be positive"), 1u);
}

class CanvasLayout : public UiTestScene {};

// At scale 2 the box at {100, 200} with size 50 covers pixels 200 to 300 across and 400 to 500 up,
// and the four probes sit one pixel inside or outside those edges. The canvas rect itself stays in
// reference units.
TEST_F(CanvasLayout, ScaledCanvasPutsBoxesAtScreenPixels) {
    Screen::SetSize(2160, 3840, 400.0f);
    SceneObject* object = SceneObject::CreateUI("Canvas");
    object->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    auto* canvas = object->AddComponent<Canvas>();
    // Lays the canvas out by hand, since this test runs no frame that could do it.
    canvas->RefreshLayout();
    Image* box = MakeBox(*canvas, "Box", {100, 200}, {50, 50});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(static_cast<RectTransform&>(canvas->transform()).rect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_TRUE(box->ContainsScreenPoint({201, 401}));
    EXPECT_TRUE(box->ContainsScreenPoint({299, 499}));
    EXPECT_FALSE(box->ContainsScreenPoint({199, 401}));
    EXPECT_FALSE(box->ContainsScreenPoint({301, 450}));
}

// The anchors span the parent's top edge, so the size delta adds 0 to the parent's width and sets
// the height to 100. On the 1920 high screen the banner covers y 1820 to 1920, and after the
// resize to 1280 it covers 1180 to 1280. The canvas has no scaler, so one unit is one pixel.
TEST_F(CanvasLayout, StretchedChildFollowsAScreenResize) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* banner = SceneObject::CreateUI("Banner");
    auto& rect = static_cast<RectTransform&>(banner->transform());
    rect.SetParent(&canvas->transform(), false);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 100});
    rect.SetAnchoredPosition({0, 0});
    auto* image = banner->AddComponent<Image>();
    EXPECT_TRUE(image->ContainsScreenPoint({1070, 1850}));

    Screen::SetSize(720, 1280, 300.0f);
    simulation.RunFrames(1);
    EXPECT_EQ(rect.rect().width, 720.0f);
    EXPECT_TRUE(image->ContainsScreenPoint({710, 1200}));
    EXPECT_FALSE(image->ContainsScreenPoint({710, 1850})) << "the banner moved down with the top edge";
}

// Create, unlike CreateUI, makes an object without a RectTransform, and adding the Canvas is
// enough to log the error.
TEST_F(CanvasLayout, CanvasWithoutRectTransformReportsIt) {
    LogCapture log;
    SceneObject::Create("Plain")->AddComponent<Canvas>();
    EXPECT_EQ(log.Count(LogLevel::Error, "Canvas on \"Plain\" needs a RectTransform"), 1u);
}

// Two nested boxes with a group on each. Inner is parented to Outer rather than to the canvas, so
// the settings of both groups meet on innerImage.
class CanvasGroups : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        outerImage = MakeBox(*canvas, "Outer", {0, 0}, {500, 500});
        innerImage = MakeBox(*outerImage, "Inner", {0, 0}, {100, 100});
        outer = outerImage->sceneObject().AddComponent<CanvasGroup>();
        inner = innerImage->sceneObject().AddComponent<CanvasGroup>();
    }
    Image* outerImage = nullptr;
    Image* innerImage = nullptr;
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
};

// The groups give 0.5 * 0.4 = 0.2, and the image's own alpha of 0.5 brings the drawn value to 0.1.
// Ignoring parents leaves 0.4. Disabling the inner group drops its ignoreParentGroups flag along
// with its alpha, so the outer 0.5 applies again.
TEST_F(CanvasGroups, NestedAlphasMultiplyIntoTheDrawnColour) {
    outer->alpha = 0.5f;
    inner->alpha = 0.4f;
    innerImage->color.a = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*innerImage), 0.2f);
    EXPECT_FLOAT_EQ(innerImage->drawnColor().a, 0.1f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*innerImage), 0.4f);
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*innerImage), 0.5f) << "a disabled group counts for nothing";
}

// Gates combine like a logical AND up the hierarchy until a group ignores its parents. The last
// step swaps the two interactable flags to show that a closed inner gate affects the inner image
// but not the outer one above it.
TEST_F(CanvasGroups, AnOuterGateClosesTheSubtreeUnlessItIgnoresParents) {
    outer->interactable = false;
    outer->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*innerImage));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*innerImage));
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*innerImage));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(*innerImage));
    inner->interactable = false;
    outer->interactable = true;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*innerImage));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*outerImage));
}

// NaN needs its own row because it fails every ordered comparison, so a plain min and max clamp
// could let it through.
TEST(ImageFill, FillAmountStaysWithinZeroAndOne) {
    Simulation simulation;
    auto* image = SceneObject::CreateUI("Bar")->AddComponent<Image>();
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [input, expected] : cases) {
        image->SetFillAmount(input);
        EXPECT_EQ(image->fillAmount(), expected) << "input " << input;
    }
}

}  // namespace

namespace {

class LineShape : public UiTestScene {};

// The points are relative to the holder's lower-left corner at {100, 100}, so on screen the line
// runs from {100, 100} to {300, 100} and on to {300, 300}. With thickness 10 a point hits up to 5
// pixels away: {150, 104} is 4 away and hits, {150, 106} is 6 away and misses.
TEST_F(LineShape, CatchesPointsWithinHalfItsThicknessOnly) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* holder = MakeBox(*canvas, "Holder", {100, 100}, {10, 10});
    auto* line = holder->sceneObject().AddComponent<Line>();
    line->raycastTarget = true;
    line->thickness = 10.0f;
    line->points = {{0, 0}, {200, 0}, {200, 200}};
    const std::pair<Vector2, bool> cases[] = {
        {{150, 104}, true},   // beside the first segment
        {{150, 106}, false},  // just beyond its half width
        {{304, 250}, true},   // beside the second segment
        {{250, 250}, false},  // inside the corner, far from both
        {{96, 100}, true},    // the rounded start
        {{90, 100}, false}};
    for (const auto& [point, hit] : cases) EXPECT_EQ(line->ContainsScreenPoint(point), hit) << point.x << ", " << point.y;
    line->points.clear();
    EXPECT_FALSE(line->ContainsScreenPoint({100, 100})) << "an empty line catches nothing";
}

}  // namespace
