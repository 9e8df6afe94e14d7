/*
 * Switches touch input on and off and, while it is on, runs one step of the shared touch manager
 * per frame. `Awake` makes the newest handler the live one; the manager is built on first use and
 * then kept when handlers change. An immediate or delayed switch first cancels a pending delayed
 * one, so the latest request wins.
 */
#include "tarvo-tools/touch-input/TouchInputHandler.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Routines.h"
#include "engine/routines/Waits.h"

namespace TarvoTools::TouchInput {

namespace {

engine::Routine SetActiveAfter(engine::Ref<TouchInputHandler> handler, bool value, float delay) {
    co_await engine::WaitSeconds{delay};
    // The handler can be destroyed during the wait, so it is looked up again through the reference
    // before use.
    if (TouchInputHandler* live = handler.Get()) live->SetActive(value);
}

}  // namespace

TouchManager& TouchInputHandler::TOUCH_MANAGER() {
    if (!touchManager) {
        if (TouchInputHandler* handler = INSTANCE()) {
            // The manager copies the settings here; later edits to the handler's `Settings` reach
            // it only after `ReleaseTouchManager` and a new access.
            touchManager = std::make_unique<TouchManager>(handler->Settings);
        } else {
            engine::Log::Warning("TouchManager created with default settings: no TouchInputHandler exists yet");
            touchManager = std::make_unique<TouchManager>(TouchManagerSettings{});
        }
    }
    return *touchManager;
}

void TouchInputHandler::ReleaseTouchManager() { touchManager.reset(); }

void TouchInputHandler::SetCursorMode(CursorMode mode) {
    // With the option off the lock state stays as it was, even if it was locked earlier.
    if (USE_CURSOR_MODE) cursorLocked_ = mode == CursorMode::NAV3D;
}

void TouchInputHandler::SetActive(bool value) {
    CancelDelayedActivation();
    isInputActive_ = value;
}

void TouchInputHandler::SetActiveWithDelay(bool value, float delay) {
    CancelDelayedActivation();
    delayedActivation_ = engine::Routines::Start(SetActiveAfter(this, value, delay), this);
}

void TouchInputHandler::Initialise() { SetActive(true); }

void TouchInputHandler::Awake() {
    TouchInputHandler* earlier = INSTANCE();
    if (earlier && earlier != this) engine::Object::Destroy(&earlier->sceneObject());
    instance_ = this;
    if (autoEnabledOnStart) SetActive(true);
}

void TouchInputHandler::Update() {
    if (isInputActive_) TOUCH_MANAGER().UpdateTouch();
}

void TouchInputHandler::OnDestroy() {
    CancelDelayedActivation();
    // A replaced handler may be destroyed after its successor registered, and must not clear the
    // successor's entry.
    if (instance_.Get() == this) instance_ = nullptr;
}

void TouchInputHandler::CancelDelayedActivation() {
    engine::Routines::Kill(delayedActivation_);
    delayedActivation_ = {};
}

namespace {

const engine::Resets::Registrar reset{"tarvo.touch-input",
                                      [cursorMode = TouchInputHandler::USE_CURSOR_MODE] {
                                          TouchInputHandler::ReleaseTouchManager();
                                          TouchInputHandler::USE_CURSOR_MODE = cursorMode;
                                      },
                                      {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace TarvoTools::TouchInput

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::TouchInputHandler) {
    using Handler = TarvoTools::TouchInput::TouchInputHandler;
    type.Base<engine::Behaviour>();
    type.Field("Settings", &Handler::Settings);
    type.Field("autoEnabledOnStart", &Handler::autoEnabledOnStart);
}
