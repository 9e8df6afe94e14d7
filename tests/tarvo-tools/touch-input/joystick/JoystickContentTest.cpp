/*
 * Loads a joystick with its skin from scene text and checks that it plays like one built in code.
 * The text passes through the type registry and the scene loader into a new scene; the test then
 * compares the loaded fields, runs a frame so that the joystick activates and the skin sizes
 * itself, and finally drives a finger to see the loaded settings at work.
 */
#include <gtest/gtest.h>

#include <string>

#include "JoystickFixture.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneManager.h"
#include "tarvo-tools/touch-input/joystick/skins/Default.h"

namespace JoystickTests {

using TarvoTools::TouchInput::Joystick::Skins::Default;
using TarvoTools::TouchInput::Joystick::Skins::LimitType;

TEST_F(JoystickTest, JoystickAndSkinLoadFromASceneAndPlay) {
    // The skin refers to "ring" and "knob" before the text defines them, so loading has to cope
    // with forward references. A reference names an object's id, while the field receives the
    // component or transform of its own type.
    const std::string scene = R"([{"id": "canvas", "rectTransform": {}, "components": [{"type": "engine::Canvas"}],
      "children": [{"id": "stick", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [540, 500]},
        "components": [{"type": "TarvoTools::TouchInput::Joystick::VirtualJoystick", "movementRadius": 1.5,
                        "joystickType": "Fixed", "followSmoothTime": 0.2, "fixedExtraRadius": 0.3,
                        "directionType": "Horizontal", "deadZoneType": "Every", "deadZoneRadius": 0.2}],
        "children": [{"id": "skin", "rectTransform": {},
          "components": [{"type": "engine::CanvasGroup"},
                         {"type": "TarvoTools::TouchInput::Joystick::Skins::Default", "stickFactorRadius": 0.4,
                          "limitType": "EdgeIn", "displayAnimationDuration": 0.25,
                          "mainCanvasGroup": {"ref": "skin"}, "rootRectTransfrom": {"ref": "skin"},
                          "centerRectTransfrom": {"ref": "ring"}, "stickRectTransfrom": {"ref": "knob"}}],
          "children": [{"id": "ring", "rectTransform": {}, "components": [{"type": "engine::Image"}]},
                       {"id": "knob", "rectTransform": {}, "components": [{"type": "engine::Image"}]}]}]}]}])";
    // Registration is checked first, so that a badly registered type is not mistaken for a loading
    // error. The message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(engine::TypeRegistry::Problems().empty()) << engine::TypeRegistry::Problems().front();
    const auto problems =
        engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Stick"), scene, "Stick.scene.json");
    ASSERT_TRUE(problems.empty()) << problems.front();

    auto* loaded = engine::SceneObject::Find("canvas/stick")->GetComponent<VirtualJoystick>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->activeAtStart) << "fields missing from the file keep their default";
    EXPECT_FLOAT_EQ(loaded->movementRadius, 1.5f);
    EXPECT_EQ(loaded->joystickType, JoystickTypes::Fixed);
    EXPECT_FLOAT_EQ(loaded->followSmoothTime, 0.2f);
    EXPECT_FLOAT_EQ(loaded->fixedExtraRadius, 0.3f);
    EXPECT_EQ(loaded->directionType, DirectionTypes::Horizontal);
    EXPECT_EQ(loaded->deadZoneType, DeadZoneTypes::Every);
    EXPECT_FLOAT_EQ(loaded->deadZoneRadius, 0.2f);
    auto* skin = dynamic_cast<Default*>(loaded->skin());
    ASSERT_NE(skin, nullptr) << "the skin under the joystick was found when it was created";
    EXPECT_EQ(skin->limitType, LimitType::EdgeIn);
    EXPECT_FLOAT_EQ(skin->stickFactorRadius, 0.4f);
    EXPECT_FLOAT_EQ(skin->displayAnimationDuration, 0.25f);

    sim.RunFrames(1);
    ASSERT_TRUE(loaded->IsActivated());
    // D = round(2 × 1.5 × 125.98) = 378, K = round(0.4 × 378) = 151, EdgeIn: 378 − 151.
    EXPECT_EQ(skin->centerRectTransfrom->sizeDelta(), (engine::Vector2{227.0f, 227.0f}));
    EXPECT_EQ(skin->stickRectTransfrom->sizeDelta(), (engine::Vector2{151.0f, 151.0f}));
    EXPECT_FLOAT_EQ(skin->mainCanvasGroup->alpha, 1.0f) << "a fixed joystick shows while active";
    // With both anchors at 0, 0 the anchored position 540, 500 is the fixture's rest point.
    EXPECT_EQ(loaded->ReferencePosition(), rest);

    Press(rest + engine::Vector2{30.0f, 0.0f});
    // The fixed base stays at rest, so input is measured from there and not from the press 30 px
    // beside it. The circle's radius is 1.5 × 125.98 = 188.98 px, so 94.49 px gives 0.5, which is
    // beyond the dead zone of 0.2.
    MoveTo(rest + engine::Vector2{0.5f * 1.5f * kRadius320, 90.0f});
    EXPECT_NEAR(loaded->Input().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(loaded->Input().y, 0.0f) << "horizontal only";
    EXPECT_TRUE(loaded->InputIsMinValid());
}

}  // namespace JoystickTests
