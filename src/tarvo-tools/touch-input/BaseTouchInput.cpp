/*
 * Connects a component to the shared touch manager while it is enabled. Enabling stores one token
 * per event and disabling hands them back, which matters because the callbacks capture this.
 */
#include "tarvo-tools/touch-input/BaseTouchInput.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace TarvoTools::TouchInput {

void BaseTouchInput::OnEnable() {
    // A second subscription would overwrite the tokens, and the first callbacks could no longer be
    // removed.
    if (subscribed_) return;
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    subscriptions_.down = manager.OnTouchDown.Add([this](const FingerTouch& f) { OnDown(f); });
    subscriptions_.up = manager.OnTouchUp.Add([this](const FingerTouch& f) { OnUp(f); });
    subscriptions_.tap = manager.OnTap.Add([this](const FingerTouch& f) { OnTap(f); });
    subscriptions_.held = manager.OnTouchHeld.Add([this](const FingerTouch& f) { OnHeld(f); });
    subscribed_ = true;
}

void BaseTouchInput::OnDisable() {
    if (!subscribed_) return;
    // If the manager was recreated in between, it ignores the old tokens.
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    manager.OnTouchDown.Remove(subscriptions_.down);
    manager.OnTouchUp.Remove(subscriptions_.up);
    manager.OnTap.Remove(subscriptions_.tap);
    manager.OnTouchHeld.Remove(subscriptions_.held);
    subscribed_ = false;
}

}  // namespace TarvoTools::TouchInput

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::BaseTouchInput) { type.Base<engine::Behaviour>(); }
