/*
 * Converts the touch zone between its rectangle and the four-number vector that content writes,
 * and registers the settings under the names content uses for them.
 */
#include "tarvo-tools/touch-input/TouchManagerSettings.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::TouchInput {

engine::Vector4 TouchManagerSettings::TouchRectAreaValues() const {
    return {touchRectArea.x, touchRectArea.y, touchRectArea.width, touchRectArea.height};
}

void TouchManagerSettings::SetTouchRectAreaValues(engine::Vector4 values) {
    // The vector's z and w are sizes, not a far corner: (0.25, 0, 0.5, 1) gives a zone from 0.25
    // to 0.75 of the screen width.
    touchRectArea = engine::Rect(values.x, values.y, values.z, values.w);
}

}  // namespace TarvoTools::TouchInput

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::TouchManagerSettings) {
    using Settings = TarvoTools::TouchInput::TouchManagerSettings;
    type.Field("useRectZone", &Settings::useRectZone);
    type.Field("touchZoneInverse", &Settings::touchZoneInverse);
    // Registered through the accessor pair, so the value passes through the vector conversion
    // instead of reaching the rectangle directly.
    type.Property("touchRectArea", &Settings::TouchRectAreaValues, &Settings::SetTouchRectAreaValues);
    type.Field("MaxSimultaneousTouch", &Settings::MaxSimultaneousTouch);
    type.Field("overrideDoubleTouchMode", &Settings::overrideDoubleTouchMode);
    type.Field("useTwoFingerTouch", &Settings::useTwoFingerTouch);
    type.Field("useMoveType", &Settings::useMoveType);
    type.Field("moveTypeSensitivity", &Settings::moveTypeSensitivity);
    type.Field("useDragRestriction", &Settings::useDragRestriction);
    type.Field("dragTreshold", &Settings::dragTreshold);
    type.Field("TapTreshold", &Settings::TapTreshold);
}
