/*
 * Checks that a RectTransform's corner offsets agree with its size, position and hit area. The
 * fixture puts one panel with an image and a notification counter on a canvas; the expected sizes
 * rest on that canvas being 1080 by 1920.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

/// Counts the dimension-change notifications its object receives.
class DimensionCounter : public Component {
public:
    void OnRectTransformDimensionsChange() override { ++changes; }
    int changes = 0;
};

class RectOffsets : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        SceneObject* object = SceneObject::CreateUI("Panel");
        rect = static_cast<RectTransform*>(&object->transform());
        rect->SetParent(&canvas->transform(), false);
        counter = object->AddComponent<DimensionCounter>();
        image = object->AddComponent<Image>();
    }
    RectTransform* rect = nullptr;
    DimensionCounter* counter = nullptr;
    Image* image = nullptr;
};

TEST_F(RectOffsets, StretchedPanelInsetFromTheEdges) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // Off centre on purpose: the offsets describe corners, so the pivot must not shift them.
    rect->SetPivot({0.25f, 0.75f});
    // Drops whatever the set-up and the anchor changes counted.
    counter->changes = 0;
    rect->SetOffsetMin({40, 100});
    rect->SetOffsetMax({-40, -200});
    EXPECT_EQ(counter->changes, 2) << "one notification per corner set";
    EXPECT_EQ(rect->offsetMin(), (Vector2{40, 100}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{-40, -200}));
    EXPECT_EQ(rect->rect().width, 1000.0f);
    EXPECT_EQ(rect->rect().height, 1620.0f);
    // The panel spans 40 to 1040 across and 100 to 1720 up; the points lie one unit to either side
    // of its edges.
    EXPECT_TRUE(image->ContainsScreenPoint({41, 101}));
    EXPECT_TRUE(image->ContainsScreenPoint({1039, 1719}));
    EXPECT_FALSE(image->ContainsScreenPoint({39, 500}));
    EXPECT_FALSE(image->ContainsScreenPoint({500, 1721}));
}

TEST_F(RectOffsets, MovingOneCornerKeepsTheOther) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({10, 20});
    // Size 200 x 100 centred on (10, 20) puts this corner at (110, 70). Moving the other to (-300,
    // -300) makes the size 110 + 300 = 410 by 70 + 300 = 370.
    const Vector2 upperRight = rect->offsetMax();
    rect->SetOffsetMin({-300, -300});
    EXPECT_EQ(rect->offsetMax(), upperRight);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{410, 370}));
}

}  // namespace
