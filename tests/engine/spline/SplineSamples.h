// Sample tracks and the brute-force nearest-point answer, shared by the spline tests and benchmark.
#pragma once
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"

namespace engine::splinetest {

/// `count` points `step` apart on a road that keeps turning left and right (headings swaying by up
/// to about 70°) and gently rising and falling.
inline std::vector<Vector3> WindingTrackPoints(int count, float step) {
    std::vector<Vector3> points;
    Vector3 at = Vector3::zero();
    for (int i = 0; i < count; ++i) {
        points.push_back(at);
        const float heading = 0.9f * std::sin(0.7f * static_cast<float>(i)) + 0.35f * std::sin(0.23f * static_cast<float>(i));
        at += Vector3(std::sin(heading), 0.1f * std::sin(0.5f * static_cast<float>(i)), std::cos(heading)) * step;
    }
    return points;
}

/// `count` points of a zig-zag whose corners turn by about 150°: hairpins where two stretches of
/// road lie close together.
inline std::vector<Vector3> HairpinTrackPoints(int count, float step) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(i % 2 == 0 ? 0.0f : step, 0.0f, static_cast<float>(i) * step * 0.25f);
    return points;
}

/// The progression of the nearest of `samplesPerSegment` evenly spaced curve samples per segment.
inline float DenseNearestProgression(const Spline& spline, const Vector3& point, int samplesPerSegment) {
    const int total = samplesPerSegment * static_cast<int>(spline.ControlPointCount() - 1);
    float best = 0.0f, bestSqr = std::numeric_limits<float>::infinity();
    for (int k = 0; k <= total; ++k) {
        const float progression = static_cast<float>(k) / static_cast<float>(total);
        const float sqr = (spline.GetPosition(progression) - point).sqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = progression;
        }
    }
    return best;
}

/// A point near the curve, drawn with the shared generator: a random curve point pushed up to
/// `reach` units sideways and a third of that up or down.
inline Vector3 RandomPointNear(const Spline& spline, float reach) {
    Vector3 position, tangent;
    spline.GetPositionAndTangent(Random::value(), position, tangent);
    const Vector3 side = Vector3::Cross(Vector3::up(), tangent).normalized();
    return position + side * Random::Range(-reach, reach) + Vector3::up() * Random::Range(-reach / 3.0f, reach / 3.0f);
}

}  // namespace engine::splinetest
