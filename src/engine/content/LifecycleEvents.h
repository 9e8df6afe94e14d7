#pragma once
#include "engine/core/Behaviour.h"
#include "engine/signals/Event.h"

namespace engine {

/// An object's own moments as events a designer wires, for work no other event announces: starting
/// a manager once the scene is up (`onStart` → `Advertisement.Initialize`), showing a panel while an
/// object is on.
class LifecycleEvents : public Behaviour {
public:
    /// Raised once, before the object's first frame.
    Event<> onStart;
    /// Raised each time the object or this component is switched on (the first time too).
    Event<> onEnable;
    /// Raised each time it is switched off, destruction included.
    Event<> onDisable;

    void Start() override { onStart.Invoke(); }
    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
};

}  // namespace engine
