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
    Keyframe* first = count_ > kInlineKeys ? spilled_.data() : inline_.data();
    Keyframe* last = first + count_;
    Keyframe* at = std::lower_bound(first, last, key.time, [](const Keyframe& k, float time) { return k.time < time; });
    if (at != last && at->time == key.time) {
        *at = key;
        return;
    }
    if (count_ < kInlineKeys) {
        std::copy_backward(at, last, last + 1);
        *at = key;
    } else {
        const std::ptrdiff_t offset = at - first;
        if (count_ == kInlineKeys) spilled_.assign(inline_.begin(), inline_.end());
        spilled_.insert(spilled_.begin() + offset, key);
    }
    ++count_;
}

void AnimationCurve::SetKeys(std::span<const Keyframe> keys) {
    if (keys.data() == data() && keys.size() == count_) return;  // its own keys: already in order
    Clear();
    for (const Keyframe& key : keys) AddKey(key);
}

void AnimationCurve::Clear() {
    count_ = 0;
    spilled_.clear();
}

float AnimationCurve::Evaluate(float time) const {
    if (count_ == 0) return 0.0f;
    const Keyframe* first = data();
    const Keyframe* last = first + count_;
    if (time <= first->time) return first->value;
    if (time >= (last - 1)->time) return (last - 1)->value;
    const Keyframe* next = std::upper_bound(first, last, time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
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
    // Content reads and writes the keys as a list; the curve keeps them in its own storage.
    type.Property(
        "keys", [](const engine::AnimationCurve& curve) { return std::vector<engine::Keyframe>(curve.keys().begin(), curve.keys().end()); },
        [](engine::AnimationCurve& curve, const std::vector<engine::Keyframe>& keys) { curve.SetKeys(keys); });
}
