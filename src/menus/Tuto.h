#pragma once
#include <optional>

#include "engine/math/Vector2.h"
#include "menus/TouchSubscription.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The tutorial hand of the first level: the first touch anywhere hides it, and so does the first
/// real drag (the touch manager's drag test) of a finger that was already down when it appeared,
/// which brings no touch down of its own.
class Tuto : public TarvoTools::Menus::Menu {
protected:
    void OnShowStart() override;
    void OnHideStart() override;

private:
    /// Where a held finger was when the tutorial first saw it.
    struct DragStart {
        int fingerId = 0;
        engine::Vector2 position;
    };

    void OnTouchHeld(const TarvoTools::TouchInput::FingerTouch& finger);
    static void HideTuto();

    TouchSubscription touchDown{&TarvoTools::TouchInput::TouchManager::OnTouchDown};
    TouchSubscription touchHeld{&TarvoTools::TouchInput::TouchManager::OnTouchHeld};
    std::optional<DragStart> dragStart;
};

}  // namespace Menus
