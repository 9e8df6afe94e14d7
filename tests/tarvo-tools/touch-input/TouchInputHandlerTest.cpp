/*
 * Exercises the switch-on, replacement and configuration rules of TouchInputHandler, and the event
 * subscriptions of BaseTouchInput, inside a simulated engine. The live handler and its touch
 * manager are reached through static accessors, so a test may ask for either without holding an
 * object. Tests that need a running handler call Start first, then advance frames or seconds
 * through sim, because delays, deferred destruction and touch events take effect only as simulated
 * time passes. Results are read back from the handler, the manager's settings or a journal of
 * event names.
 */
#include <gtest/gtest.h>

#include "TouchInputFixture.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tarvo-tools/touch-input/BaseTouchInput.h"

namespace TouchInputTests {

using Events = std::vector<std::string>;
const engine::Vector2 point{300.0f, 300.0f};

TEST_F(TouchInputTest, InputStaysOffUntilSwitchedOn) {
    handler = engine::SceneObject::Create("TouchInput")->AddComponent<TouchInputHandler>();
    EXPECT_FALSE(handler->IsInputActive());
    handler->Initialise();
    EXPECT_TRUE(handler->IsInputActive());
    EXPECT_TRUE(handler->PlayerControllerReady());
}

TEST_F(TouchInputTest, AutoEnabledHandlerSwitchesInputOnWhenCreated) {
    engine::SceneObject* object = engine::SceneObject::Create("TouchInput");
    // The object is inactive while the component is added, so autoEnabledOnStart is already set
    // when the handler wakes on reactivation.
    object->SetActive(false);
    handler = object->AddComponent<TouchInputHandler>();
    handler->autoEnabledOnStart = true;
    object->SetActive(true);
    EXPECT_TRUE(handler->IsInputActive());
}

TEST_F(TouchInputTest, DelayedActivationWaitsScaledTimeAndCanBeCancelled) {
    Start();
    handler->SetActive(false);
    handler->SetActiveWithDelay(true, 0.5f);
    // The two runs straddle the 0.5 s delay: still off at about 0.4 s, on by about 0.6 s.
    sim.RunSeconds(0.4);
    EXPECT_FALSE(handler->IsInputActive());
    sim.RunSeconds(0.2);
    EXPECT_TRUE(handler->IsInputActive());

    handler->SetActiveWithDelay(false, 0.5f);
    handler->SetActive(true);
    // Runs well past the 0.5 s at which the pending switch-off would have fired, so a surviving
    // timer would show up as inactive input.
    sim.RunSeconds(1.0);
    EXPECT_TRUE(handler->IsInputActive()) << "SetActive cancels the pending activation";

    handler->SetActiveWithDelay(false, 0.5f);
    handler->Initialise();
    sim.RunSeconds(1.0);
    EXPECT_TRUE(handler->IsInputActive()) << "Initialise cancels the pending activation";
}

TEST_F(TouchInputTest, NewHandlerReplacesTheLiveOneAndKeepsTheManager) {
    TouchManager& manager = Start();
    engine::SceneObject* firstObject = &handler->sceneObject();
    // The Ref tests false once its object is destroyed, which lets the check below avoid touching
    // the raw pointer.
    engine::Ref<engine::SceneObject> first(firstObject);
    TouchInputHandler* second = engine::SceneObject::Create("Second")->AddComponent<TouchInputHandler>();
    EXPECT_EQ(TouchInputHandler::INSTANCE(), second);
    // Destruction of the replaced object is checked after a frame, whereas INSTANCE already points
    // to the second handler as soon as it is added.
    sim.RunFrames(1);
    EXPECT_FALSE(first) << "the earlier handler's whole object is destroyed";
    EXPECT_EQ(&TouchInputHandler::TOUCH_MANAGER(), &manager);

    second->SetActive(true);
    sim.Tap(point);
    EXPECT_EQ(events, (Events{"down 0", "upNoDrag 0", "tap 0", "up 0"}));
}

TEST_F(TouchInputTest, ManagerTakesTheLiveHandlersSettings) {
    TouchManagerSettings settings;
    settings.MaxSimultaneousTouch = 3;
    settings.TapTreshold = 0.5f;
    TouchManager& manager = Start(settings);
    EXPECT_EQ(manager.settings.MaxSimultaneousTouch, 3);
    EXPECT_EQ(manager.settings.TapTreshold, 0.5f);
}

TEST_F(TouchInputTest, ManagerBeforeAnyHandlerUsesDefaultsWithWarning) {
    // Capturing starts before the first TOUCH_MANAGER call, since that call logs the warning.
    engine::LogCapture log;
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    EXPECT_EQ(manager.settings.MaxSimultaneousTouch, 1);
    EXPECT_EQ(manager.InputRect(), engine::Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no TouchInputHandler"), 1u);
}

TEST_F(TouchInputTest, CursorModeLocksOnlyWhenEnabled) {
    TouchInputHandler::SetCursorMode(CursorMode::NAV3D);
    EXPECT_FALSE(TouchInputHandler::CursorLocked());
    TouchInputHandler::USE_CURSOR_MODE = true;
    // Repeats the earlier call unchanged, so the flag alone accounts for the different result.
    TouchInputHandler::SetCursorMode(CursorMode::NAV3D);
    EXPECT_TRUE(TouchInputHandler::CursorLocked());
    TouchInputHandler::SetCursorMode(CursorMode::MENU);
    EXPECT_FALSE(TouchInputHandler::CursorLocked());
}

TEST_F(TouchInputTest, HandlerComesFromSceneContentWithItsSettings) {
    constexpr const char* scene = R"([{"id": "input", "name": "TouchInput", "components": [
        {"type": "TarvoTools::TouchInput::TouchInputHandler", "autoEnabledOnStart": true,
         "Settings": {"touchRectArea": [0, 0, 0.5, 1], "MaxSimultaneousTouch": 2, "TapTreshold": 0.3,
                      "useDragRestriction": true}}]}])";
    ASSERT_TRUE(engine::TypeRegistry::Problems().empty());
    const auto problems =
        engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Input"), scene, "Input.scene.json");
    // The message is evaluated only on failure, so front() is never called on an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    TouchInputHandler* loaded = TouchInputHandler::INSTANCE();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsInputActive()) << "switched on as it was created";
    const TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    // touchRectArea holds fractions of the screen: 0.5 of 1080 gives a width of 540, and 1 of 1920
    // gives the full height.
    EXPECT_EQ(manager.InputRect(), engine::Rect(0.0f, 0.0f, 540.0f, 1920.0f));
    EXPECT_EQ(manager.settings.MaxSimultaneousTouch, 2);
    EXPECT_FLOAT_EQ(manager.settings.TapTreshold, 0.3f);
    EXPECT_TRUE(manager.settings.useDragRestriction);
    EXPECT_TRUE(manager.settings.overrideDoubleTouchMode) << "fields missing from the file keep their default";
}

