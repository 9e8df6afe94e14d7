#pragma once
#include "engine/core/Behaviour.h"
#include "tarvo-tools/touch-input/FingerTouch.h"
#include "tarvo-tools/touch-input/TouchManager.h"

namespace TarvoTools::TouchInput {

/// Base of components that react to the four basic touch events of the shared manager: they are
/// subscribed while the component is enabled and unsubscribed when it is disabled.
class BaseTouchInput : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnDown(const FingerTouch& finger) = 0;
    virtual void OnHeld(const FingerTouch& finger) = 0;
    virtual void OnUp(const FingerTouch& finger) = 0;
    virtual void OnTap(const FingerTouch& finger) = 0;

private:
    struct Subscriptions {
        TouchMoveAction::Token down = 0;
        TouchMoveAction::Token up = 0;
        TouchMoveAction::Token tap = 0;
        TouchMoveAction::Token held = 0;
    };
    Subscriptions subscriptions_;
    bool subscribed_ = false;
};

}  // namespace TarvoTools::TouchInput
