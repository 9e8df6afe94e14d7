#pragma once
#include "menus/TouchDownSubscription.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The tutorial hand of the first level: the first touch anywhere hides it.
class Tuto : public TarvoTools::Menus::Menu {
protected:
    void OnShowStart() override;
    void OnHideStart() override;

private:
    void OnTouchDown();
    TouchDownSubscription touchDown;
};

}  // namespace Menus
