/*
 * Loads one scene text that holds the menu widgets and checks that their fields arrive as written,
 * that references resolve to the right component, and that fields left out keep their defaults.
 * The skin asset is written first, then the scene is loaded, and only a load without problems lets
 * the test go on to look up objects by path. Most checks read a field back, but the label's colour
 * and the slot machine's new item show that the loaded wiring also works.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../core/patterns/TempContent.h"
#include "MenuUiFixture.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "tarvo-tools/menus/skins/SkinnableColorToTextColor.h"
#include "tarvo-tools/menus/utils/Collect.h"
#include "tarvo-tools/menus/utils/CollectableSimple.h"
#include "tarvo-tools/menus/utils/FitInParent.h"
#include "tarvo-tools/menus/utils/PopText.h"
#include "tarvo-tools/menus/utils/SafeArea.h"
#include "tarvo-tools/menus/utils/SlotMachine.h"
#include "tarvo-tools/menus/utils/UiPopable.h"
#include "tarvo-tools/menus/utils/UiTrail.h"

namespace MenuUtilsTesting {
namespace {

using namespace TarvoTools::Menus::Utils;
using TarvoTools::Menus::Skins::SkinnableColorToTextColor;

// A "ref" gives an object's id, and the type of the field decides what is taken from that object:
// "coin" serves as a RectTransform, a CanvasGroup, a Collectable and a Transform. Some fields are
// left out and their defaults are checked below, such as fitInWidth on the badge, everything on
// plainBadge and the star's scaleAnimationCurve; writing them here would empty those checks.
// Renaming an id also breaks the paths passed to Find.
constexpr const char* RewardScene = R"([
 {"id": "canvas", "rectTransform": {}, "components": [{"type": "engine::Canvas"}], "children": [
  {"id": "coin", "rectTransform": {"sizeDelta": [20, 20]}, "components": [
    {"type": "engine::CanvasGroup"},
    {"type": "TarvoTools::Menus::Utils::Collectable", "rectTransform": {"ref": "coin"}, "canvasGroup": {"ref": "coin"}}]},
  {"id": "wallet", "rectTransform": {}, "components": [
    {"type": "TarvoTools::Menus::Utils::Collect", "collectable": {"ref": "coin"}}]},
  {"id": "window", "rectTransform": {"sizeDelta": [200, 100]}, "components": [
    {"type": "TarvoTools::Menus::Utils::SlotMachine", "rectTransform": {"ref": "window"},
     "movingRectTransform": {"ref": "strip"}, "item": {"ref": "slot"}}],
   "children": [{"id": "strip", "rectTransform": {"sizeDelta": [200, 100]}, "children": [
     {"id": "slot", "rectTransform": {}, "components": [
       {"type": "TarvoTools::Menus::Utils::SlotMachineItem", "rectTransform": {"ref": "slot"}}]}]}]},
  {"id": "panel", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "components": [
    {"type": "TarvoTools::Menus::Utils::SafeArea", "usingAdsHeight": false}]},
  {"id": "badge", "rectTransform": {"sizeDelta": [400, 400]}, "components": [
    {"type": "TarvoTools::Menus::Utils::FitInParent", "fitInHeight": false, "scaleRange": [0.5, 2]}]},
  {"id": "plainBadge", "rectTransform": {}, "components": [{"type": "TarvoTools::Menus::Utils::FitInParent"}]},
  {"id": "star", "rectTransform": {}, "components": [
    {"type": "engine::CanvasGroup"},
    {"type": "TarvoTools::Menus::Utils::UiPopable", "canvasGroup": {"ref": "star"}, "durationRange": [2, 3],
     "scaleRange": [1, 1], "rotationRange": [0, 5], "alphaAnimationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]},
  {"id": "bill", "rectTransform": {}, "components": [
    {"type": "engine::CanvasGroup"},
    {"type": "TarvoTools::Menus::Utils::CollectableSimple", "canvasGroup": {"ref": "bill"},
     "rectTransform": {"ref": "bill"}, "scaleAnimationCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}]},
  {"id": "score", "rectTransform": {}, "components": [
    {"type": "engine::CanvasGroup"}, {"type": "engine::Text"},
    {"type": "TarvoTools::Menus::Utils::PopText", "canvasGroup": {"ref": "score"}, "text": {"ref": "score"},
     "particleSystemSizeFactor": 0.5}]},
  {"id": "label", "rectTransform": {}, "components": [
    {"type": "engine::Text"},
    {"type": "TarvoTools::Menus::Skins::SkinnableColorToTextColor", "skinnableObject": {"asset": "AccentSkin"},
     "toObject": {"ref": "label"}}]}]},
 {"id": "follower", "components": [
   {"type": "engine::TrailRenderer", "time": 3},
   {"type": "TarvoTools::Menus::Utils::UiTrail", "trailRenderer": {"ref": "follower"},
    "targetTransform": {"ref": "coin"}, "trailCameraDistance": 8}]}
])";

class MenuUtilsContentTest : public MenuUiFixture {
protected:
    TarvoTests::TempContent content;
};

TEST_F(MenuUtilsContentTest, ARewardSceneWiresEveryWidgetFromItsFields) {
    // Looks at type registration before any loading, so a badly registered widget is reported by
    // name. Problems of types outside TarvoTools::Menus don't fail this test.
    for (const std::string& problem : engine::TypeRegistry::Problems())
        EXPECT_EQ(problem.find("TarvoTools::Menus"), std::string::npos) << problem;
    // Has to come before the load, because the label refers to AccentSkin by asset name and its
    // colour is checked without running a frame.
    content.WriteAsset("AccentSkin", R"({"type": "TarvoTools::Menus::Skins::SkinnableColor", "value": "#FF8000"})");
    engine::Scene* scene = engine::SceneManager::CreateScene("Reward");
    const std::vector<std::string> problems = engine::LoadSceneFromText(*scene, RewardScene, "reward.scene.json");
    // Stops the test here, since most lookups below use the result of Find without a null check.
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    auto* label = engine::SceneObject::Find("canvas/label");
    ASSERT_NE(label, nullptr);
    // The hex value FF8000 has a green byte of 0x80, which is 128 of 255.
    EXPECT_EQ(label->GetComponent<engine::Text>()->color, engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f))
        << "the skin colour is applied as the target is enabled";

    auto* collect = engine::SceneObject::Find("canvas/wallet")->GetComponent<Collect>();
    ASSERT_NE(collect->collectable.Get(), nullptr);
    // Follows two references in a row: wallet to coin, then coin to its own CanvasGroup.
    EXPECT_NE(collect->collectable->CanvasGroup(), nullptr);

    auto* machine = engine::SceneObject::Find("canvas/window")->GetComponent<SlotMachine>();
    SlotMachineItem* added = machine->AddItem();
    ASSERT_NE(added, nullptr);
    // The slot has no size of its own in the scene, so 200 x 100 must come from the machine, whose
    // window and strip both have that size.
    EXPECT_EQ(added->RectTransform()->rect().size(), engine::Vector2(200, 100));

    // The scene writes false here because SafeArea's default is true, so a field that was skipped
    // on loading would show.
    EXPECT_FALSE(engine::SceneObject::Find("canvas/panel")->GetComponent<SafeArea>()->usingAdsHeight);

    auto* fit = engine::SceneObject::Find("canvas/badge")->GetComponent<FitInParent>();
    // Only fitInHeight is written for the badge, so this true is the default, next to a written
    // false.
    EXPECT_TRUE(fit->FitInWidth());
    EXPECT_FALSE(fit->FitInHeight());
    EXPECT_EQ(fit->scaleRange.ToVector2(), engine::Vector2(0.5f, 2.0f));

    auto* plain = engine::SceneObject::Find("canvas/plainBadge")->GetComponent<FitInParent>();
    EXPECT_TRUE(plain->FitInWidth() && plain->FitInHeight());
    // The defaults are a floor of a quarter and no upper bound, the same limits that the
    // FitInParent tests rely on.
    EXPECT_EQ(plain->scaleRange.ToVector2(), engine::Vector2(0.25f, engine::Mathf::Infinity));

    auto* star = engine::SceneObject::Find("canvas/star")->GetComponent<UiPopable>();
    EXPECT_EQ(star->durationRange.ToVector2(), engine::Vector2(2, 3));
    EXPECT_EQ(star->rotationRange.ToVector2(), engine::Vector2(0, 5));
    // The alpha curve is written with only times and values for its two keys, so the tangents are
    // left to the loader.
    EXPECT_FLOAT_EQ(star->alphaAnimationCurve.Evaluate(0.5f), 0.5f);
    // Read at a quarter because a symmetric ease curve would also give 0.5 at the middle; a
    // smoothstep, for example, gives about 0.16 here, so 0.25 tells a straight line apart.
    EXPECT_FLOAT_EQ(star->scaleAnimationCurve.Evaluate(0.25f), 0.25f) << "an unwritten curve keeps its default";

    auto* bill = engine::SceneObject::Find("canvas/bill")->GetComponent<CollectableSimple>();
    // Both written keys have the value 1, so the curve is flat and gives full size half way too.
    EXPECT_FLOAT_EQ(bill->scaleAnimationCurve.Evaluate(0.5f), 1.0f);

    auto* score = engine::SceneObject::Find("canvas/score")->GetComponent<PopText>();
    EXPECT_FLOAT_EQ(score->particleSystemSizeFactor, 0.5f);
    // The reference names the object that PopText itself sits on, and must yield the Text
    // component there.
    EXPECT_EQ(score->text.Get(), score->sceneObject().GetComponent<engine::Text>());

    auto* trail = engine::SceneObject::Find("follower")->GetComponent<UiTrail>();
    EXPECT_FLOAT_EQ(trail->trailCameraDistance, 8.0f);
    ASSERT_NE(trail->trailRenderer.Get(), nullptr);
    // Crosses from one root object to another: the follower lies outside the canvas and its target
    // inside it.
    EXPECT_EQ(trail->targetTransform.Get(), &engine::SceneObject::Find("canvas/coin")->transform());
}

}  // namespace
}  // namespace MenuUtilsTesting
