#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/signals/Event.h"

namespace TarvoTools::Menus {

/// A two-state toggle button: its image shows `spriteTrue` or `spriteFalse`, and `OnSwitch` hears
/// every flip. `Switch` is what the button's click calls (wired in content).
class ButtonSwitch : public engine::Behaviour {
public:
    /// Raised with the new state; content may pass it on (`{"event": 0}`).
    struct OnSwitchEvent : engine::Event<bool> {};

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

private:
    void ShowSprite();
};

}  // namespace TarvoTools::Menus
