/*
 * Loads a menu manager, two menus and a transition asset from text, then shows and hides the menus
 * to prove that the loaded pieces work together. The asset is written before the scene is loaded,
 * since the scene refers to it by name. One menu brings its own way out and the other has no
 * transition, so the manager's default is exercised as well.
 */
#include <gtest/gtest.h>

#include "../../core/patterns/TempContent.h"
#include "MenuFixture.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneManager.h"
#include "tarvo-tools/menus/manager/MenuList.h"
#include "tarvo-tools/menus/transitions/MoveFade.h"

namespace MenuTests {
namespace {

using TarvoTools::Menus::Transitions::MoveFade;

// "win" has a body, its own `transitionOut` and `showAtInit`; "tap" starts inactive with neither
// body nor transition. The manager lists both by id, while the test also looks them up by object
// name, so "tap" is found as "TapToStart".
constexpr const char* kScene = R"([
  {"id": "menus", "name": "Menus", "rectTransform": {},
   "components": [
     {"type": "engine::Canvas"},
     {"type": "TarvoTools::Menus::MenuManager",
      "transitionIn": {"asset": "SlideIn"},
      "menuList": {"win": {"ref": "win"}, "tapToStart": {"ref": "tap"}}}],
   "children": [
     {"id": "win", "name": "Win", "rectTransform": {"anchoredPosition": [5, 5]},
      "components": [{"type": "TarvoTools::Menus::Menu", "showAtInit": true,
                      "transitionOut": {"asset": "SlideIn"},
                      "body": {"ref": "winBody"}}],
      "children": [{"id": "winBody", "rectTransform": {"sizeDelta": [300, 100]},
                    "components": [{"type": "engine::CanvasGroup"},
                                   {"type": "TarvoTools::Menus::Body",
                                    "rectTransform": {"ref": "winBody"},
                                    "canvasGroup": {"ref": "winBody"}}]}]},
     {"id": "tap", "name": "TapToStart", "active": false, "rectTransform": {},
      "components": [{"type": "TarvoTools::Menus::Menu"}]}]}
])";

TEST(MenuContentTest, ASceneCarriesTheManagerItsMenusAndTheirTransitions) {
    engine::Simulation simulation;
    TarvoTests::TempContent content;
    // `fadeDuration` is omitted so that its default can be checked next to the values that are
    // given.
    content.WriteAsset("SlideIn", R"({"type": "TarvoTools::Menus::Transitions::MoveFade",
        "duration": 0.5, "moveFrom": [0, 1], "moveEase": "OutBack", "fadeDelay": 0.25})");

    const std::vector<std::string> problems =
        engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Ui"), kScene, "Ui.scene.json");
    ASSERT_TRUE(problems.empty()) << problems.front();

    MenuManager* manager = MenuManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The manager returns a general transition, so the cast confirms that the asset's "type"
    // created a MoveFade before its fields are read.
    auto* slide = dynamic_cast<MoveFade*>(manager->TransitionIn());
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->duration, 0.5f);
    EXPECT_EQ(slide->moveFrom, engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(slide->moveEase, engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(slide->fadeDelay, 0.25f);
    EXPECT_FLOAT_EQ(slide->fadeDuration, 0.5f);  // the default

    Menu* win = manager->GetMenu("Win");
    Menu* tap = manager->GetMenu("TapToStart");
    ASSERT_NE(win, nullptr);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(manager->MenuList().Win(), win);
    EXPECT_EQ(manager->MenuList().TapToStart(), tap);
    EXPECT_EQ(win->State(), States::Shown);
    EXPECT_EQ(tap->State(), States::Hidden);
    // Compares pointers: the manager and the menu name the same asset and must share one object,
    // not hold equal copies.
    EXPECT_EQ(win->transitionOut.Get(), slide);
    ASSERT_NE(win->Body(), nullptr);
    EXPECT_NE(win->Body()->CanvasGroup(), nullptr);

    // The manager's transition serves the menu without one.
    tap->Show();
    EXPECT_EQ(tap->State(), States::Show);
    // Slightly more than the asset's 0.5 s duration, so the menu has passed from Show to Shown.
    simulation.RunSeconds(0.55);
    EXPECT_EQ(tap->State(), States::Shown);

    win->Hide();
    // Checked before any frame runs, so Hide itself must place the body. The expected offset
    // equals `moveFrom` (0, 1) times the body's size of 300 × 100.
    EXPECT_EQ(win->Body()->RectTransform()->anchoredPosition(), engine::Vector2(0.0f, 100.0f));
}

TEST(MenuContentTest, TheMenuTypesRegisterWithoutFaults) {
    // The registry reports on all registered types, so only problems that mention this namespace
    // fail the test.
    for (const std::string& problem : engine::TypeRegistry::Problems())
        EXPECT_EQ(problem.find("TarvoTools::Menus"), std::string::npos) << problem;
}

}  // namespace
}  // namespace MenuTests
