#pragma once
#include <type_traits>

#include "engine/core/Ref.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace TarvoTools::Menus {

/// The designer-filled references to the game's fixed set of menus. The menu classes belong to the
/// game, above this framework, so each slot holds a `Menu` and its accessor answers the type the
/// caller names: `menuList.Win<::Menus::Win>()` is the win menu, or nullptr when the slot is empty,
/// its menu is gone, or it is not of that type.
struct MenuList {
    engine::Ref<Menu> background;
    engine::Ref<Menu> game;
    engine::Ref<Menu> lifeBar;
    engine::Ref<Menu> lose;
    engine::Ref<Menu> tapToStart;
    engine::Ref<Menu> tuto;
    engine::Ref<Menu> win;

    template <class T = Menu> T* Background() const { return As<T>(background); }
    template <class T = Menu> T* Game() const { return As<T>(game); }
    template <class T = Menu> T* LifeBar() const { return As<T>(lifeBar); }
    template <class T = Menu> T* Lose() const { return As<T>(lose); }
    template <class T = Menu> T* TapToStart() const { return As<T>(tapToStart); }
    template <class T = Menu> T* Tuto() const { return As<T>(tuto); }
    template <class T = Menu> T* Win() const { return As<T>(win); }

private:
    template <class T>
    static T* As(const engine::Ref<Menu>& slot) {
        static_assert(std::is_base_of_v<Menu, T>, "menu list slots hold menus");
        return dynamic_cast<T*>(slot.Get());
    }
};

}  // namespace TarvoTools::Menus
