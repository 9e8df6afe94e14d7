/*
 * Carries an object's placement from one spline to another. RepositionateInitialize measures
 * distance, side offset and height at the nearest spline point; RepositionateReplace rebuilds the
 * position from those stored values, so measuring comes first. Both turn the object along the
 * spline and change nothing when given no spline.
 */
#include "track/SplineObject.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Levels::LevelSceneDefaults {
namespace {

/// The spline's direction turned a quarter turn to the right about the vertical axis.
engine::Vector3 RightOf(const engine::Vector3& direction) {
    // A direction of (0, 0, 1) gives (1, 0, 0).
    return engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up()) * direction;
}

bool Refuse(const SplineObject& object, const engine::Spline* target) {
    if (target) return false;
    engine::Log::Error(engine::Log::Format("SplineObject \"{0}\": no spline given", object.name()));
    return true;
}

}  // namespace

void SplineObject::RepositionateInitialize(engine::Spline* target) {
    if (Refuse(*this, target)) return;
    spline = target;
    engine::Transform& placement = transform();
    // The search takes a point in the spline's own frame, hence the conversion from world space.
    splineTF = target->NearestProgression(target->transform().InverseTransformPoint(placement.position()));
    splineDistance = target->ProgressionToDistance(splineTF, true);

    engine::Vector3 center, direction;
    target->GetWorldPositionAndTangent(splineTF, center, direction);
    placement.SetRotation(engine::Quaternion::FromToRotation(splineForward, direction));

    const engine::Vector3 offset = placement.position() - center;
    // Height is kept apart in splineUp, so y is dropped here. For direction +z and offset (-3, 2,
    // 0), splineUp is 2 and splineRight is -3, the sign coming from the dot product.
    const engine::Vector3 sideways{offset.x, 0.0f, offset.z};
    splineUp = offset.y;
    splineRight = sideways.magnitude();
    if (engine::Vector3::Dot(sideways, RightOf(direction)) < 0.0f) splineRight = -splineRight;
}

void SplineObject::RepositionateReplace(engine::Spline* target) {
    if (Refuse(*this, target)) return;
    spline = target;
    // Starts from the arc length, not the old progression: 50 units along stays 50 units along on
    // a spline of another length, while splineTF is recomputed.
    splineTF = target->DistanceToProgression(splineDistance, true);

    engine::Vector3 center, direction;
    target->GetWorldPositionAndTangent(splineTF, center, direction);
    engine::Transform& placement = transform();
    placement.SetRotation(engine::Quaternion::FromToRotation(splineForward, direction));
    placement.SetPosition(center + engine::Vector3::up() * splineUp + RightOf(direction) * splineRight);
}

}  // namespace Levels::LevelSceneDefaults

ENGINE_REGISTER_TYPE(Levels::LevelSceneDefaults::SplineObject) {
    using Levels::LevelSceneDefaults::SplineObject;
    type.Base<engine::Behaviour>();
    type.Field("splineForward", &SplineObject::splineForward);
    type.Field("spline", &SplineObject::spline);
    type.Field("splineTF", &SplineObject::splineTF);
    type.Field("splineDistance", &SplineObject::splineDistance);
    type.Field("splineRight", &SplineObject::splineRight);
    type.Field("splineUp", &SplineObject::splineUp);
}
