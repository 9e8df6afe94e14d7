/*
 * Keeps the token of one touch handler, whose presence marks the subscription as active.
 */
#include "menus/TouchDownSubscription.h"

#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace Menus {

using TarvoTools::TouchInput::FingerTouch;
using TarvoTools::TouchInput::TouchInputHandler;

void TouchDownSubscription::Subscribe(std::function<void()> onTouchDown) {
    // A second call drops its new callback; to replace the handler, unsubscribe first.
    if (token_) return;
    token_ = TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Add(
        [onTouchDown = std::move(onTouchDown)](const FingerTouch&) { onTouchDown(); });
}

void TouchDownSubscription::Unsubscribe() {
    if (!token_) return;
    TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Remove(*token_);
    token_.reset();
}

}  // namespace Menus
