#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace TarvoTools::TouchInput {

/// Designer tuning of the touch manager: the zone touches must start in, how many fingers count,
/// the two-finger mode, swipes, the drag test and the tap length.
struct TouchManagerSettings {
    bool useRectZone = true;
    /// Only touches outside the zone are taken.
    bool touchZoneInverse = false;
    /// The zone as fractions of the screen width and height.
    engine::Rect touchRectArea{0.0f, 0.0f, 1.0f, 1.0f};
    /// Touches handled per frame, and finger slots.
    int MaxSimultaneousTouch = 1;
    /// Keep treating touches one by one while two or more fingers are down (no pinch or turn).
    bool overrideDoubleTouchMode = true;
    /// Compute pinch and turn while two fingers are down (only with `overrideDoubleTouchMode` off).
    bool useTwoFingerTouch = false;
    bool useMoveType = false;
    /// Swipe sensitivity, 0..1.
    float moveTypeSensitivity = 0.5f;
    /// Tell releases after a drag from releases without one.
    bool useDragRestriction = false;
    /// Drag threshold as a fraction of the screen width (horizontal) and height (vertical).
    float dragTreshold = 0.1f;
    /// Longest hold, in seconds, that still counts as a tap.
    float TapTreshold = 0.1f;

    /// `touchRectArea` as content writes it: [x, y, width, height].
    engine::Vector4 TouchRectAreaValues() const;
    void SetTouchRectAreaValues(engine::Vector4 values);
};

}  // namespace TarvoTools::TouchInput
