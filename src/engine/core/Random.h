#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The one shared random generator: every draw of the game flows from it, so a seed replays a run.
/// A small fast generator (xoshiro128**) seeded through splitmix64.
class Random {
public:
    static void InitState(std::uint64_t seed);
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [min, max], both ends included (order of the ends does not matter).
    static float Range(float min, float max);
    /// Uniform in [min, max): `max` is excluded; returns `min` when max <= min.
    static int Range(int min, int max);
    /// A uniform point in the disc of radius 1.
    static Vector2 insideUnitCircle();
    /// A uniform point in the ball of radius 1.
    static Vector3 insideUnitSphere();
    /// A uniform point on the sphere of radius 1.
    static Vector3 onUnitSphere();
    /// A uniformly random rotation.
    static Quaternion rotation();
    /// Raw 32 random bits.
    static std::uint32_t NextUInt();

    /// The generator's full state, to save and restore a stream (tests, replays).
    struct State {
        std::uint32_t s[4];
    };
    static State state();
    static void SetState(const State& state);
};

}  // namespace engine