/// Journals the four basic events it receives.
struct TapCounter : BaseTouchInput {
    Events received;
    void OnDown(const FingerTouch&) override { received.push_back("down"); }
    void OnHeld(const FingerTouch&) override { received.push_back("held"); }
    void OnUp(const FingerTouch&) override { received.push_back("up"); }
    void OnTap(const FingerTouch&) override { received.push_back("tap"); }
};

TEST_F(TouchInputTest, BaseTouchInputListensOnlyWhileEnabled) {
    Start();
    TapCounter* counter = engine::SceneObject::Create("Counter")->AddComponent<TapCounter>();
    sim.TouchDown(point);
    // Two frames are needed, one to report the press and one to report the hold.
    sim.RunFrames(2);
    sim.TouchUp(point);
    sim.RunFrames(1);
    EXPECT_EQ(counter->received, (Events{"down", "held", "tap", "up"}));

    counter->SetEnabled(false);
    sim.Tap(point);
    EXPECT_EQ(counter->received.size(), 4u);
    counter->SetEnabled(true);
    sim.Tap(point);
    // A tap adds down, tap and up, so 4 + 3 = 7; a doubled subscription would give 10.
    EXPECT_EQ(counter->received.size(), 7u) << "subscribed once again, not twice";
}

}  // namespace TouchInputTests
