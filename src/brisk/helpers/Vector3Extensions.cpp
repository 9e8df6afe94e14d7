/*
 * Picks, replaces and rescales vector components, and finds where two lines meet. The functions
 * work on copies and share no state; only the line test writes to an argument.
 */
#include "brisk/helpers/Vector3Extensions.h"

#include <cmath>

namespace BriskKit::Vector3Extensions {

using engine::Vector2;
using engine::Vector3;

Vector3 OnlyX(Vector3 v) { return {v.x, 0, 0}; }
Vector3 OnlyY(Vector3 v) { return {0, v.y, 0}; }
Vector3 OnlyZ(Vector3 v) { return {0, 0, v.z}; }

Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
Vector3 WithZ(Vector3 v, float z) { return {v.x, v.y, z}; }

Vector2 ToVector2XY(Vector3 v) { return {v.x, v.y}; }
Vector2 ToVector2XZ(Vector3 v) { return {v.x, v.z}; }
Vector2 ToVector2YZ(Vector3 v) { return {v.y, v.z}; }

Vector3 WithMagnitude(Vector3 v, float magnitude) { return v.normalized() * magnitude; }

bool LineLineIntersection(Vector3& intersection, Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2,
                          Vector3 lineVec2) {
    const Vector3 between = linePoint2 - linePoint1;
    const Vector3 crossVec1and2 = Vector3::Cross(lineVec1, lineVec2);
    const Vector3 crossVec3and2 = Vector3::Cross(between, lineVec2);
    // Zero when the vector between the lines lies in the plane both directions span, that is, when
    // the lines are coplanar.
    const float planarFactor = Vector3::Dot(between, crossVec1and2);
    const float crossSqr = crossVec1and2.sqrMagnitude();
    if (std::fabs(planarFactor) < 0.0001f && crossSqr > 0.0001f) {
        // The distance along the first line in units of `lineVec1`, negative if the point lies
        // behind `linePoint1`. From the origin along (1, 0, 0) against (2, -1, 0) along (0, 1, 0),
        // s is 2 / 1 and the point (2, 0, 0).
        const float s = Vector3::Dot(crossVec3and2, crossVec1and2) / crossSqr;
        intersection = linePoint1 + lineVec1 * s;
        return true;
    }
    intersection = Vector3::zero();
    return false;
}

}  // namespace BriskKit::Vector3Extensions
