/*
 * Loads one scene text that holds every widget and checks that values and references written there
 * arrive in the components' fields. Loading also wakes the objects, so a few checks go beyond the
 * fields and confirm that the widgets work with what they were given. The tab view needs one frame
 * before its first page is selected.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneLoader.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/menus/foundations/ButtonDoAnimation.h"
#include "tarvo-tools/menus/foundations/ButtonSwitch.h"
#include "tarvo-tools/menus/foundations/EasyDropdown.h"
#include "tarvo-tools/menus/foundations/PulseRotation.h"
#include "tarvo-tools/menus/foundations/TabView.h"

namespace WidgetTests {
namespace {

using namespace TarvoTools::Menus;

// Ids may be used before the object that carries them appears, as the tabs do with "play" and
// "page". One id can also fill fields of different types: "play" serves as the button, the opacity
// group and the image, each resolved to the matching component on that object. `clickScale` is
// left out on purpose, so that its default can be checked.
constexpr const char* kScene = R"([
  {"id": "ui", "name": "Ui", "rectTransform": {},
   "components": [{"type": "engine::Canvas"},
                  {"type": "TarvoTools::Menus::TabView",
                   "tabs": [{"button": {"ref": "play"}, "tabObject": {"ref": "page"}}]}],
   "children": [
     {"id": "play", "name": "Play", "rectTransform": {},
      "components": [{"type": "TarvoTools::Menus::ButtonDoAnimation", "button": {"ref": "play"},
                      "iconTransform": {"ref": "icon"}, "canvasGroup": {"ref": "play"},
                      "hoverScale": 0.5, "idleScaleEnabled": false},
                     {"type": "engine::Button"}, {"type": "engine::CanvasGroup"}, {"type": "engine::Image"},
                     {"type": "TarvoTools::Menus::ButtonSwitch", "image": {"ref": "play"},
                      "spriteFalse": "Off", "spriteTrue": "On"},
                     {"type": "TarvoTools::Menus::EasyDropdown", "items": [{"ref": "page"}]}],
      "children": [{"id": "icon", "rectTransform": {},
                    "components": [{"type": "TarvoTools::Menus::PulseRotation", "transform": {"ref": "icon"},
                                    "rotationDelta": 5, "frequency": 2}]}]},
     {"id": "page", "name": "Page", "rectTransform": {}}]}
])";

TEST(WidgetContentTest, ASceneCarriesEveryWidgetsDesignerFields) {
    engine::Simulation simulation;
    const std::vector<std::string> problems =
        engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Widgets"), kScene, "Widgets.scene.json");
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();

    auto* animation = engine::FindObjectOfType<ButtonDoAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->hoverScale, 0.5f);
    EXPECT_FLOAT_EQ(animation->clickScale, 0.75f);  // the default
    EXPECT_FALSE(animation->idleScaleEnabled);
    EXPECT_NE(animation->button.Get(), nullptr);
    EXPECT_EQ(animation->iconTransform->name(), "icon");

    auto* toggle = engine::FindObjectOfType<ButtonSwitch>();
    ASSERT_NE(toggle, nullptr);
    // Setting the state proves two things at once: that the image reference was resolved and that
    // the sprite name was read.
    toggle->InitializeState(true);
    EXPECT_EQ(toggle->image->sprite, "On");

    auto* dropdown = engine::FindObjectOfType<EasyDropdown>();
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->items.size(), 1u);
    EXPECT_EQ(dropdown->items[0]->name(), "Page");

    auto* pulse = engine::FindObjectOfType<PulseRotation>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FLOAT_EQ(pulse->rotationDelta, 5.0f);
    EXPECT_FLOAT_EQ(pulse->frequency, 2.0f);
    // No frame has run yet, so the rotation loop was created while the scene was loading.
    EXPECT_TRUE(pulse->SequenceRotation().IsActive());

    auto* view = engine::FindObjectOfType<TabView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->tabs.size(), 1u);
    simulation.RunFrames(1);
    // The page has to be on and its button off, which also shows that both references inside the
    // tab entry were resolved.
    EXPECT_TRUE(view->tabs[0].tabObject->activeSelf());
    EXPECT_FALSE(view->tabs[0].button->interactable);
}

}  // namespace
}  // namespace WidgetTests
