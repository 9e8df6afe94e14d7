#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"

namespace ChunkedSplines {

/// World position and direction of `spline` at `progression` (clamped to its ends), for the
/// component `user` that holds it. A missing spline is logged naming `user`, and answers the
/// user's own position and forward axis.
void GetWorldPositionAndForwardByProgression(const engine::Component& user, const engine::Spline* spline,
                                             float progression, engine::Vector3& position,
                                             engine::Vector3& forward);
/// The same at arc length `distance`, clamped to the spline's ends.
void GetWorldPositionAndForwardByDistance(const engine::Component& user, const engine::Spline* spline,
                                          float distance, engine::Vector3& position, engine::Vector3& forward);

}  // namespace ChunkedSplines
