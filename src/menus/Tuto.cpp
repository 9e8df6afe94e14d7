#include "menus/Tuto.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/menus/manager/MenuManager.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace Menus {

using TarvoTools::TouchInput::FingerTouch;

void Tuto::OnShowStart() {
    Menu::OnShowStart();
    dragStart.reset();
    touchDown.Subscribe([](const FingerTouch&) { HideTuto(); });
    touchHeld.Subscribe([this](const FingerTouch& finger) { OnTouchHeld(finger); });
}

void Tuto::OnHideStart() {
    Menu::OnHideStart();
    touchDown.Unsubscribe();
    touchHeld.Unsubscribe();
}

void Tuto::OnTouchHeld(const FingerTouch& finger) {
    // The first held frame after the show starts from where the finger was a frame earlier, when
    // the tutorial was already up: only movement made while it is on screen counts.
    if (!dragStart || dragStart->fingerId != finger.id) dragStart = DragStart{finger.id, finger.previous};
    if (TarvoTools::TouchInput::TouchInputHandler::TOUCH_MANAGER().IsDrag(finger.current - dragStart->position)) HideTuto();
}

void Tuto::HideTuto() {
    TarvoTools::Menus::MenuManager* manager = TarvoTools::Menus::MenuManager::Instance();
    if (Menu* tuto = manager ? manager->MenuList().Tuto() : nullptr) tuto->Hide({}, nullptr, true);
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::Tuto) { type.Base<TarvoTools::Menus::Menu>(); }
