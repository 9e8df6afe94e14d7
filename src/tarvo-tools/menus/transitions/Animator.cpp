/*
 * Starts a change on the menu's own animation controller by setting one parameter, then runs a
 * plain timed wait in place of the animation. The wait never looks at the controller, so
 * `duration` has to be set to match the animation it starts.
 */
#include "tarvo-tools/menus/transitions/Animator.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace TarvoTools::Menus::Transitions {

void Animator::Play(Menu& menu, std::function<void()> callback) {
    // Without a controller only the parameter is skipped; the wait below still runs, so the
    // callback still comes.
    if (engine::Animator* controller = menu.GetComponentInChildren<engine::Animator>()) {
        switch (parameterType) {
            case ParameterTypes::Float: controller->SetFloat(parameterName, parameterValueFloat); break;
            case ParameterTypes::Int: controller->SetInteger(parameterName, parameterValueInt); break;
            case ParameterTypes::Bool: controller->SetBool(parameterName, parameterValueBool); break;
            // A trigger carries no value, so the three `parameterValue` fields are ignored in this
            // case.
            case ParameterTypes::Trigger: controller->SetTrigger(parameterName); break;
        }
    }
    PlayInterval(duration, std::move(callback));
}

}  // namespace TarvoTools::Menus::Transitions

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Transitions::Animator) {
    using TarvoTools::Menus::Transitions::Animator;
    using ParameterTypes = Animator::ParameterTypes;
    type.Base<TarvoTools::Menus::Transition>();
    type.Field("duration", &Animator::duration);
    // The chosen type decides which one of the value fields below `Play` reads.
    type.Enum("parameterType", &Animator::parameterType,
              {{"Float", ParameterTypes::Float},
               {"Int", ParameterTypes::Int},
               {"Bool", ParameterTypes::Bool},
               {"Trigger", ParameterTypes::Trigger}});
    type.Field("parameterName", &Animator::parameterName);
    type.Field("parameterValueFloat", &Animator::parameterValueFloat);
    type.Field("parameterValueInt", &Animator::parameterValueInt);
    type.Field("parameterValueBool", &Animator::parameterValueBool);
}
