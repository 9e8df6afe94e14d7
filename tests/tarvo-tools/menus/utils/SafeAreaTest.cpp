/*
 * Checks that panels shrink to stay clear of a screen notch and an ad banner, and that they do so
 * once per change. Banner heights come in through a static call and are applied by the panels
 * during later frames, which is why the tests run frames before reading offsets. The list of
 * enabled areas and the change event are shared by all panels, so the fixture removes its listener
 * when it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuUiFixture.h"
#include "engine/core/Object.h"
#include "tarvo-tools/menus/utils/SafeArea.h"

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::SafeArea;

/// A 1080 x 2340 phone whose notch leaves the screen clear from y = 0 to 2250.
class SafeAreaTest : public MenuUiFixture {
protected:
    SafeAreaTest() : MenuUiFixture(1.0 / 60.0, 1080, 2340) {
        // Leaves 2340 - 2250 = 90 pixels at the top, the source of the -90 and -45 offsets in the
        // tests.
        engine::Screen::SetSafeArea({0, 0, 1080, 2250});
        changedHandler = SafeArea::OnSafeAreaChanged.AddListener([this] { ++changes; });
    }
    ~SafeAreaTest() override {
        // The event is static and outlives the fixture. A listener left behind would write to a
        // destroyed `changes` in a later test.
        SafeArea::OnSafeAreaChanged.RemoveListener(changedHandler);
    }

    /// A full-screen panel with a safe area, built as content would: fields first, then enabled.
    SafeArea* MakePanel(engine::Transform& parent, const char* name = "Panel") {
        engine::RectTransform& rect = MakeStretched(parent, name);
        // A stretched rectangle with its pivot in the middle, so the offsets alone describe the
        // gap on each side.
        rect.SetPivot({0.5f, 0.5f});
        return rect.sceneObject().AddComponent<SafeArea>();
    }
    static engine::RectTransform& RectOf(SafeArea& area) { return static_cast<engine::RectTransform&>(area.transform()); }

    int changes = 0;
    TarvoTools::Core::DesignPatterns::EventBusHandler<> changedHandler;
};

TEST_F(SafeAreaTest, AFullScreenPanelKeepsClearOfTheBannerAndTheNotch) {
    SafeArea* panel = MakePanel(canvasRect());
    SafeArea::AdsHeightChanged(168);
    sim.RunFrames(2);
    const engine::RectTransform& rect = RectOf(*panel);
    EXPECT_FLOAT_EQ(rect.offsetMin().y, 168.0f) << "bottom kept for the banner";
    // Upper offsets are negative when the edge moves inwards, so -90 means 90 units below the
    // parent's top.
    EXPECT_FLOAT_EQ(rect.offsetMax().y, -90.0f) << "top kept for the notch";
    EXPECT_FLOAT_EQ(rect.offsetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect.offsetMax().x, 0.0f);
    // 2340 - 168 - 90 = 2082.
    EXPECT_FLOAT_EQ(rect.rect().height, 2082.0f);
}

TEST_F(SafeAreaTest, ABannerThatHidesGivesItsSpaceBackOnTheNextFrame) {
    SafeArea* panel = MakePanel(canvasRect());
    SafeArea::AdsHeightChanged(168);
    sim.RunFrames(2);
    SafeArea::AdsHeightChanged(0);
    // A single frame has to be enough here, unlike the two used for the first layout.
    sim.RunFrames(1);
    EXPECT_FLOAT_EQ(RectOf(*panel).offsetMin().y, 0.0f);
    EXPECT_FLOAT_EQ(RectOf(*panel).offsetMax().y, -90.0f);
}

TEST_F(SafeAreaTest, APanelThatIgnoresTheBannerOnlyAvoidsTheNotch) {
    SafeArea* panel = MakePanel(canvasRect());
    // Set after the component was enabled but before any frame ran, so the first applied layout
    // already honours it.
    panel->usingAdsHeight = false;
    SafeArea::AdsHeightChanged(168);
    sim.RunFrames(2);
    EXPECT_FLOAT_EQ(RectOf(*panel).offsetMin().y, 0.0f);
    EXPECT_FLOAT_EQ(RectOf(*panel).offsetMax().y, -90.0f);
}

TEST_F(SafeAreaTest, ScreenPixelsAreConvertedToTheParentsUnits) {
    // A parent half the screen's size in each direction: every screen pixel is half a unit in it.
    engine::RectTransform& half = MakeBox(canvasRect(), "Half", {540, 1170});
    SafeArea* panel = MakePanel(half);
    SafeArea::AdsHeightChanged(168);
    sim.RunFrames(2);
    // 168 / 2 = 84 for the banner and 90 / 2 = 45 for the notch.
    EXPECT_FLOAT_EQ(RectOf(*panel).offsetMin().y, 84.0f);
    EXPECT_FLOAT_EQ(RectOf(*panel).offsetMax().y, -45.0f);
}

TEST_F(SafeAreaTest, AnUpdateIsAppliedAndAnnouncedOnceNotEveryFrame) {
    MakePanel(canvasRect());
    sim.RunFrames(5);
    // Applying the area resizes the panel itself. If that counted as a new change, the panel would
    // update and announce again on each of the five frames.
    EXPECT_EQ(changes, 1) << "its own rectangle change is no new work";
    SafeArea::AdsHeightChanged(168);
    sim.RunFrames(5);
    EXPECT_EQ(changes, 2);
}

TEST_F(SafeAreaTest, AParentResizeIsFollowedAfterThatFramesUpdates) {
    engine::RectTransform& parent = MakeBox(canvasRect(), "Parent", {1080, 2340});
    SafeArea* panel = MakePanel(parent);
    sim.RunFrames(2);
    // The parent halves, so the notch gap goes from 90 to 45 units. One frame must do, with no
    // banner call to prompt the update.
    parent.SetSizeDelta({540, 1170});
    sim.RunFrames(1);
    EXPECT_FLOAT_EQ(RectOf(*panel).offsetMax().y, -45.0f);
}

TEST_F(SafeAreaTest, TheSharedListHoldsExactlyTheEnabledSafeAreas) {
    SafeArea* a = MakePanel(canvasRect(), "A");
    SafeArea* b = MakePanel(canvasRect(), "B");
    auto listed = [](SafeArea* area) {
        // Counts instead of searching, so an area listed twice after being enabled again would
        // show up as 2.
        return std::count(SafeArea::SafeAreas().begin(), SafeArea::SafeAreas().end(), area);
    };
    EXPECT_EQ(SafeArea::SafeAreas().size(), 2u);
    a->SetEnabled(false);
    EXPECT_EQ(listed(a), 0);
    EXPECT_EQ(listed(b), 1);
    // Deactivating the object has to remove the area just as disabling the component does.
    b->sceneObject().SetActive(false);
    EXPECT_TRUE(SafeArea::SafeAreas().empty());
    a->SetEnabled(true);
    b->sceneObject().SetActive(true);
    EXPECT_EQ(listed(a), 1);
    EXPECT_EQ(listed(b), 1);
    engine::Object::Destroy(&b->sceneObject());
    // The destroyed area leaves the list by the end of this frame, not at the call to Destroy.
    sim.RunFrames(1);
    EXPECT_EQ(SafeArea::SafeAreas().size(), 1u);
    SafeArea::AdsHeightChanged(100);  // must not reach the destroyed one
    sim.RunFrames(1);
    EXPECT_FLOAT_EQ(RectOf(*a).offsetMin().y, 100.0f);
}

}  // namespace
}  // namespace MenuUtilsTesting
