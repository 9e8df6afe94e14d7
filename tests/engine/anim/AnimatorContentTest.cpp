/*
 * Takes an animator controller from JSON text through content loading, validation and play in a
 * scene. The tests write asset files under the content root, then load them by path without the
 * extension, validate the root, or load a scene whose Animator names the asset. Fields left out of
 * the JSON are checked to come back with their defaults, and the last test drives the loaded
 * machine with Frame.
 */
#include "../content/ContentTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/Resources.h"

namespace engine::contenttest {
namespace {

using AnimatorContent = ContentTest;

/// A controller as designers write it: defaults left out wherever they fit.
constexpr const char* kWalker = R"({"type": "engine::AnimatorController",
    "parameters": [{"name": "Speed", "type": "Float"}, {"name": "CycleOffset", "type": "Float"},
                   {"name": "Wave", "type": "Trigger"}, {"name": "Lives", "type": "Int", "defaultInt": 3}],
    "states": [{"name": "Idle", "length": 1},
               {"name": "Walk", "length": 0.5, "speedParameter": "Speed", "cycleOffsetParameter": "CycleOffset"},
               {"name": "Wave", "length": 1, "loop": false}],
    "transitions": [
        {"from": "Idle", "to": "Walk", "duration": 0.25,
         "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
        {"from": "AnyState", "to": "Wave", "conditions": [{"parameter": "Wave"}]},
        {"from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";

// One engine frame of 1/8 s. Time advances first so that starts and updates see the new delta, and
// objects queued for destruction go last, after the updates that may have queued them.
void Frame() {
    Time::BeginFrame(0.125f);
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    Lifecycle::RunPendingDestroys();
}

TEST_F(AnimatorContent, ControllerAssetLoadsEveryPart) {
    Write("resources/anim/Walker.asset.json", kWalker);
    const AnimatorController* controller = Resources::Load<AnimatorController>("anim/Walker");
    ASSERT_NE(controller, nullptr);
    // The controller checks its own references, so an empty list means the names used by its
    // transitions and parameters all resolve.
    EXPECT_TRUE(controller->Problems().empty()) << ::testing::PrintToString(controller->Problems());
    ASSERT_EQ(controller->parameters.size(), 4u);
    EXPECT_EQ(controller->parameters[2].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(controller->parameters[3].defaultInt, 3);
    ASSERT_EQ(controller->states.size(), 3u);
    EXPECT_EQ(controller->states[1].cycleOffsetParameter, "CycleOffset");
    // The JSON gives no loop value for Idle, so this reads the default, while Wave turns looping
    // off explicitly.
    EXPECT_TRUE(controller->states[0].loop);
    EXPECT_FALSE(controller->states[2].loop);
    ASSERT_EQ(controller->transitions.size(), 3u);
    ASSERT_EQ(controller->transitions[0].conditions.size(), 1u);
    EXPECT_EQ(controller->transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(controller->transitions[0].conditions[0].threshold, 0.1f);
    EXPECT_FLOAT_EQ(controller->transitions[0].duration, 0.25f);
    // The condition on Wave names only its parameter. IsTrue is the mode used when none is
    // written, which suits triggers.
    EXPECT_EQ(controller->transitions[1].conditions[0].mode, AnimatorConditionMode::IsTrue);
    EXPECT_TRUE(controller->transitions[2].hasExitTime);
}

TEST_F(AnimatorContent, ValidatorListsTheFaultsOfAController) {
    Write("resources/anim/Broken.asset.json", R"({"type": "engine::AnimatorController",
        "states": [{"name": "Idle", "length": 1}],
        "transitions": [{"from": "Idle", "to": "Nowhere"}]})");
    // Exactly one problem is expected: the target "Nowhere" is not among the states. The message
    // must name both the file and the missing state, so that it can be traced back to the asset.
    const ContentValidation result = ValidateContent(root());
    ASSERT_EQ(result.problems.size(), 1u) << ::testing::PrintToString(result.problems);
    EXPECT_NE(result.problems[0].find("Broken.asset.json: "), std::string::npos) << result.problems[0];
    EXPECT_NE(result.problems[0].find("Nowhere"), std::string::npos) << result.problems[0];
}

TEST_F(AnimatorContent, SceneAnimatorPlaysTheControllerItNames) {
    Write("resources/anim/Walker.asset.json", kWalker);
    LoadClean(R"([{"id": "z", "name": "Zombie", "components": [
        {"type": "engine::Animator", "speed": 2, "controller": {"asset": "anim/Walker"}}]}])");
    Animator* animator = Find<Animator>("Zombie");
    ASSERT_NE(animator, nullptr);
    // Compares addresses: the reference in the scene and a load by path must give the same
    // controller object, not two copies.
    EXPECT_EQ(animator->controller.Get(), Resources::Load<AnimatorController>("anim/Walker"));
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    // The transition from AnyState takes the animator to Wave in the next frame. Each later frame
    // advances 0.125 s * 2 = 0.25 of the one-second state, so four of them reach its exit time of
    // 1.
    animator->SetTrigger("Wave");
    Frame();
    EXPECT_EQ(animator->currentStateName(), "Wave");
    for (int i = 0; i < 4; ++i) Frame();  // 1 s of the wave at speed 2
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
}  // namespace engine::contenttest
