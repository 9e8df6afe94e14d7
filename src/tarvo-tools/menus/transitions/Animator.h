#pragma once
#include <cstdint>
#include <string>

#include "tarvo-tools/menus/transitions/Transition.h"

namespace TarvoTools::Menus::Transitions {

/// Hands the animation to the menu's own animation controller: sets one of its parameters (or fires
/// a trigger), then waits `duration`. A menu without a controller still waits.
class Animator : public Transition {
public:
    enum class ParameterTypes : std::int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    float duration = 0.25f;
    ParameterTypes parameterType = ParameterTypes::Trigger;
    std::string parameterName;
    float parameterValueFloat = 0.0f;
    int parameterValueInt = 0;
    bool parameterValueBool = true;

    /// Sets the parameter on the first controller found on the menu's object or its active children.
    void Play(Menu& menu, std::function<void()> callback = {}) override;
    void SetToFrom(Menu&) override {}
    void SetToTo(Menu&) override {}
};

}  // namespace TarvoTools::Menus::Transitions
