/*
 * Places points on a spiral by index: the radius grows with a power of the index while the angle
 * advances by a fixed turn.
 */
#include "brisk/helpers/PointInsideCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BriskKit {

std::vector<engine::Vector3> PointInsideCircle::Generate(engine::Vector3 positionSpawn,
                                                         engine::Quaternion rotationSpawn, float pointRadius,
                                                         int numberOfPosition) {
    std::vector<engine::Vector3> points;
    if (numberOfPosition <= 0) return points;
    points.reserve(static_cast<std::size_t>(numberOfPosition));
    // The disc has the area of all the points' own circles together: 9 points of radius 1 give an
    // outer radius of 3.
    const float outerRadius = std::sqrt(pointRadius * pointRadius * static_cast<float>(numberOfPosition));
    // At least 1, so a single point divides 0 by 1 and lands on the centre.
    const float lastIndex = static_cast<float>(std::max(2, numberOfPosition) - 1);
    for (int i = 0; i < numberOfPosition; ++i) {
        const float index = static_cast<float>(i);
        const float radius = outerRadius * std::pow(index / lastIndex, powFactor);
        const float angle = turnFraction * 2.0f * std::numbers::pi_v<float> * index;
        points.push_back(positionSpawn +
                         rotationSpawn * engine::Vector3{radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    return points;
}

}  // namespace BriskKit
