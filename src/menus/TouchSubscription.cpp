/*
 * Ties one handler to the chosen touch event through a token, whose presence marks the
 * subscription as live.
 */
#include "menus/TouchSubscription.h"

#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace Menus {

using TarvoTools::TouchInput::TouchInputHandler;

void TouchSubscription::Subscribe(Handler handler) {
    if (token_) return;
    token_ = (TouchInputHandler::TOUCH_MANAGER().*event_).Add(std::move(handler));
}

void TouchSubscription::Unsubscribe() {
    if (!token_) return;
    (TouchInputHandler::TOUCH_MANAGER().*event_).Remove(*token_);
    // Emptying the token lets a later Subscribe add a handler again.
    token_.reset();
}

}  // namespace Menus
