#pragma once
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"
#include "track/Chunk.h"

namespace ChunkedSplines {

/// The road of a level: one spline grown at run time from chunk templates laid end to end. Each
/// appended copy is turned and moved so its own spline starts where the track ends, heading the
/// same way, and its control points are copied onto the track spline. The track only grows.
class ChunkedSpline final : public engine::Behaviour {
public:
    /// Designer: the track spline. Its frame is expected to be the world's (track object at the
    /// origin, unturned, unscaled); any other frame is still honoured through its transform.
    engine::Ref<engine::Spline> spline;
    /// The copies appended so far, oldest first; children of this object.
    std::vector<engine::Ref<Chunk>> chunks;
    /// World position where the first chunk's spline starts.
    engine::Vector3 startPosition = engine::Vector3::zero();
    /// World direction in which the first chunk's spline starts.
    engine::Vector3 startForward = engine::Vector3::forward();

    engine::Spline* Spline() const { return spline.Get(); }
    const std::vector<engine::Ref<Chunk>>& Chunks() const { return chunks; }

    /// Where and in which direction the first chunk starts; set before appending it.
    void SetStart(const engine::Vector3& position, const engine::Vector3& forward);
    /// Appends a copy of `chunkTemplate` to the end of the track and answers it. A template whose
    /// root has no `Chunk`, or whose chunk has no spline of at least two points, is refused with an
    /// error naming it: nothing is appended and nullptr is answered.
    Chunk* InstanciateChunk(const engine::TemplateRef& chunkTemplate);
    /// Builds a copy of `chunkTemplate` ahead, under this object, switched off and not yet awakened
    /// (`engine::InstantiateAsleep`), for `AppendPreparedChunk`: a big chunk costs its building in a
    /// frame that has time, not in the one that needs it; the room its physics will take is made
    /// then too (`engine::PhysicsWorld::Reserve`), as is the room its control points take in the
    /// track. Refused as `InstanciateChunk` refuses.
    Chunk* PrepareChunk(const engine::TemplateRef& chunkTemplate);
    /// Wakes a chunk made by `PrepareChunk` and appends it: the same as if it were instantiated now.
    /// Answers it, or nullptr (nothing appended) when it is gone or was already appended.
    Chunk* AppendPreparedChunk(const engine::Ref<Chunk>& prepared);

    /// World position and direction of the track at `progression`; beyond either end, those of the
    /// nearer end point.
    void GetPositionAndForwardOnSplineByProgression(float progression, engine::Vector3& position,
                                                    engine::Vector3& forward) const;
    /// The same at arc length `distance` (below 0 gives the start, beyond the length the end).
    void GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                 engine::Vector3& forward) const;

private:
    /// The switched-off copy `PrepareChunk` makes, or nullptr when refused.
    Chunk* BuildChunk(const engine::TemplateRef& chunkTemplate);
    /// Where the next chunk starts: the start values, or the end of the last chunk's own spline.
    void GetJoint(engine::Vector3& position, engine::Vector3& forward) const;
    /// Copies the control points of a placed chunk's spline onto the track spline.
    void CopyControlPoints(Chunk& chunk, engine::Spline& track);
    /// Makes room in the track spline and the chunk list for the prepared chunks on top of what
    /// the track holds now, so that appending them does not allocate.
    void ReserveForPrepared();

    /// Chunks made by `PrepareChunk` and not appended yet.
    std::vector<engine::Ref<Chunk>> prepared_;
};

}  // namespace ChunkedSplines
