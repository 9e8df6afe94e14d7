#pragma once
#include "engine/core/SceneObject.h"

namespace engine {

/// A component that can be switched on and off on its own; disabled, it gets no per-frame hooks.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Switches the behaviour on or off, calling `OnEnable` / `OnDisable` when that changes whether
    /// it is active and enabled.
    void SetEnabled(bool enabled);
    bool enabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace engine
