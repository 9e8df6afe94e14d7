#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

/// A way from one state of an `AnimatorController` to another, taken when all its conditions hold
/// (and, with an exit time, once the source state has played that far).
struct AnimatorTransition {
    /// `from` of a transition that can leave whatever state is playing. No state may take this name.
    static constexpr std::string_view kAnyState = "AnyState";

    /// Name of the source state, or `kAnyState`.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalized time of the source state from which the transition may fire. In a looping state
    /// a value below 1 is met once per cycle, each time playback passes it.
    float exitTime = 1.0f;
    /// Seconds of the cross-fade into `to`; 0 switches at once.
    float duration = 0.0f;
    /// Lets an any-state transition restart the state that is already playing.
    bool canTransitionToSelf = false;
};

}  // namespace engine
