/*
 * Grows a single track spline by chaining copies of chunk templates. Each copy is built asleep and
 * checked, then woken, turned and slid onto the joint, and finally its control points are copied
 * to the track. A chunk made ahead waits in `prepared_` between those two halves, while
 * `InstanciateChunk` runs them back to back. The joint comes from the last chunk's own spline, not
 * from the track spline, so a chunk must be in its final place before the next one is appended.
 */
#include "track/ChunkedSpline.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "track/SplineWorldQueries.h"

namespace ChunkedSplines {
namespace {

/// Where copies are made before they are turned and moved into place.
constexpr engine::Vector3 kCopyPosition{0.0f, 1000.0f, 0.0f};

/// Why a freshly made copy cannot be appended, or nullptr when it can.
const char* ChunkFault(const Chunk* chunk) {
    // The order matters, as each test relies on the one before it. Two points are the least that
    // extend a track, since a chunk joining a non-empty track does not add its first one.
    if (!chunk) return "its root has no ChunkedSplines::Chunk";
    if (!chunk->Spline()) return "its chunk has no spline";
    if (chunk->Spline()->ControlPointCount() < 2) return "its spline has fewer than two control points";
    return nullptr;
}

/// A handle of `from` re-expressed, through world space, in the frame of `to`.
engine::Vector3 ConvertHandle(const engine::SplineControlPointRef& from, const engine::SplineControlPointRef& to,
                              const engine::Vector3& handle) {
    return to.HandleFromWorld(from.HandleToWorld(handle));
}

}  // namespace

void ChunkedSpline::SetStart(const engine::Vector3& position, const engine::Vector3& forward) {
    // Read only when a joint is worked out, so a later call does not move chunks already placed.
    startPosition = position;
    startForward = forward;
}

void ChunkedSpline::GetJoint(engine::Vector3& position, engine::Vector3& forward) const {
    position = startPosition;
    forward = startForward;
    if (chunks.empty()) return;
    if (const Chunk* last = chunks.back().Get()) last->GetPositionAndForwardOnSplineByProgression(1.0f, position, forward);
}

Chunk* ChunkedSpline::InstanciateChunk(const engine::TemplateRef& chunkTemplate) {
    // A refused build gives an empty reference, which `AppendPreparedChunk` answers with nullptr.
    // This copy never enters `prepared_`.
    return AppendPreparedChunk(engine::Ref<Chunk>(BuildChunk(chunkTemplate)));
}

Chunk* ChunkedSpline::PrepareChunk(const engine::TemplateRef& chunkTemplate) {
    Chunk* chunk = BuildChunk(chunkTemplate);
    if (!chunk) return nullptr;
    engine::PhysicsWorld::Reserve(chunk->sceneObject());
    chunk->controlPoints.reserve(chunk->Spline()->ControlPointCount());
    // Listed before the reservation, which counts what `prepared_` holds.
    prepared_.emplace_back(chunk);
    ReserveForPrepared();
    return chunk;
}

void ChunkedSpline::ReserveForPrepared() {
    // An upper bound: a chunk that joins existing points adds one fewer than it has. With 10 track
    // points and two waiting chunks of 4, room is made for 18 and 16 are used.
    std::size_t points = 0;
    for (const engine::Ref<Chunk>& waiting : prepared_)
        if (const Chunk* chunk = waiting.Get(); chunk && chunk->Spline())
            points += chunk->Spline()->ControlPointCount();
    chunks.reserve(chunks.size() + prepared_.size());
    if (engine::Spline* track = spline.Get()) track->Reserve(track->ControlPointCount() + points);
}

Chunk* ChunkedSpline::BuildChunk(const engine::TemplateRef& chunkTemplate) {
    if (!spline) {
        engine::Log::Error(engine::Log::Format("ChunkedSpline \"{0}\": no track spline to append chunk \"{1}\" to",
                                               name(), chunkTemplate.path()));
        return nullptr;
    }
    engine::SceneObject* copy =
        engine::InstantiateAsleep(chunkTemplate, kCopyPosition, engine::Quaternion::identity(), &transform());
    if (!copy) return nullptr;
    Chunk* chunk = copy->GetComponent<Chunk>();
    if (const char* fault = ChunkFault(chunk)) {
        engine::Log::Error(engine::Log::Format("ChunkedSpline \"{0}\": unable to append chunk \"{1}\": {2}", name(),
                                               chunkTemplate.path(), fault));
        engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    return chunk;
}

Chunk* ChunkedSpline::AppendPreparedChunk(const engine::Ref<Chunk>& prepared) {
    engine::Spline* track = spline.Get();
    Chunk* chunk = prepared.Get();
    // A waiting chunk is still switched off, so an active one has already been appended and must
    // not be added twice.
    if (!track || !chunk || chunk->sceneObject().activeSelf()) return nullptr;
    std::erase(prepared_, prepared);
    engine::Vector3 endPosition, endForward;
    // Read before the new chunk enters `chunks`; afterwards the joint would be the new chunk's own
    // end.
    GetJoint(endPosition, endForward);

    // Woken where it was made, then placed, as a copy made now would be.
    const engine::Ref<engine::SceneObject> copy(&chunk->sceneObject());
    // Waking can run the copy's own code, so the chunk pointer is fetched again and its spline
    // checked again.
    engine::Wake(*copy);
    chunk = prepared.Get();
    if (!copy || !chunk || !chunk->Spline()) return nullptr;  // its waking destroyed it
    chunks.emplace_back(chunk);

    // Turn the copy about its pivot so its spline starts along the joint's direction, then slide it
    // so the spline starts on the joint.
    engine::Vector3 start, startDirection;
    chunk->GetPositionAndForwardOnSplineByProgression(0.0f, start, startDirection);
    engine::Transform& placement = copy->transform();
    const engine::Vector3 pivot = placement.position();
    const engine::Quaternion turn = engine::Quaternion::FromToRotation(startDirection, endForward);
    placement.SetRotation(turn * placement.rotation());
    // With the pivot at (0, 1000, 0), a spline starting at (1, 1000, 0) along +x and a joint at
    // (0, 0, 50) along +z, the turned start is (0, 1000, 1). The copy then moves to (0, 0, 49),
    // which puts its spline's start on the joint.
    const engine::Vector3 turnedStart = turn * (start - pivot) + pivot;
    placement.SetPosition(pivot + (endPosition - turnedStart));

    // Must follow the placement, because the points are copied by world position.
    CopyControlPoints(*chunk, *track);
    // A chunk that never waited takes room meant for the waiting ones, so that room is made again.
    if (!prepared_.empty()) ReserveForPrepared();
    return chunk;
}

void ChunkedSpline::CopyControlPoints(Chunk& chunk, engine::Spline& track) {
    engine::Spline& own = *chunk.Spline();
    std::size_t first = 0;
    if (track.ControlPointCount() > 0) {
        // The chunk's first point lies on the track's last one: that point now leaves as the chunk does.
        const engine::SplineControlPointRef source = own.GetControlPoint(0);
        engine::SplineControlPointRef joint = track.GetControlPoint(track.ControlPointCount() - 1);
        // The joint's in handle is not written, as it shapes the curve of the piece before.
        joint.SetAutoHandles(source.autoHandles());
        joint.SetAutoHandleDistance(source.autoHandleDistance());
        joint.SetOutHandle(ConvertHandle(source, joint, source.outHandle()));
        first = 1;
    }
    // Taken before the loop grows the track, to pair the points later. With 4 track points and a
    // 4-point chunk, `first` is 1 and the chunk's point 1 pairs with track point 4.
    const std::size_t firstAdded = track.ControlPointCount();
    for (std::size_t i = first; i < own.ControlPointCount(); ++i)
        track.AppendControlPoint(track.transform().InverseTransformPoint(own.GetControlPoint(i).worldPosition()));
    for (std::size_t k = 0; first + k < own.ControlPointCount(); ++k) {
        const engine::SplineControlPointRef source = own.GetControlPoint(first + k);
        const engine::SplineControlPoint values = source.data();
        engine::SplineControlPointRef target = track.GetControlPoint(firstAdded + k);
        target.SetAutoHandles(values.autoHandles);
        target.SetAutoHandleDistance(values.autoHandleDistance);
        target.SetInHandle(ConvertHandle(source, target, values.inHandle));
        target.SetOutHandle(ConvertHandle(source, target, values.outHandle));
        // The shared joint point is not recorded for this chunk.
        chunk.AddControlPoint(target);
    }
}

void ChunkedSpline::GetPositionAndForwardOnSplineByProgression(float progression, engine::Vector3& position,
                                                               engine::Vector3& forward) const {
    GetWorldPositionAndForwardByProgression(*this, spline.Get(), progression, position, forward);
}

void ChunkedSpline::GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                            engine::Vector3& forward) const {
    GetWorldPositionAndForwardByDistance(*this, spline.Get(), distance, position, forward);
}

}  // namespace ChunkedSplines

ENGINE_REGISTER_TYPE(ChunkedSplines::ChunkedSpline) {
    using ChunkedSplines::ChunkedSpline;
    // `prepared_` is not registered, so waiting chunks are not among the type's fields.
    type.Base<engine::Behaviour>();
    type.Field("spline", &ChunkedSpline::spline);
    type.Field("chunks", &ChunkedSpline::chunks);
    type.Field("startPosition", &ChunkedSpline::startPosition);
    type.Field("startForward", &ChunkedSpline::startForward);
}
