#include "menus/TapToStart.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "game/Game.h"
#include "menus/RequiredReference.h"

namespace Menus {

void TapToStart::OnShowStart() {
    Menu::OnShowStart();
    touchDown.Subscribe([this](const TarvoTools::TouchInput::FingerTouch&) { OnTouchDown(); });
    if (engine::Text* text = RequiredReference(levelText, *this, "TapToStart.levelText"))
        text->text = "LEVEL " + std::to_string(Games::Game::CurrentPlayerLevel() + 1);
}

void TapToStart::OnHideEnd() {
    Menu::OnHideEnd();
    touchDown.Unsubscribe();
}

void TapToStart::OnTouchDown() {
    // Cleared before it runs, so a callback that sets the next one keeps it.
    std::function<void()> run = std::exchange(callback, nullptr);
    if (run) run();
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::TapToStart) {
    type.Base<TarvoTools::Menus::Menu>();
    type.Field("levelText", &Menus::TapToStart::levelText);
}
