/*
 * Runs a menu manager over a simulated hierarchy and checks registration, the lists by state,
 * lookup by name, hiding in bulk, the input blocker and the typed menu list. Tests add their menus
 * under root first and create the manager afterwards, because registration picks up what is
 * already in the hierarchy. A transition assigned to a menu makes its change last for simulated
 * time, which the tests then advance by hand between checks. Without one the change completes
 * inside the call.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tarvo-tools/menus/manager/MenuList.h"

namespace MenuTests {
namespace {

// Turns a list of menus into their IDs, so one comparison checks both membership and order and a
// failure prints names instead of pointers.
std::vector<std::string> Ids(const std::vector<Menu*>& menus) {
    std::vector<std::string> ids;
    for (const Menu* menu : menus) ids.push_back(menu->ID());
    return ids;
}

using MenuManagerTest = MenuTest;

TEST_F(MenuManagerTest, RegistersEveryMenuUnderItInHierarchyOrderInactiveOnesIncluded) {
    AddMenu("A");
    JournalMenu* b = AddMenu("B", true);
    engine::SceneObject* folder = engine::SceneObject::CreateUI("Folder");
    folder->transform().SetParent(&root->transform(), false);
    // The folder makes C inactive through its parent as well. A search that skipped inactive
    // parents would miss C and leave 3 menus instead of 4.
    folder->SetActive(false);
    AddMenu("C", false, folder);
    AddMenu("D");
    CreateManager();

    // C stands between A and D because the folder is the sibling between B and D. The order is
    // depth first; going level by level would give A, D, C.
    EXPECT_EQ(Ids(manager->HiddenOrAlmostMenus()), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(Ids(manager->DisplayedMenus()), (std::vector<std::string>{"B"}));
    EXPECT_EQ(manager->Menus().size(), 4u);
    EXPECT_EQ(manager->GetMenu("B"), b);
    // Registration puts every menu at its rest position.
    EXPECT_EQ(static_cast<engine::RectTransform&>(b->transform()).anchoredPosition(), engine::Vector2(0.0f, 0.0f));
    EXPECT_FALSE(manager->GetMenu("A")->sceneObject().activeSelf());
}

TEST_F(MenuManagerTest, StateListsFollowTheMenusStates) {
    JournalMenu* showing = AddMenu("Showing");
    JournalMenu* shown = AddMenu("Shown", true);
    JournalMenu* hiding = AddMenu("Hiding", true);
    AddMenu("Hidden");
    showing->transitionIn = &fade;
    hiding->transitionOut = &fade;
    CreateManager();
    // No frame runs after these two calls, so one menu stays in Show and the other in Hide while
    // the lists are read.
    showing->Show();
    hiding->Hide();

    // A menu in transition counts as displayed in either direction, but on the "almost" lists it
    // belongs to the state it is heading for. Hiding is therefore in both the displayed and the
    // hidden list, and Showing in both the displayed and the shown one.
    EXPECT_EQ(Ids(manager->DisplayedMenus()), (std::vector<std::string>{"Showing", "Shown", "Hiding"}));
    EXPECT_EQ(Ids(manager->ShownOrAlmostMenus()), (std::vector<std::string>{"Showing", "Shown"}));
    EXPECT_EQ(Ids(manager->HiddenOrAlmostMenus()), (std::vector<std::string>{"Hiding", "Hidden"}));
    EXPECT_EQ(shown->State(), States::Shown);
}

TEST_F(MenuManagerTest, ASecondMenuWithTheSameNameIsRefusedAndTheRestStillRegisters) {
    JournalMenu* first = AddMenu("Twin");
    JournalMenu* second = AddMenu("Twin", true);
    AddMenu("After");
    // The duplicate is reported during registration, so the capture has to be open before the
    // manager is created.
    engine::LogCapture log;
    CreateManager();

    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Twin\" is already registered"), 1u);
    EXPECT_EQ(manager->GetMenu("Twin"), first);
    // The refused twin is never initialised, although it was asked to show at init.
    EXPECT_EQ(second->State(), States::NotInit);
    EXPECT_NE(manager->GetMenu("After"), nullptr);
    // The blocker exists, so the set-up ran to its end despite the refused menu.
    EXPECT_NE(manager->Blocker(), nullptr);
}

TEST_F(MenuManagerTest, MissingNamesAnswerNullWithAnError) {
    CreateManager();
    engine::LogCapture log;
    EXPECT_EQ(manager->GetMenu("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no menu named \"Nowhere\""), 1u);
}

TEST_F(MenuManagerTest, RemovedMenusLeaveTheMapAndTheList) {
    JournalMenu* a = AddMenu("A", true);
    AddMenu("B", true);
    CreateManager();

    // Removal ends the manager's hold on the menu without hiding it, which is why A is still Shown
    // at the end.
    manager->RemoveMenu(a);
    engine::LogCapture log;
    EXPECT_EQ(manager->GetMenu("A"), nullptr);
    EXPECT_EQ(Ids(manager->DisplayedMenus()), (std::vector<std::string>{"B"}));
    manager->HideAllMenusImmediately();
    EXPECT_EQ(a->State(), States::Shown);  // no longer the manager's
}

TEST_F(MenuManagerTest, AMenuShownAtInitIsShownAtOnceWithoutAnimationOrBlock) {
    JournalMenu* menu = AddMenu("Panel", true);
    // A transition is available here, so a show at init that animated would leave a running
    // sequence and a raised block behind.
    menu->transitionIn = &fade;
    CreateManager();

    EXPECT_EQ(menu->State(), States::Shown);
    EXPECT_TRUE(menu->sceneObject().activeSelf());
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_EQ(engine::Tweens::ActiveSequenceCount(), 0);
    // The hooks run in full even at init. There is no callback entry because no caller asked for
    // this show.
    EXPECT_EQ(journal, (Journal{"OnShowStart+", "OnShowStartEvent+", "OnShowEnd+", "OnShowEndEvent+"}));
}

TEST_F(MenuManagerTest, HideAllMenusRunsItsCallbackOnceAfterTheLastHide) {
    JournalMenu* quick = AddMenu("Quick", true);
    JournalMenu* slow = AddMenu("Slow", true);
    AddMenu("Idle");
    quick->transitionOut = &fade;
    slow->transitionOut = &halfSecond;
    CreateManager();
    int calls = 0;

    manager->HideAllMenus([&] { ++calls; });
    // Only the two shown menus start a hide and take a block each. Idle is already hidden and adds
    // nothing.
    EXPECT_EQ(manager->BlockCount(), 2);
    // At 0.3 s the quick fade is over and the half-second one is not, so a callback tied to the
    // first hide would already show up here. At 0.55 s both are done.
    simulation.RunSeconds(0.3);
    EXPECT_EQ(quick->State(), States::Hidden);
    EXPECT_EQ(calls, 0);
    simulation.RunSeconds(0.25);
    EXPECT_EQ(slow->State(), States::Hidden);
    EXPECT_EQ(calls, 1);
    // The extra half second would reveal a late second call.
    simulation.RunSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->IsBlocked());
}

TEST_F(MenuManagerTest, HideAllMenusWithNothingShownCompletesAtOnce) {
    AddMenu("Hidden");
    CreateManager();
    int calls = 0;
    manager->HideAllMenus([&] { ++calls; });
    // With no hide to wait for, nothing would ever complete later, so the callback has to run
    // inside the call or its caller would wait forever.
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuManagerTest, HideAllMenusImmediatelyHidesShownAndShowingMenus) {
    JournalMenu* showing = AddMenu("Showing");
    JournalMenu* shown = AddMenu("Shown", true);
    showing->transitionIn = &fade;
    CreateManager();
    showing->Show();

    // One menu is caught in the middle of its show, which the immediate hide has to cut short
    // rather than let finish.
    manager->HideAllMenusImmediately();
    EXPECT_EQ(showing->State(), States::Hidden);
    EXPECT_EQ(shown->State(), States::Hidden);
    EXPECT_TRUE(manager->DisplayedMenus().empty());
}

TEST_F(MenuManagerTest, TheBlockerIsAnInactiveTransparentCanvasAboveEveryOther) {
    CreateManager();
    engine::SceneObject* blocker = manager->Blocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->name(), "Blocker");
    EXPECT_EQ(blocker->transform().parent(), &root->transform());
    EXPECT_FALSE(blocker->activeSelf());
    ASSERT_NE(blocker->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(blocker->GetComponent<engine::Canvas>()->sortingOrder, 999999);
    EXPECT_NE(blocker->GetComponent<engine::GraphicRaycaster>(), nullptr);
    const engine::Image* image = blocker->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // Zero alpha keeps the blocker invisible, while raycastTarget still lets it catch taps. Both
    // are needed, together with the raycaster and the high sorting order.
    EXPECT_EQ(image->color, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(image->raycastTarget);
}

TEST_F(MenuManagerTest, TheRaisedBlockerSwallowsTapsMeantForButtons) {
    CreateManager();
    engine::SceneObject* buttonObject = engine::SceneObject::CreateUI("Button");
    auto& rect = static_cast<engine::RectTransform&>(buttonObject->transform());
    rect.SetParent(&root->transform(), false);
    // Large enough for the tap at (540, 960) to land on the button.
    rect.SetSizeDelta({2000.0f, 4000.0f});
    buttonObject->AddComponent<engine::Image>();
    auto* button = buttonObject->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    simulation.RunFrames(1);

    manager->Block();
    simulation.Tap({540.0f, 960.0f});
    EXPECT_EQ(clicks, 0);
    manager->Unblock();
    // The same tap now reaches the button, which proves that the earlier one was swallowed and did
    // not simply miss.
    simulation.Tap({540.0f, 960.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuManagerTest, ASecondManagerRegistersNothing) {
    CreateManager();
    engine::SceneObject* other = engine::SceneObject::CreateUI("OtherMenus");
    AddMenu("Stray", false, other);
    other->AddComponent<MenuManager>();
    // After this frame the refused component is gone from its object, and the first manager is
    // still the instance.
    simulation.RunFrames(1);

    EXPECT_EQ(MenuManager::Instance(), manager);
    EXPECT_EQ(other->GetComponent<MenuManager>(), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(manager->GetMenu("Stray"), nullptr);
    EXPECT_EQ(other->transform().Find("Blocker"), nullptr);
}

/// A game-side menu type, as the game's own menus will be.
class WinLike : public JournalMenu {};

TEST_F(MenuManagerTest, MenuListAnswersTheTypeTheCallerNames) {
    JournalMenu* plain = AddMenu("Background");
    engine::SceneObject* winObject = engine::SceneObject::CreateUI("Win");
    winObject->transform().SetParent(&root->transform(), false);
    auto* win = winObject->AddComponent<WinLike>();
    CreateManager();
    manager->menuList.background = plain;
    manager->menuList.win = win;

    // The reference is taken once and read again after the destruction below, so the answers must
    // follow the live entries and not a snapshot.
    const TarvoTools::Menus::MenuList& list = manager->MenuList();
    EXPECT_EQ(list.Win<WinLike>(), win);
    EXPECT_EQ(list.Win(), win);
    // A getter given the wrong type answers null instead of casting blindly, so callers have to
    // check the result.
    EXPECT_EQ(list.Background<WinLike>(), nullptr);  // a menu of another type
    EXPECT_EQ(list.Background(), plain);
    EXPECT_EQ(list.Tuto(), nullptr);
    engine::Object::DestroyImmediate(winObject);
    // The local win pointer dangles by now, but the list notices the destruction and answers null.
    EXPECT_EQ(list.Win(), nullptr);
}

}  // namespace
}  // namespace MenuTests
