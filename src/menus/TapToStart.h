#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "menus/TouchSubscription.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The level number and a prompt to tap: while it is displayed, a touch anywhere runs the flow's
/// `callback` once (the intro's wait for the player). A touch during the show's animation is held
/// until the show ends, so the flow can hide the menu (a hide asked while a menu still shows is only
/// reported and would leave the prompt on screen over the level).
class TapToStart : public TarvoTools::Menus::Menu {
public:
    /// Run by the next touch, then cleared; may be empty.
    std::function<void()> callback;
    /// "LEVEL n" of the level about to be played.
    engine::Ref<engine::Text> levelText;

    /// Stores the action run by the next touch.
    void SetCallback(std::function<void()> _callback) { callback = std::move(_callback); }

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideEnd() override;

private:
    void OnTouchDown();
    /// A touch came while the show still animated.
    bool touchHeld = false;
    TouchSubscription touchDown{&TarvoTools::TouchInput::TouchManager::OnTouchDown};
};

}  // namespace Menus
