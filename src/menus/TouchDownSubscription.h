#pragma once
#include <functional>
#include <optional>

#include "tarvo-tools/touch-input/TouchManager.h"

namespace Menus {

/// One subscription to the touch manager's `OnTouchDown`, held by a menu while it listens for the
/// first touch. Subscribing twice keeps the first subscription; unsubscribing when not subscribed
/// does nothing, so hooks raised again by the menu base never leave a stray handler behind.
class TouchDownSubscription {
public:
    TouchDownSubscription() = default;
    TouchDownSubscription(const TouchDownSubscription&) = delete;
    TouchDownSubscription& operator=(const TouchDownSubscription&) = delete;
    ~TouchDownSubscription() { Unsubscribe(); }

    void Subscribe(std::function<void()> onTouchDown);
    void Unsubscribe();
    bool IsSubscribed() const { return token_.has_value(); }

private:
    std::optional<TarvoTools::TouchInput::TouchMoveAction::Token> token_;
};

}  // namespace Menus
