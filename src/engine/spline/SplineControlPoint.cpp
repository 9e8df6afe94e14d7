/*
 * Registers a control point's six fields with the type registry under the names given here, each
 * bound to its member directly rather than through a setter.
 */
#include "engine/spline/SplineControlPoint.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::SplineControlPoint) {
    using engine::SplineControlPoint;
    type.Field("position", &SplineControlPoint::position);
    type.Field("rotation", &SplineControlPoint::rotation);
    type.Field("inHandle", &SplineControlPoint::inHandle);
    type.Field("outHandle", &SplineControlPoint::outHandle);
    type.Field("autoHandles", &SplineControlPoint::autoHandles);
    type.Field("autoHandleDistance", &SplineControlPoint::autoHandleDistance);
}
