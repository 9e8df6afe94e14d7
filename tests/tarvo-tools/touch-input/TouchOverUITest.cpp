/*
 * Checks that the touch layer tells whether a finger is over the UI, using an image on a
 * raycasting canvas as the target. SetUp builds the event system, canvas and image; each test then
 * calls Start, drives simulated touches and compares a point inside the image with one outside it.
 */
#include <gtest/gtest.h>

#include "TouchInputFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace TouchInputTests {

/// A canvas with one 300 × 300 image in the lower-left corner of the screen.
class TouchOverUITest : public TouchInputTest {
protected:
    void SetUp() override {
        TouchInputTest::SetUp();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject* box = engine::SceneObject::CreateUI("Box");
        auto& rect = static_cast<engine::RectTransform&>(box->transform());
        rect.SetParent(&canvas->transform(), false);
        // With anchors and pivot all at the lower-left corner, the size delta is the image's full
        // size, so it covers 0 to 300 on both axes.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({300, 300});
        rect.SetAnchoredPosition({0, 0});
        box->AddComponent<engine::Image>();
    }
};

TEST_F(TouchOverUITest, FingerRecordsTellWhetherTheyAreOverTheUI) {
    Start();
    // The drag starts inside the image and ends outside it, as 600 and 900 both exceed 300.
    sim.Drag({150.0f, 150.0f}, {600.0f, 900.0f}, 1);
    ASSERT_EQ(fingers.size(), 5u);  // down, held, upNoDrag, tap, up
    EXPECT_TRUE(fingers[0].isOverUI) << "landed on the image";
    EXPECT_FALSE(fingers[1].isOverUI) << "refreshed as the finger moved off it";
}

TEST_F(TouchOverUITest, PointerOverUIFollowsTheFirstFinger) {
    Start();
    sim.TouchDown({100.0f, 100.0f});
    sim.RunFrames(1);
    EXPECT_TRUE(TouchManager::IsPointerOverUI());
    sim.TouchMove({800.0f, 800.0f});
    sim.RunFrames(1);
    EXPECT_FALSE(TouchManager::IsPointerOverUI());
}

}  // namespace TouchInputTests
