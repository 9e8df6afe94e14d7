#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One recorded point of a trail: where the object was, and the game time it was there.
struct TrailPoint {
    Vector3 position;
    float birthTime = 0.0f;
};

/// A ribbon left behind a moving object. Each frame (after all updates) it records the object's
/// position when it has moved at least `minVertexDistance` since the last point, and drops points
/// older than `time` seconds of game time. Points live in a ring of `maxPoints` slots sized when the
/// component is awakened, so a running trail never allocates; when it is full the oldest point goes.
/// The renderer draws `points` from oldest to newest, widths and colours running from end to start.
class TrailRenderer : public Behaviour {
public:
    /// Seconds a point stays on the trail.
    float time = 5.0f;
    /// Whether new points are recorded; the existing ones keep ageing either way.
    bool emitting = true;
    /// Width at the newest point and at the oldest one, in world units.
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Distance the object must move before a new point is recorded.
    float minVertexDistance = 0.1f;
    /// Slots of the point ring; read when the component is awakened.
    int maxPoints = 256;

    /// Removes every point.
    void Clear() { count_ = 0; }
    /// Records a point at `position` now, whatever the distance rule says.
    void AddPosition(const Vector3& position);

    std::size_t positionCount() const { return count_; }
    /// Point `index`, 0 being the oldest; `index` must be below `positionCount()`.
    const TrailPoint& GetPoint(std::size_t index) const { return ring_[(first_ + index) % ring_.size()]; }
    std::size_t capacity() const { return ring_.size(); }

    void Awake() override;
    /// Makes the room of the points ahead (`Awake` then sizes the ring in it) and its place in the
    /// enabled list.
    void PrepareWake() override;
    void LateUpdate() override;
    /// Join and leave `EnabledList<TrailRenderer>`, which the graphics back-end draws.
    void OnEnable() override;
    void OnDisable() override;

private:
    void DropExpired(float now);
    /// Points the ring holds: `maxPoints`, at least 1.
    std::size_t RingSize() const;

    std::vector<TrailPoint> ring_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
