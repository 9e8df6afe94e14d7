/*
 * Stores keys sorted by time, with one key per time, and interpolates between them. The
 * constructor and `SetKeys`, which is also the registered setter, pass keys one by one through
 * `AddKey`, which keeps that order. `Evaluate` relies on it for its binary search and for a span
 * that is never zero.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}; }

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
        return;
    }
    keys_.insert(at, key);
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    keys_.clear();
    for (const Keyframe& key : keys) AddKey(key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`. With keys at 0, 1 and 2, time 1 takes the segment from 1 to 2.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Must come before the polynomial, where an infinite tangent times a zero weight would give
    // NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time, so `span` rescales them to `s`. `Linear()` at 0.25
    // gives 0.140625 + 0.15625 - 0.046875 = 0.25.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * a.outTangent * span +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * b.inTangent * span;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Keyframe) {
    type.Field("time", &engine::Keyframe::time);
    type.Field("value", &engine::Keyframe::value);
    type.Field("inTangent", &engine::Keyframe::inTangent);
    type.Field("outTangent", &engine::Keyframe::outTangent);
}

ENGINE_REGISTER_TYPE(engine::AnimationCurve) {
    type.Property("keys", &engine::AnimationCurve::keys, &engine::AnimationCurve::SetKeys);
}
