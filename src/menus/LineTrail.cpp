/*
 * Copies a trail renderer's points into a UI line each frame. The size of `trailPositions`, set by
 * SizeBuffers, is the cap on the points shown, so the buffers must be sized before Update can draw
 * anything.
 */
#include "menus/LineTrail.h"

#include <algorithm>
#include <cstddef>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "menus/RequiredReference.h"

namespace Menus {

void LineTrail::PrepareWake() {
    // Errors are left to the start, which reports them once.
    if (maxPosition >= 0) SizeBuffers(line.Get());
}

void LineTrail::Start() {
    if (maxPosition < 0) {
        engine::Log::Error(engine::Log::Format("LineTrail.maxPosition on \"{0}\": {1} is negative; no point is shown",
                                               sceneObject().name(), maxPosition));
        // With 0 the buffers are empty and Update gives the line no points. A negative value must
        // not reach the cast in SizeBuffers, where it would become a huge size.
        maxPosition = 0;
    }
    SizeBuffers(RequiredReference(line, *this, "LineTrail.line"));
}

void LineTrail::SizeBuffers(engine::Line* shape) {
    const auto capacity = static_cast<std::size_t>(maxPosition);
    trailPositions.assign(capacity, engine::Vector3::zero());
    linePositions.clear();
    linePositions.reserve(capacity);
    if (shape) {
        shape->points.reserve(capacity);
        // Empties the line, so no earlier points are left in it before the first Update.
        shape->points = linePositions;
    }
}

void LineTrail::Update() {
    engine::TrailRenderer* trail = RequiredReference(trailRenderer, *this, "LineTrail.trailRenderer");
    engine::Line* shape = RequiredReference(line, *this, "LineTrail.line");
    if (!trail || !shape) return;
    const std::size_t count = std::min(trail->positionCount(), trailPositions.size());
    for (std::size_t i = 0; i < count; ++i) trailPositions[i] = trail->GetPoint(i).position;
    // Within the capacity reserved at start: no allocation per frame.
    linePositions.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
        const engine::Vector3 local = transform().InverseTransformPoint(trailPositions[j]);
        // Reverses the order and drops the local z: with three points, point 0 goes to slot 2 and
        // point 2 to slot 0.
        linePositions[count - 1 - j] = engine::Vector2(local.x, local.y);
    }
    shape->points = linePositions;
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::LineTrail) {
    using Menus::LineTrail;
    type.Base<engine::Behaviour>();
    type.Field("trailRenderer", &LineTrail::trailRenderer);
    type.Field("line", &LineTrail::line);
    type.Field("maxPosition", &LineTrail::maxPosition);
}
