#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/anim/AnimatorParameter.h"

namespace engine {

class AnimatorController;

/// An `AnimatorController` as an `Animator` runs it: every name resolved to an index once, when the
/// controller is bound, so that a frame compares numbers only. Parts of the controller that do not
/// hold together (a transition to a missing state, a condition that does not fit its parameter) are
/// reported and left out.
struct AnimatorGraph {
    struct Parameter {
        AnimatorParameter definition;
        int id = 0;  ///< `Animator::StringToHash` of the name.
    };
    struct State {
        std::string name;
        float length = 1.0f;  ///< always positive
        bool loop = true;
        float speed = 1.0f;
        int speedParameter = -1;  ///< index into `parameters`, -1 for none
        float cycleOffset = 0.0f;
        int cycleOffsetParameter = -1;
    };
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
        float threshold = 0.0f;
        int intThreshold = 0;
    };
    struct Transition {
        int from = -1;  ///< -1 for any state
        int to = 0;
        std::size_t firstCondition = 0;  ///< range in `conditions`
        std::size_t conditionCount = 0;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Condition> conditions;
    /// State entered when the controller is bound; -1 only when there are no states.
    int defaultState = -1;

    /// Resolves `controller`, appending one line to `problems` for every fault found.
    static AnimatorGraph Compile(const AnimatorController& controller, std::vector<std::string>& problems);

    /// Index of the state or parameter with this name or id, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindParameter(int id) const;
};

}  // namespace engine
