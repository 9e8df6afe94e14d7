/*
 * Sends injected touches through whole frames and checks which UI object hears about them, in what
 * order, and when a press counts as a click. The pointer tests share one scene, where recorders
 * append "event:object" entries to a journal and a listener counts button clicks. The raycast
 * tests skip touches and ask the event system directly which graphic is on top at a point.
 * Positions are screen points, with child boxes placed relative to their parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::PointerRecorder;
using engine::testing::UiTestScene;
using Journal = std::vector<std::string>;

namespace {

/// A canvas with a 200 x 100 button at (100, 100) carrying a label, and a recorder on a panel
/// at (500, 500).
class PointerEvents : public UiTestScene {
protected:
    void SetUp() override {
        // Has to come first: the canvas and boxes below are built in the scene it prepares.
        UiTestScene::SetUp();
        canvas = MakeCanvas("Canvas");
        Image* background = MakeBox(*canvas, "Play", {100, 100}, {200, 100});
        button = background->sceneObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        label = MakeBox(*background, "Label", {10, 10}, {50, 50})->sceneObject().AddComponent<Text>();
        // Makes the label itself the thing a touch hits, so a tap there reaches the button only by
        // going up to the parent.
        label->raycastTarget = true;
        Image* panel = MakeBox(*canvas, "Panel", {500, 500}, {200, 200});
        panel->sceneObject().AddComponent<PointerRecorder>(journal);
        panelObject = &panel->sceneObject();
    }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    SceneObject* panelObject = nullptr;
    int clicks = 0;
    Journal journal;
};

TEST_F(PointerEvents, TapOnButtonOrItsLabelClicksOnce) {
    simulation.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    simulation.Tap({115, 115});
    EXPECT_EQ(clicks, 2) << "the label routes the tap to the button above it";
    // Outside both the button and the panel, so nothing is clicked.
    simulation.Tap({50, 50});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, HandlerSeesEnterDownUpClickExitInOrder) {
    simulation.Tap({600, 600});
    EXPECT_EQ(journal, (Journal{"enter:Panel", "down:Panel", "up:Panel", "click:Panel", "exit:Panel"}));
}

TEST_F(PointerEvents, EveryEnabledHandlerOnTheHandlingObjectHearsTheFinger) {
    SceneObject& panel = *panelObject;
    Journal second, switchedOff, parent;
    panel.AddComponent<PointerRecorder>(second);
    // Sits on the same object as two enabled recorders, so its silence comes from being disabled
    // and not from its place.
    panel.AddComponent<PointerRecorder>(switchedOff)->SetEnabled(false);
    // Would fill up if events went on to the parents after the nearest handler had taken them.
    canvas->sceneObject().AddComponent<PointerRecorder>(parent);
    simulation.Tap({600, 600});
    const Journal expected{"enter:Panel", "down:Panel", "up:Panel", "click:Panel", "exit:Panel"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(second, expected);
    EXPECT_TRUE(switchedOff.empty());
    EXPECT_TRUE(parent.empty()) << "the nearest object with a handler takes the events, not its parents";
    simulation.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(parent.empty()) << "the button's object handles its own taps";
}

TEST_F(PointerEvents, LiftingElsewhereGivesUpAndExitButNoClick) {
    simulation.TouchDown({600, 600});
    // A frame after each touch change lets the event system handle down, move and up one at a
    // time.
    simulation.RunFrames(1);
    simulation.TouchMove({900, 1500});
    simulation.RunFrames(1);
    simulation.TouchUp({900, 1500});
    simulation.RunFrames(1);
    // Exit comes when the finger leaves the panel, before it lifts. Up still goes to the object
    // that was pressed, but without a click, because the finger is no longer over it.
    EXPECT_EQ(journal, (Journal{"enter:Panel", "down:Panel", "exit:Panel", "up:Panel"}));

    journal.clear();
    simulation.Drag({150, 150}, {600, 600}, 3);
    simulation.RunFrames(1);
    EXPECT_EQ(clicks, 0) << "went down on the button, came up on the panel";
    // A finger pressed elsewhere only passes over the panel: it enters and exits, with no down, up
    // or click.
    EXPECT_EQ(journal, (Journal{"enter:Panel", "exit:Panel"}));
}

TEST_F(PointerEvents, CancelledFingerNeverClicks) {
    simulation.TouchDown({600, 600});
    simulation.RunFrames(1);
    // The finger is still over the panel, where an ordinary lift would click. Cancelling releases
    // the press with up and exit only.
    Input::CancelAll();
    simulation.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"enter:Panel", "down:Panel", "up:Panel", "exit:Panel"}));
}

TEST_F(PointerEvents, GatedButtonsDoNotClick) {
    button->interactable = false;
    simulation.Tap({150, 150});
    button->interactable = true;
    // The group sits on the canvas, so this checks that an ancestor can block a button whose own
    // flag is on.
    auto* group = canvas->sceneObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    simulation.Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    simulation.Tap({150, 150});
    // One click, not three: the taps made while blocked are dropped, not kept for later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, PointerOverUiIsReportedPerFinger) {
    simulation.TouchDown({150, 150});
    simulation.RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    // The label covers (110, 110) to (160, 160), so it is the topmost graphic here. The answer is
    // the graphic that was hit, not the button that handles its events.
    EXPECT_EQ(events->objectUnderFinger(0), &label->sceneObject());
    // Finger 1 has not touched yet; an unknown finger counts as not over UI.
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    Input::InjectDown(1, {900, 1800});
    simulation.RunFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(1)) << "finger 1 is on empty screen";
    simulation.TouchUp({150, 150});
    simulation.RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0)) << "still answered on the frame the finger lifts";
    simulation.RunFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(PointerEvents, ButtonDestroyedWhileHeldIsForgotten) {
    simulation.TouchDown({150, 150});
    simulation.RunFrames(1);
    Object::Destroy(&button->sceneObject());
    // Gives the destruction a frame to take effect while the finger is still down, so the lift
    // comes when the pressed object no longer exists.
    simulation.RunFrames(1);
    simulation.TouchUp({150, 150});
    simulation.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // Asked on the lift frame, when a finger over UI would still be reported. The label went with
    // its parent, so nothing is left under the finger.
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

class RaycastOrder : public UiTestScene {};

TEST_F(RaycastOrder, TopmostGraphicWins) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    // LowBox covers 0 to 300 on both axes, HighBox 0 to 100 and LowOverlay 200 to 500. So (50, 50)
    // lies in the first two, (250, 250) in LowBox and LowOverlay, and (150, 150) in LowBox alone.
    Image* lowBox = MakeBox(*low, "LowBox", {0, 0}, {300, 300});
    Image* highBox = MakeBox(*high, "HighBox", {0, 0}, {100, 100});
    Image* lowOverlay = MakeBox(*low, "LowOverlay", {200, 200}, {300, 300});
    EXPECT_EQ(events->RaycastAll({50, 50}), highBox) << "higher sorting order first, whatever the creation order";
    EXPECT_EQ(events->RaycastAll({250, 250}), lowOverlay) << "a later sibling draws on top";
    EXPECT_EQ(events->RaycastAll({150, 150}), lowBox);

    lowOverlay->raycastTarget = false;
    // A graphic that is no raycast target lets the ray through to the one beneath it.
    EXPECT_EQ(events->RaycastAll({250, 250}), lowBox);
    lowBox->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(events->RaycastAll({250, 250}), nullptr);
    highBox->sceneObject().SetActive(false);
    // With HighBox inactive only LowBox is left here, and its group still lets rays pass.
    EXPECT_EQ(events->RaycastAll({50, 50}), nullptr);
    high->sceneObject().SetActive(false);
    lowBox->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(events->RaycastAll({50, 50}), lowBox);
}

TEST_F(RaycastOrder, ChildrenDrawOverTheirParentAndUnderLaterSiblings) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Drawing order is parent, then its children, then the next sibling: Panel, InPanel, Deeper,
    // Later. The last of these that contains the point wins; (75, 75) is in Panel, InPanel and
    // Later, so Later is hit.
    Image* panel = MakeBox(*canvas, "Panel", {0, 0}, {300, 300});
    Image* inPanel = MakeBox(*panel, "InPanel", {0, 0}, {100, 100});
    Image* deeper = MakeBox(*inPanel, "Deeper", {0, 0}, {40, 40});
    Image* later = MakeBox(*canvas, "Later", {50, 50}, {100, 100});
    EXPECT_EQ(events->RaycastAll({20, 20}), deeper) << "the deepest child over the ones it is in";
    EXPECT_EQ(events->RaycastAll({45, 45}), inPanel) << "a child over its parent";
    EXPECT_EQ(events->RaycastAll({75, 75}), later) << "a later sibling over an earlier sibling's children";
    EXPECT_EQ(events->RaycastAll({200, 200}), panel);
    inPanel->sceneObject().SetActive(false);
    EXPECT_EQ(events->RaycastAll({20, 20}), panel) << "an inactive branch hides what is under it";
    inPanel->sceneObject().SetActive(true);
    deeper->raycastTarget = false;
    EXPECT_EQ(events->RaycastAll({20, 20}), inPanel);
}

}  // namespace

namespace {

TEST(RaycasterRegistry, TearingDownTheSceneLeavesNoRaycasters) {
    {
        // Lives in an inner scope so that the scene is torn down before the final check. A
        // fixture's simulation would outlast the test body.
        Simulation simulation;
        SceneObject::CreateUI("Canvas")->AddComponent<GraphicRaycaster>();
        EXPECT_EQ(GraphicRaycaster::active().size(), 1u);
    }
    EXPECT_TRUE(GraphicRaycaster::active().empty());
}

}  // namespace
