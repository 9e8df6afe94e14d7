#pragma once
#include <functional>
#include <optional>

#include "tarvo-tools/touch-input/TouchManager.h"

namespace Menus {

/// One subscription to an event of the touch manager (`OnTouchDown`, `OnTouchHeld` …), held by a
/// menu while it listens to the finger. Subscribing twice keeps the first subscription; unsubscribing
/// when not subscribed does nothing, so hooks raised again by the menu base never leave a stray
/// handler behind.
class TouchSubscription {
public:
    using Handler = std::function<void(const TarvoTools::TouchInput::FingerTouch&)>;
    /// The touch manager's event listened to.
    using Event = TarvoTools::TouchInput::TouchMoveAction TarvoTools::TouchInput::TouchManager::*;

    explicit TouchSubscription(Event event) : event_(event) {}
    TouchSubscription(const TouchSubscription&) = delete;
    TouchSubscription& operator=(const TouchSubscription&) = delete;
    ~TouchSubscription() { Unsubscribe(); }

    void Subscribe(Handler handler);
    void Unsubscribe();
    bool IsSubscribed() const { return token_.has_value(); }

private:
    Event event_;
    std::optional<TarvoTools::TouchInput::TouchMoveAction::Token> token_;
};

}  // namespace Menus
