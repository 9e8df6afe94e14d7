/*
 * Links a skin to the joystick that drives it; the link is stored before OnInitialize runs, so
 * overrides can already use it.
 */
#include "tarvo-tools/touch-input/joystick/Skin.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/touch-input/joystick/VirtualJoystick.h"

namespace TarvoTools::TouchInput::Joystick {

void Skin::Initialize(VirtualJoystick* joystick) {
    virtualJoystick = joystick;
    OnInitialize();
}

}  // namespace TarvoTools::TouchInput::Joystick

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::Joystick::Skin) { type.Base<engine::Behaviour>(); }
