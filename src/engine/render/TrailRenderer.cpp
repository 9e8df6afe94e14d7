/*
 * Records a moving object's path in a ring: `LateUpdate` drops expired points at the old end, then
 * may add one at the new end. `first_` and `count_` mark the live stretch, which can wrap past the
 * last slot. Nothing is stored until `Awake` has sized the ring.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/EnabledList.h"

namespace engine {

void TrailRenderer::OnEnable() { EnabledList<TrailRenderer>::Add(this); }
void TrailRenderer::OnDisable() { EnabledList<TrailRenderer>::Remove(this); }

std::size_t TrailRenderer::RingSize() const { return static_cast<std::size_t>(std::max(maxPoints, 1)); }

void TrailRenderer::Awake() {
    if (maxPoints < 1)
        Log::Error(Log::Format("TrailRenderer on \"{0}\": maxPoints must be at least 1, not {1}; using 1", name(),
                               maxPoints));
    ring_.resize(RingSize());
}

void TrailRenderer::PrepareWake() {
    // Reserving leaves the ring empty, so `AddPosition` still ignores calls until `Awake`.
    ring_.reserve(RingSize());
    EnabledList<TrailRenderer>::Expect();
}

void TrailRenderer::AddPosition(const Vector3& position) {
    if (ring_.empty()) return;  // not awakened yet
    // When full, the oldest slot is reused: with 4 slots and `first_` 3, `first_` becomes 0 and
    // the new point lands in (0 + 3) % 4 = 3.
    if (count_ == ring_.size()) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
    ring_[(first_ + count_) % ring_.size()] = {position, Time::time()};
    ++count_;
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    DropExpired(now);
    if (!emitting) return;
    const Vector3 position = transform().position();
    // The empty test comes first, since `count_ - 1` would wrap around at 0; a trail that has
    // fully expired thus restarts even if the object stands still.
    const bool moved = count_ == 0 || Vector3::Distance(GetPoint(count_ - 1).position, position) >= minVertexDistance;
    if (moved) AddPosition(position);
}

void TrailRenderer::DropExpired(float now) {
    // Points sit in recording order, so the first one young enough ends the search.
    while (count_ > 0 && now - ring_[first_].birthTime > time) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::TrailRenderer) {
    using engine::TrailRenderer;
    type.Base<engine::Behaviour>();
    type.Field("time", &TrailRenderer::time);
    type.Field("emitting", &TrailRenderer::emitting);
    type.Field("startWidth", &TrailRenderer::startWidth);
    type.Field("endWidth", &TrailRenderer::endWidth);
    type.Field("startColor", &TrailRenderer::startColor);
    type.Field("endColor", &TrailRenderer::endColor);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    type.Field("maxPoints", &TrailRenderer::maxPoints);
}
