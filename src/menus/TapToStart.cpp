/*
 * Turns a touch into one run of the stored callback: the subscription lasts from show start to
 * hide end, and a touch during the show animation is only remembered, then replayed when the show
 * ends.
 */
#include "menus/TapToStart.h"

#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "menus/RequiredReference.h"
#include "saves/PlayerProgress.h"

namespace Menus {

void TapToStart::OnShowStart() {
    Menu::OnShowStart();
    touchHeld = false;
    touchDown.Subscribe([this](const TarvoTools::TouchInput::FingerTouch&) { OnTouchDown(); });
    if (engine::Text* text = RequiredReference(levelText, *this, "TapToStart.levelText"))
        text->text = "LEVEL " + std::to_string(Saves::PlayerProgress::RunningLevel() + 1);
}

void TapToStart::OnShowEnd() {
    Menu::OnShowEnd();
    // The flag is cleared before the replay, so several touches during the animation still count
    // as one.
    if (std::exchange(touchHeld, false)) OnTouchDown();
}

void TapToStart::OnHideEnd() {
    Menu::OnHideEnd();
    touchHeld = false;
    touchDown.Unsubscribe();
}

void TapToStart::OnTouchDown() {
    if (State() == States::Show) {
        touchHeld = true;
        return;
    }
    // Cleared before it runs, so a callback that sets the next one keeps it.
    std::function<void()> run = std::exchange(callback, nullptr);
    // With no callback set the touch is simply dropped.
    if (run) run();
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::TapToStart) {
    type.Base<TarvoTools::Menus::Menu>();
    type.Field("levelText", &Menus::TapToStart::levelText);
}
