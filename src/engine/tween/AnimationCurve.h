#pragma once
#include <cstddef>
#include <initializer_list>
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
class AnimationCurve {
public:
    /// Keys every curve of the shipped content fits in: storage that must take a copy of a designer
    /// curve without allocating (a tween slot's ease, a debris flight's profiles) has room for this many.
    static constexpr std::size_t kCommonKeys = 4;

    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();

    /// Inserts a key in time order (a key at an existing time replaces it).
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Replaces every key (in any order; a later key at the same time wins).
    void SetKeys(const std::vector<Keyframe>& keys);
    /// Removes every key, keeping their storage for the next ones.
    void Clear() { keys_.clear(); }
    /// Makes room for `count` keys: a curve that long is then copied in (assigned) without allocating.
    void Reserve(std::size_t count) { keys_.reserve(count); }
    /// Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
