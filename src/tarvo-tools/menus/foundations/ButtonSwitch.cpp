/*
 * Keeps a flag and the image that displays it in step: both entry points write the flag first and
 * then refresh the sprite through one helper, but only the flip raises the event.
 */
#include "tarvo-tools/menus/foundations/ButtonSwitch.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Menus {

void ButtonSwitch::InitializeState(bool value) {
    state = value;
    ShowSprite();
}

void ButtonSwitch::Switch() {
    state = !state;
    ShowSprite();
    OnSwitch.Invoke(state);
}

void ButtonSwitch::ShowSprite() {
    // With no image to draw on, this does nothing: the flag still changes and `Switch` still tells
    // its listeners.
    if (engine::Image* shown = image.Get()) shown->sprite = state ? spriteTrue : spriteFalse;
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::ButtonSwitch) {
    using TarvoTools::Menus::ButtonSwitch;
    type.Base<engine::Behaviour>();
    type.Field("state", &ButtonSwitch::state);
    type.Field("image", &ButtonSwitch::image);
    type.Field("spriteFalse", &ButtonSwitch::spriteFalse);
    type.Field("spriteTrue", &ButtonSwitch::spriteTrue);
    type.Field("OnSwitch", &ButtonSwitch::OnSwitch);
    type.Method("Switch", &ButtonSwitch::Switch);
    type.Method("InitializeState", &ButtonSwitch::InitializeState);
}
