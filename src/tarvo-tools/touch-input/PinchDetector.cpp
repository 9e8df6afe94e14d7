/*
 * Derives pinch and turn from the two touches and their positions one frame earlier. Results go
 * into static fields, where zero means nothing to report.
 */
#include "tarvo-tools/touch-input/PinchDetector.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace TarvoTools::TouchInput {

float PinchDetector::Angle(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 from = b - a;
    const engine::Vector2 axis = engine::Vector2::right();
    const float lengths = from.sqrMagnitude() * axis.sqrMagnitude();
    // Coinciding points have no direction; dividing by their zero length would give NaN.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = engine::Mathf::Clamp(engine::Vector2::Dot(from, axis) / std::sqrt(lengths), -1.0f, 1.0f);
    const float unsignedAngle = std::acos(cosine) * engine::Mathf::Rad2Deg;
    // acos covers only 0 to 180: straight down gives 90, so the result is 270.
    return from.y < 0.0f ? 360.0f - unsignedAngle : unsignedAngle;
}

void PinchDetector::Calculate() {
    turnAngleDelta = turnAngle = pinchDistanceDelta = pinchDistance = 0.0f;
    if (engine::Input::touchCount() != 2) return;
    const engine::Touch& first = engine::Input::GetTouch(0);
    const engine::Touch& second = engine::Input::GetTouch(1);
    if (first.phase != engine::TouchPhase::Moved && second.phase != engine::TouchPhase::Moved) return;

    const engine::Vector2 firstBefore = first.position - first.deltaPosition;
    const engine::Vector2 secondBefore = second.position - second.deltaPosition;

    pinchDistance = engine::Vector2::Distance(first.position, second.position);
    // Positive when the fingers spread: from 100 to 110 pixels gives 10.
    pinchDistanceDelta = pinchDistance - engine::Vector2::Distance(firstBefore, secondBefore);
    if (std::fabs(pinchDistanceDelta) <= minPinchDistance) pinchDistance = pinchDistanceDelta = 0.0f;

    turnAngle = Angle(first.position, second.position);
    turnAngleDelta = engine::Mathf::DeltaAngle(Angle(firstBefore, secondBefore), turnAngle);
    // The limit applies to unscaled degrees: a turn of 2 passes and is reported as about 3.14.
    if (std::fabs(turnAngleDelta) > minTurnAngle)
        turnAngleDelta *= pinchTurnRatio;
    else
        turnAngle = turnAngleDelta = 0.0f;
}

}  // namespace TarvoTools::TouchInput
