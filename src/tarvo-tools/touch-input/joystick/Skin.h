#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace TarvoTools::TouchInput::Joystick {

class VirtualJoystick;

/// The exchangeable look of a virtual joystick, placed on an object under it. The joystick hands
/// it every step of its life: activation, touch down, each frame, release, deactivation.
class Skin : public engine::Behaviour {
public:
    /// Binds the skin to its joystick, then lets the skin prepare itself.
    void Initialize(VirtualJoystick* joystick);

    virtual void OnInitialize() = 0;
    virtual void OnActivate() = 0;
    virtual void OnDown() = 0;
    /// Every frame, after the joystick computed its input.
    virtual void OnUpdate() = 0;
    virtual void OnUp() = 0;
    virtual void OnDeactivate() = 0;
    /// The element that marks where the joystick rests, or nullptr to rest on the joystick itself.
    virtual engine::Transform* InitialPosition() const = 0;

protected:
    engine::Ref<VirtualJoystick> virtualJoystick;
};

}  // namespace TarvoTools::TouchInput::Joystick
