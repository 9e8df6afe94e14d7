#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace TarvoTools::Menus {

/// A tween that rocks `target` about the screen axis (local Z) from `fromDegrees` to `toDegrees`
/// over `duration` with ease in-out quad. The start angle is fixed, not read from the target, so
/// the swing is the same whatever pose the element had; the tween dies with the target.
engine::Tween ZRotationTween(engine::Transform& target, float fromDegrees, float toDegrees, float duration);

}  // namespace TarvoTools::Menus
