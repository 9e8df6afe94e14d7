#pragma once
#include <string>
#include <string_view>

namespace engine {

/// What kind of value an animator parameter holds. A trigger is a bool that the transition it
/// fires switches off again.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// "Float", "Int", "Bool" or "Trigger".
std::string_view ToString(AnimatorParameterType type);

/// A named parameter of an `AnimatorController`, with the value an `Animator` starts with. Only
/// the default that matches `type` is read.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace engine
