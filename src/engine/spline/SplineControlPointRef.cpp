/*
 * Forwards reads and writes of one control point to the spline that owns it. The reference stores
 * no point data: each access to the point goes through `Resolve`, which looks the spline up and
 * checks the index again. Reads then index the spline's own points, while setters go through
 * `Editable`, which has the spline mark its tables stale before the field is assigned.
 */
#include "engine/spline/SplineControlPointRef.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"

namespace engine {

SplineControlPointRef::SplineControlPointRef(Spline* spline, std::size_t index) : spline_(spline), index_(index) {}

Spline* SplineControlPointRef::spline() const { return spline_.Get(); }

// Makes the same two checks as `Resolve` but logs nothing, so it suits testing a reference. With
// three points, index 2 is valid and index 3 is not.
bool SplineControlPointRef::valid() const {
    const Spline* spline = spline_.Get();
    return spline && index_ < spline->ControlPointCount();
}

Spline* SplineControlPointRef::Resolve() const {
    Spline* spline = spline_.Get();
    if (!spline) {
        Log::Error(Log::Format("Spline control point {0}: its spline no longer exists", index_));
        return nullptr;
    }
    if (index_ >= spline->ControlPointCount()) {
        Log::Error(Log::Format("Spline \"{0}\": no control point at index {1} (it has {2})", spline->name(), index_,
                               spline->ControlPointCount()));
        return nullptr;
    }
    return spline;
}

// The pointer leads into the spline's vector, so use it at once: adding or replacing points can
// leave it dangling. Marking stale before the write works because the tables are rebuilt on the
// next query, not here.
SplineControlPoint* SplineControlPointRef::Editable() const {
    Spline* spline = Resolve();
    return spline ? spline->EditControlPoint(index_) : nullptr;
}

// Answers a copy, so changing it leaves the spline alone. To read several fields, call this once:
// each single-field getter resolves and copies again.
SplineControlPoint SplineControlPointRef::data() const {
    const Spline* spline = Resolve();
    return spline ? spline->ControlPoints()[index_] : SplineControlPoint{};
}

void SplineControlPointRef::SetPosition(const Vector3& position) {
    if (SplineControlPoint* point = Editable()) point->position = position;
}

void SplineControlPointRef::SetRotation(const Quaternion& rotation) {
    if (SplineControlPoint* point = Editable()) point->rotation = rotation;
}

void SplineControlPointRef::SetInHandle(const Vector3& handle) {
    if (SplineControlPoint* point = Editable()) point->inHandle = handle;
}

void SplineControlPointRef::SetOutHandle(const Vector3& handle) {
    if (SplineControlPoint* point = Editable()) point->outHandle = handle;
}

void SplineControlPointRef::SetAutoHandles(bool autoHandles) {
    if (SplineControlPoint* point = Editable()) point->autoHandles = autoHandles;
}

void SplineControlPointRef::SetAutoHandleDistance(float distance) {
    if (SplineControlPoint* point = Editable()) point->autoHandleDistance = distance;
}

Vector3 SplineControlPointRef::worldPosition() const {
    const Spline* spline = Resolve();
    return spline ? spline->transform().TransformPoint(spline->ControlPoints()[index_].position) : Vector3::zero();
}

Vector3 SplineControlPointRef::HandleToWorld(const Vector3& handle) const {
    const Spline* spline = Resolve();
    if (!spline) return Vector3::zero();
    // The point's rotation applies before the spline's transform, since a handle is written in the
    // point's own frame.
    return spline->transform().TransformVector(spline->ControlPoints()[index_].rotation * handle);
}

Vector3 SplineControlPointRef::HandleFromWorld(const Vector3& worldVector) const {
    const Spline* spline = Resolve();
    if (!spline) return Vector3::zero();
    // Undoes the two steps of `HandleToWorld` in reverse order: first the spline's transform, then
    // the point's rotation.
    return Quaternion::Inverse(spline->ControlPoints()[index_].rotation) *
           spline->transform().InverseTransformVector(worldVector);
}

}  // namespace engine
