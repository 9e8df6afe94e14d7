#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "tarvo-tools/core/patterns/EventBusAction.h"

namespace TarvoTools::Menus {

/// A two-state toggle button: its image shows `spriteTrue` or `spriteFalse`, and `OnSwitch` hears
/// every flip. `Switch` is what the button's click calls.
class ButtonSwitch : public engine::Behaviour {
public:
    /// A run-time list of listeners taking the new state.
    struct OnSwitchEvent : Core::DesignPatterns::EventBusAction<bool> {};

    bool state = false;
    engine::Ref<engine::Image> image;
    /// Sprite names, as `engine::Image::sprite` takes them.
    std::string spriteFalse;
    std::string spriteTrue;
    OnSwitchEvent OnSwitch;

    /// Sets the state and its sprite without telling anyone (restoring a saved choice).
    void InitializeState(bool value);
    /// Flips the state, shows its sprite, then raises `OnSwitch` with the new state.
    void Switch();

    bool usesFrameHooks() const override { return false; }

private:
    void ShowSprite();
};

}  // namespace TarvoTools::Menus
