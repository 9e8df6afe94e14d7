#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/content/Asset.h"

namespace engine {

/// A designer asset describing an animation state machine: its parameters, its states and the
/// transitions between them. `Animator` components play it; many can share one controller, each
/// with its own parameter values and playback position.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// State an animator starts in; empty for the first of `states`.
    std::string defaultState;

    /// Every fault that would make an animator ignore part of this controller, one line each.
    std::vector<std::string> Problems() const override;
};

}  // namespace engine
