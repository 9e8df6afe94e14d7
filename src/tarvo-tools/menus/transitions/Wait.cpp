/*
 * Takes up time through the base class's interval sequence and then calls back, without touching
 * the menu it is given.
 */
#include "tarvo-tools/menus/transitions/Wait.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Menus::Transitions {

void Wait::Play(Menu&, std::function<void()> callback) { PlayInterval(duration, std::move(callback)); }

}  // namespace TarvoTools::Menus::Transitions

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Transitions::Wait) {
    using TarvoTools::Menus::Transitions::Wait;
    type.Base<TarvoTools::Menus::Transition>();
    type.Field("duration", &Wait::duration);
}
