#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace BriskKit {

/// Evenly spread spawn points in a disc (a sunflower spiral), for placing groups without overlap.
class PointInsideCircle {
public:
    PointInsideCircle() = delete;

    /// Turn between consecutive points, in whole turns (the golden ratio).
    static inline float turnFraction = 1.618034f;
    /// Exponent of the radial spread; 0.5 gives an even density.
    static inline float powFactor = 0.5f;

    /// `numberOfPosition` points around `positionSpawn`, on the plane of `rotationSpawn`, about
    /// `pointRadius` apart; the first is the centre. None for a count of zero or less.
    static std::vector<engine::Vector3> Generate(engine::Vector3 positionSpawn, engine::Quaternion rotationSpawn,
                                                 float pointRadius, int numberOfPosition);
};

}  // namespace BriskKit
