/*
 * Loads a menu scene from JSON text and checks what the load alone produces, without running a
 * frame. One test looks up the menus through the manager's typed slots and compares written
 * values, defaults and references. Another checks that the load sizes the buffers of a trail whose
 * menu is still hidden. The last asks the type registry for the menu types by the names that scene
 * text uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusFixture.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Find.h"
#include "engine/ui/Line.h"
#include "engine/ui/Text.h"
#include "menus/Background.h"
#include "menus/Game.h"
#include "menus/LifeBar.h"
#include "menus/LineTrail.h"
#include "menus/Lose.h"
#include "menus/Star.h"
#include "menus/TapToStart.h"
#include "menus/Tuto.h"
#include "menus/Win.h"

namespace MenusTests {
namespace {

// References go by id and may point forward: the manager names its menus before the children that
// define them. Some fields are left out on purpose of the checks below, such as `starB` and most
// curves, so that defaults and empty references can be seen beside written values.
constexpr const char* kScene = R"([
  {"id": "menus", "name": "MenuManager", "rectTransform": {},
   "components": [
     {"type": "engine::Canvas"},
     {"type": "TarvoTools::Menus::MenuManager",
      "menuList": {"background": {"ref": "background"}, "game": {"ref": "game"}, "lifeBar": {"ref": "lifeBar"},
                   "lose": {"ref": "lose"}, "tapToStart": {"ref": "tap"}, "tuto": {"ref": "tuto"}, "win": {"ref": "win"}}}],
   "children": [
     {"id": "background", "name": "Background", "rectTransform": {},
      "components": [{"type": "engine::CanvasGroup"},
                     {"type": "Menus::Background", "autoSplashScreen": true, "maxDelta": 0.1,
                      "backgroundCanvasGroup": {"ref": "background"},
                      "iconRectTransform": {"ref": "icon"},
                      "backgroundColorSplashScreen": "#FF0000",
                      "fadeInCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0.5}]}}],
      "children": [{"id": "icon", "rectTransform": {}, "components": [{"type": "engine::Image"}]}]},
     {"id": "game", "name": "Game", "rectTransform": {}, "components": [{"type": "Menus::Game"}]},
     {"id": "lifeBar", "name": "LifeBar", "rectTransform": {},
      "components": [{"type": "Menus::LifeBar", "lifeBarRange": [0.2, 0.9], "countText": {"ref": "count"}}],
      "children": [{"id": "count", "rectTransform": {}, "components": [{"type": "engine::Text"}]}]},
     {"id": "lose", "name": "Lose", "rectTransform": {}, "components": [{"type": "Menus::Lose"}]},
     {"id": "tap", "name": "TapToStart", "rectTransform": {},
      "components": [{"type": "Menus::TapToStart", "levelText": {"ref": "tapText"}}],
      "children": [{"id": "tapText", "rectTransform": {}, "components": [{"type": "engine::Text"}]}]},
     {"id": "tuto", "name": "Tuto", "rectTransform": {}, "components": [{"type": "Menus::Tuto"}],
      "children": [{"id": "trail", "rectTransform": {},
                    "components": [{"type": "engine::Line"}, {"type": "engine::TrailRenderer"},
                                   {"type": "Menus::LineTrail", "maxPosition": 12,
                                    "line": {"ref": "trail"}, "trailRenderer": {"ref": "trail"}}]}]},
     {"id": "win", "name": "Win", "rectTransform": {},
      "components": [{"type": "Menus::Win", "unlockAtA": 0.3, "unlockAtB": 0.6, "unlockAtC": 1,
                      "starA": {"ref": "starA"}}],
      "children": [{"id": "starA", "rectTransform": {}, "components": [{"type": "Menus::Star"}]}]}]}
])";

TEST(GameMenusContentTest, ASceneCarriesTheManagerAndTheSevenGameMenus) {
    engine::Simulation simulation;
    const std::vector<std::string> problems =
        engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Ui"), kScene, "Ui.scene.json");
    // The message is built only when the assertion fails, so `front()` is not called on an empty
    // list.
    ASSERT_TRUE(problems.empty()) << problems.front();

    MenuManager* manager = MenuManager::Instance();
    ASSERT_NE(manager, nullptr);
    const TarvoTools::Menus::MenuList& menus = manager->MenuList();
    Menus::Background* background = menus.Background<Menus::Background>();
    Menus::LifeBar* lifeBar = menus.LifeBar<Menus::LifeBar>();
    Menus::Win* win = menus.Win<Menus::Win>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(lifeBar, nullptr);
    ASSERT_NE(win, nullptr);
    EXPECT_NE(menus.Game<Menus::Game>(), nullptr);
    EXPECT_NE(menus.Lose<Menus::Lose>(), nullptr);
    EXPECT_NE(menus.TapToStart<Menus::TapToStart>(), nullptr);
    EXPECT_NE(menus.Tuto<Menus::Tuto>(), nullptr);
    EXPECT_EQ(menus.Win<Menus::Lose>(), nullptr) << "a slot answers only its own type";
    // Background, game, life bar, lose, tap to start, tuto and win; the star and the trail are
    // parts of menus and are not counted.
    EXPECT_EQ(manager->Menus().size(), 7u);

    // Written values and the defaults of the rest.
    EXPECT_TRUE(background->autoSplashScreen);
    EXPECT_FLOAT_EQ(background->maxDelta, 0.1f);
    // The scene's "#FF0000" has no alpha digits and loads as fully opaque.
    EXPECT_EQ(background->backgroundColorSplashScreen, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(background->backgroundColorDefault, engine::Color::white());
    // The written curve ends at 0.5, so this value shows that the scene's keys are in use.
    EXPECT_FLOAT_EQ(background->fadeInCurve.Evaluate(1.0f), 0.5f);
    // These three curves are not in the scene, so their defaults answer. Sampling at 0.25 tells a
    // falling line (0.75) from a rising one (0.25); at the midpoint both would give 0.5.
    EXPECT_FLOAT_EQ(background->fadeOutCurve.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(background->scaleInCurve.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(background->scaleOutCurve.Evaluate(0.25f), 0.25f);
    EXPECT_NE(background->iconRectTransform.Get(), nullptr);
    // The two-number array [0.2, 0.9] fills min and max in that order.
    EXPECT_FLOAT_EQ(lifeBar->lifeBarRange.min, 0.2f);
    EXPECT_FLOAT_EQ(lifeBar->lifeBarRange.max, 0.9f);
    EXPECT_FLOAT_EQ(lifeBar->moveSmoothTime, 0.25f);
    EXPECT_FLOAT_EQ(lifeBar->lifeBarSmoothDuration, 0.25f);
    EXPECT_FLOAT_EQ(win->unlockAtB, 0.6f);
    EXPECT_FLOAT_EQ(win->barSmoothTime, 0.25f);
    ASSERT_NE(win->starA.Get(), nullptr);
    // The scene wires only `starA`; a reference that is not written stays empty and is no load
    // problem.
    EXPECT_EQ(win->starB.Get(), nullptr);
    EXPECT_EQ(background->State(), States::Hidden);

    // The `true` includes inactive objects. The trail sits under the hidden tutorial menu and
    // would not be found without it.
    Menus::LineTrail* trail = engine::FindObjectOfType<Menus::LineTrail>(true);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->maxPosition, 12);
}

// The tutorial's trail sleeps in its hidden menu until the first level's tutorial: its buffers are
// made by the scene load, not in the frame the tutorial shows.
TEST(GameMenusContentTest, TheLoadSizesTheSleepingTutorialTrailsBuffers) {
    engine::Simulation simulation;
    const std::vector<std::string> problems =
        engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Ui"), kScene, "Ui.scene.json");
    ASSERT_TRUE(problems.empty()) << problems.front();
    Menus::LineTrail* trail = engine::FindObjectOfType<Menus::LineTrail>(true);
    ASSERT_NE(trail, nullptr);
    ASSERT_FALSE(trail->sceneObject().activeInHierarchy()) << "the tutorial menu starts hidden";
    // This list already holds `maxPosition` entries, 12 in the scene. The two point lists below
    // need only the room, so that adding up to 12 points later does not allocate.
    EXPECT_EQ(trail->trailPositions.size(), 12u);
    EXPECT_GE(trail->linePositions.capacity(), 12u);
    ASSERT_NE(trail->line.Get(), nullptr);
    // The line component keeps its own list of points, apart from the trail's, so its room is
    // checked separately.
    EXPECT_GE(trail->line.Get()->points.capacity(), 12u);
}

TEST(GameMenusContentTest, TheMenuTypesRegisterWithoutFaults) {
    // The list covers the whole registry, so faults of other types are let through. The search
    // also matches names such as "TarvoTools::Menus::Body", which contain the same text.
    for (const std::string& problem : engine::TypeRegistry::Problems())
        EXPECT_EQ(problem.find("Menus::"), std::string::npos) << problem;
    // A list without faults does not show that a type is there at all, so each one is also looked
    // up by name.
    for (const char* type : {"Menus::Background", "Menus::Game", "Menus::LifeBar", "Menus::Lose", "Menus::TapToStart",
                             "Menus::Tuto", "Menus::Win", "Menus::Star", "Menus::LineTrail"})
        EXPECT_NE(engine::TypeRegistry::Find(type), nullptr) << type;
}

}  // namespace
}  // namespace MenusTests
