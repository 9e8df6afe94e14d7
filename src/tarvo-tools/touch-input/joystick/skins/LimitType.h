#pragma once

namespace TarvoTools::TouchInput::Joystick::Skins {

/// How the ring of the `Default` skin is sized against the knob's travel: the knob's centre stops on
/// the ring (`Center`), its outer edge does (`EdgeOut`: the ring is one knob wider), or its inner
/// edge does (`EdgeIn`: the ring is one knob narrower).
enum class LimitType { Center = 0, EdgeOut = 1, EdgeIn = 2 };

}  // namespace TarvoTools::TouchInput::Joystick::Skins
