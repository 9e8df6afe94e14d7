#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"
#include "tarvo-tools/touch-input/joystick/VirtualJoystick.h"
#include "tarvo-tools/touch-input/joystick/skins/StickSkin.h"

namespace JoystickTests {

using namespace TarvoTools::TouchInput;
using namespace TarvoTools::TouchInput::Joystick;

/// The default movement circle's radius in pixels on the fixture's 320 dpi screen.
inline constexpr float kRadius320 = 320.0f / 2.54f;

/// A 1080 × 1920 screen at 320 dpi (so the default circle is 125.98 px), touch input switched on,
/// and helpers that build a joystick resting at `rest`, optionally with a skin (root, ring, knob
/// and opacity group), and journal what it reports.
class JoystickTest : public ::testing::Test {
protected:
    const engine::Vector2 rest{540.0f, 500.0f};

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920, 320.0f);
        handler = engine::SceneObject::Create("TouchInput")->AddComponent<TouchInputHandler>();
        handler->Settings.MaxSimultaneousTouch = 2;
        handler->SetActive(true);
    }
    // The manager is released at the next SetUp, after the simulation destroyed every subscriber.

    /// A joystick of `type` resting at `rest`; `configure` sets its designer fields before it wakes.
    template <class Configure>
    VirtualJoystick* MakeJoystick(JoystickTypes type, Configure configure) {
        engine::SceneObject* object = engine::SceneObject::CreateUI("Joystick");
        object->SetActive(false);
        object->transform().SetPosition({rest.x, rest.y, 0.0f});
        joystick = object->AddComponent<VirtualJoystick>();
        joystick->joystickType = type;
        configure(*joystick);
        object->SetActive(true);
        joystick->OnInput.Add([this](const JoystickInput& i) { inputs.push_back(i); });
        joystick->OnTap.Add([this](const JoystickTap& t) { taps.push_back(t.Position); });
        sim.RunFrames(1);  // Start activates it
        return joystick;
    }
    VirtualJoystick* MakeJoystick(JoystickTypes type = JoystickTypes::Default) {
        return MakeJoystick(type, [](VirtualJoystick&) {});
    }

    /// A skin of type `S` under a new joystick: its own object is the root, with a ring and a knob.
    template <class S, class Configure>
    S* MakeSkinnedJoystick(JoystickTypes type, Configure configure) {
        S* made = nullptr;
        MakeJoystick(type, [&](VirtualJoystick& j) {
            engine::SceneObject* skinObject = engine::SceneObject::CreateUI("Skin");
            skinObject->transform().SetParent(&j.transform(), false);
            engine::SceneObject* ring = engine::SceneObject::CreateUI("Ring");
            ring->transform().SetParent(&skinObject->transform(), false);
            engine::SceneObject* knob = engine::SceneObject::CreateUI("Knob");
            knob->transform().SetParent(&skinObject->transform(), false);
            group = skinObject->AddComponent<engine::CanvasGroup>();
            made = skinObject->AddComponent<S>();
            made->mainCanvasGroup = group;
            made->rootRectTransfrom = static_cast<engine::RectTransform*>(&skinObject->transform());
            ringRect = static_cast<engine::RectTransform*>(&ring->transform());
            knobRect = static_cast<engine::RectTransform*>(&knob->transform());
            made->centerRectTransfrom = ringRect;
            made->stickRectTransfrom = knobRect;
            configure(*made);
        });
        return made;
    }
    template <class S>
    S* MakeSkinnedJoystick(JoystickTypes type = JoystickTypes::Default) {
        return MakeSkinnedJoystick<S>(type, [](S&) {});
    }

    /// Finger down at `at`, one frame.
    void Press(engine::Vector2 at) {
        sim.TouchDown(at);
        sim.RunFrames(1);
    }
    /// Finger moved to `to`, one frame.
    void MoveTo(engine::Vector2 to) {
        sim.TouchMove(to);
        sim.RunFrames(1);
    }
    void Release(engine::Vector2 at) {
        sim.TouchUp(at);
        sim.RunFrames(1);
    }

    static engine::Vector2 Planar(const engine::Transform* t) { return {t->position().x, t->position().y}; }

    engine::Simulation sim;
    TouchInputHandler* handler = nullptr;
    VirtualJoystick* joystick = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* ringRect = nullptr;
    engine::RectTransform* knobRect = nullptr;
    std::vector<JoystickInput> inputs;
    std::vector<engine::Vector2> taps;
};

}  // namespace JoystickTests
