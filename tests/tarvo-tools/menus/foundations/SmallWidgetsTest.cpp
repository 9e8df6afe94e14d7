/*
 * Tests three small widgets: a two-state image switch, a list that opens and closes its items, and
 * a tab view that shows one page at a time. Boxes start inactive, so the tests fill in fields and
 * lists first and then activate the object, which is when the widgets set up their state. The
 * switch and the dropdown are called directly, while the tab view is driven mainly by taps at
 * screen positions, so its layout matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/Button.h"
#include "tarvo-tools/menus/foundations/ButtonSwitch.h"
#include "tarvo-tools/menus/foundations/EasyDropdown.h"
#include "tarvo-tools/menus/foundations/TabView.h"

namespace WidgetTests {
namespace {

using TarvoTools::Menus::ButtonSwitch;
using TarvoTools::Menus::EasyDropdown;
using TarvoTools::Menus::Tab;
using TarvoTools::Menus::TabView;

using SmallWidgetsTest = WidgetTest;

TEST_F(SmallWidgetsTest, ButtonSwitchInitializesSilentlyAndReportsEachSwitch) {
    engine::SceneObject* object = MakeBox("Sound", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* toggle = object->AddComponent<ButtonSwitch>();
    toggle->image = object->AddComponent<engine::Image>();
    toggle->spriteFalse = "SoundOff";
    toggle->spriteTrue = "SoundOn";
    object->SetActive(true);
    std::vector<bool> heard;
    toggle->OnSwitch.AddListener([&](bool state) { heard.push_back(state); });

    // Sets the state and the sprite without telling listeners. Starting from true, the two
    // switches below report false and then true, and nothing comes before them.
    toggle->InitializeState(true);
    EXPECT_EQ(toggle->image->sprite, "SoundOn");
    EXPECT_TRUE(heard.empty());

    toggle->Switch();
    EXPECT_FALSE(toggle->state);
    EXPECT_EQ(toggle->image->sprite, "SoundOff");
    toggle->Switch();
    EXPECT_EQ(toggle->image->sprite, "SoundOn");
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(SmallWidgetsTest, EasyDropdownOpensAndClosesItsListedItems) {
    engine::SceneObject* object = MakeBox("Dropdown", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* dropdown = object->AddComponent<EasyDropdown>();
    engine::SceneObject* first = MakeBox("First", {0.0f, 0.0f}, {10.0f, 10.0f});
    engine::SceneObject* second = MakeBox("Second", {0.0f, 0.0f}, {10.0f, 10.0f});
    dropdown->AddItem(first);
    // Adding the same item twice is deliberate: the second call must leave the list unchanged, so
    // three calls give two items.
    dropdown->AddItem(first);
    dropdown->AddItem(second);
    ASSERT_EQ(dropdown->items.size(), 2u);
    // Boxes are created inactive, so one item is switched on by hand; otherwise the check that
    // enabling closes the list would pass without any work being done.
    first->SetActive(true);
    object->SetActive(true);
    EXPECT_FALSE(first->activeSelf());  // enabling closes the list

    dropdown->ButtonSwitch();
    EXPECT_TRUE(dropdown->State());
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());

    // A removed item keeps the active flag it had and no longer follows the list, so `second`
    // stays on when the list closes.
    dropdown->RemoveItem(second);
    dropdown->ButtonSwitch();
    EXPECT_FALSE(dropdown->State());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());

    dropdown->ButtonSwitch();
    // The list is open at this point. Enabling again hides its items but leaves State() true, so
    // the state and what is visible can differ after this.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(dropdown->State());  // the state is kept
}

/// Three tab buttons in a row at the bottom of the screen, each with a page.
class TabViewTest : public WidgetTest {
protected:
    void SetUp() override {
        // The base goes first because it creates the canvas that MakeBox uses as the default
        // parent.
        WidgetTest::SetUp();
        engine::SceneObject* object = MakeBox("Tabs", {0.0f, 0.0f}, {900.0f, 300.0f});
        view = object->AddComponent<TabView>();
        for (int i = 0; i < 3; ++i) {
            // Tab i covers x from 300·i to 300·(i + 1), so the third one spans 600 to 900.
            engine::SceneObject* buttonObject =
                MakeBox("Tab" + std::to_string(i), {300.0f * static_cast<float>(i), 0.0f}, {300.0f, 300.0f}, object);
            buttonObject->AddComponent<engine::Image>();
            Tab tab;
            tab.button = buttonObject->AddComponent<engine::Button>();
            buttonObject->SetActive(true);
            tab.tabObject = MakeBox("Page" + std::to_string(i), {0.0f, 400.0f}, {900.0f, 900.0f});
            // Every page starts active, so the hidden ones in the tests were hidden by the view.
            tab.tabObject->SetActive(true);
            view->tabs.push_back(tab);
        }
        object->SetActive(true);
        simulation.RunFrames(1);
    }

    /// For each tab, whether it is the shown one (page on, button off).
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const Tab& tab : view->tabs) {
            // The two flags must be opposite: the shown tab has its page on and its button off,
            // and the others the reverse.
            EXPECT_NE(tab.tabObject->activeSelf(), tab.button->interactable) << "page and button disagree";
            shown.push_back(tab.tabObject->activeSelf());
        }
        return shown;
    }

    TabView* view = nullptr;
};

TEST_F(TabViewTest, StartsOnTheFirstTabAndClickingAnotherSwitchesToIt) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    for (const Tab& tab : view->tabs) EXPECT_EQ(tab.tabView.Get(), view);

    // x = 750 lies in the third button, and y = 150 is halfway up its 300 pixels.
    simulation.Tap({750.0f, 150.0f});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(view->tabs[2].button->interactable);

    simulation.Tap({750.0f, 150.0f});  // the shown tab's button no longer clicks
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // Switching from code must keep pages and buttons in step just as a tap does.
    view->SwitchToTab(view->tabs[1]);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace WidgetTests
