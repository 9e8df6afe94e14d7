#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"

namespace Levels::LevelSceneDefaults {

/// Remembers where an object stands relative to a spline (distance along it, offsets to its right
/// and above it) so the object can be put back at the same place relative to another spline.
class SplineObject final : public engine::Behaviour {
public:
    /// The object's local axis that follows the spline's direction.
    engine::Vector3 splineForward = engine::Vector3::forward();
    /// The spline the placement was measured against or last put on.
    engine::Ref<engine::Spline> spline;
    /// Progression of the placement on `spline`.
    float splineTF = 0.0f;
    /// Arc length of the placement on `spline`.
    float splineDistance = 0.0f;
    /// Horizontal offset from the spline point, positive to the right of the spline's direction.
    float splineRight = 0.0f;
    /// Height above the spline point.
    float splineUp = 0.0f;

    engine::Spline* Spline() const { return spline.Get(); }
    float SplineTF() const { return splineTF; }
    float SplineDistance() const { return splineDistance; }

    /// Measures the object's placement against `target`'s nearest point and turns the object to
    /// follow the spline there.
    void RepositionateInitialize(engine::Spline* target);
    /// Puts the object at the measured distance and offsets on `target`, turned to follow it.
    void RepositionateReplace(engine::Spline* target);
};

}  // namespace Levels::LevelSceneDefaults
