/*
 * Turns the touch manager's callbacks into plain text entries that a test can compare in order.
 * Start creates the handler, hands it its settings, switches input on and then subscribes one
 * listener per event. Touch events also keep a copy of the finger, and pinch and turn events keep
 * their amounts, in lists of their own.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace TouchInputTests {

using namespace TarvoTools::TouchInput;

/// A 1080 × 1920 screen, one live handler with input on, and a journal of every touch event the
/// shared manager raises ("down 0", "held 0", "upNoDrag 0", "tap 0", "up 0", "move Left", "pinch", "turn").
class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920, 420.0f);
    }

    /// Creates the handler with `settings`, switches input on and subscribes the journal.
    TouchManager& Start(const TouchManagerSettings& settings = {}) {
        handler = engine::SceneObject::Create("TouchInput")->AddComponent<TouchInputHandler>();
        // Set before input is switched on, so the handler is activated with the test's settings
        // already in place.
        handler->Settings = settings;
        handler->SetActive(true);
        TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
        Journal(manager.OnTouchDown, "down");
        Journal(manager.OnTouchHeld, "held");
        Journal(manager.OnTouchUpNoDrag, "upNoDrag");
        Journal(manager.OnTouchUpAfterDrag, "upAfterDrag");
        Journal(manager.OnTap, "tap");
        Journal(manager.OnTouchUp, "up");
        manager.OnMove.Add([this](TouchMoveType type) { events.push_back("move " + Name(type)); });
        manager.OnPinchHeld.Add([this](float delta) { events.push_back("pinch"); pinches.push_back(delta); });
        manager.OnTurnHeld.Add([this](float delta) { events.push_back("turn"); turns.push_back(delta); });
        return manager;
    }

    static std::string Name(TouchMoveType type) {
        switch (type) {
        case TouchMoveType::Up: return "Up";
        case TouchMoveType::Down: return "Down";
        case TouchMoveType::Right: return "Right";
        case TouchMoveType::Left: return "Left";
        // None leaves the switch and shares the return below, which also covers a value outside
        // the enumeration.
        case TouchMoveType::None: break;
        }
        return "None";
    }

    engine::Simulation sim;
    TouchInputHandler* handler = nullptr;
    std::vector<std::string> events;
    std::vector<FingerTouch> fingers;
    std::vector<float> pinches;
    std::vector<float> turns;

private:
    // The name is captured by value because the listener outlives this call. Moves, pinches and
    // turns add no finger, so an index into events need not match the same index in fingers: after
    // "down 0", "move Left", "up 0" the last finger is at 1, its entry at 2.
    void Journal(TouchMoveAction& event, std::string name) {
        event.Add([this, name](const FingerTouch& finger) {
            events.push_back(name + " " + std::to_string(finger.id));
            fingers.push_back(finger);
        });
    }
};

}  // namespace TouchInputTests
