#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

/// One key of an `AnimationCurve`: a value at a time with the slopes arriving and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A designer curve: keys joined by cubic Hermite segments. Before the first key it holds the first
/// value, after the last the last one; an infinite tangent makes its segment a step. Content writes
/// it `{"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, …]}`.
///
/// Up to `kInlineKeys` keys live inside the curve itself, so copying a curve of that size (a tween's
/// ease, a debris flight's profiles) never allocates; longer curves keep their keys on the heap.
class AnimationCurve {
public:
    /// Keys held without a heap block: every curve the shipped content draws fits.
    static constexpr std::size_t kInlineKeys = 4;

    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();

    /// Inserts a key in time order (a key at an existing time replaces it).
    void AddKey(Keyframe key);
    /// The keys in time order.
    std::span<const Keyframe> keys() const { return {data(), count_}; }
    /// Replaces every key (in any order; a later key at the same time wins).
    void SetKeys(std::span<const Keyframe> keys);
    /// Removes every key, keeping their storage for the next ones.
    void Clear();
    /// Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    const Keyframe* data() const { return count_ > kInlineKeys ? spilled_.data() : inline_.data(); }

    std::size_t count_ = 0;
    std::array<Keyframe, kInlineKeys> inline_{};
    /// The keys of a curve longer than `kInlineKeys`; empty otherwise, so that copying a short curve
    /// copies no heap block (its capacity is kept for the next long one).
    std::vector<Keyframe> spilled_;
};

}  // namespace engine
