#pragma once
#include <string>

namespace engine {

/// How an `AnimatorCondition` tests its parameter. Floats take `Greater` and `Less`; ints take
/// those and `Equals`/`NotEquals`; bools take `IsTrue`/`IsFalse`; triggers take `IsTrue` (set).
enum class AnimatorConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

/// One test on a parameter; a transition fires only when all of its conditions hold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    /// Compared with float and int parameters (ints compare with it rounded to the nearest int).
    float threshold = 0.0f;
};

}  // namespace engine
