#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tarvo-tools/core/patterns/Singleton.h"
#include "tarvo-tools/menus/manager/Menu.h"
#include "tarvo-tools/menus/manager/MenuList.h"
#include "tarvo-tools/menus/transitions/Transition.h"

namespace TarvoTools::Menus {

/// Owns every menu of the run: when it is created it registers each `Menu` under its scene object
/// (inactive ones included, in hierarchy order) and builds the "Blocker", an invisible full-screen
/// canvas above all others that swallows taps while a show or hide animates. Reached through
/// `Instance()`.
class MenuManager : public Core::DesignPatterns::Singleton<MenuManager> {
public:
    using Callback = std::function<void()>;

    /// Fallbacks for menus that have no transition of their own; may be empty.
    engine::Ref<Transition> transitionIn;
    engine::Ref<Transition> transitionOut;
    TarvoTools::Menus::MenuList menuList;

    /// The registered menus by `ID`.
    const std::map<std::string, engine::Ref<Menu>, std::less<>>& Menus() const { return menusInDictionnary; }
    Transition* TransitionIn() const { return transitionIn.Get(); }
    Transition* TransitionOut() const { return transitionOut.Get(); }
    const TarvoTools::Menus::MenuList& MenuList() const { return menuList; }
    engine::SceneObject* Blocker() const { return blocker.Get(); }
    bool IsBlocked() const { return block > 0; }
    std::int32_t BlockCount() const { return block; }

    /// Files `menu` under its `ID`, appends it to the list, puts its rectangle at anchored position
    /// (0, 0) and calls its `Initialize`. A second menu with a name already filed is refused with an
    /// error and left as it is.
    void AddMenu(Menu* menu);
    /// The menu filed under `name`; nullptr, with an error, when there is none.
    Menu* GetMenu(std::string_view name) const;
    /// Forgets `menu` (by `ID` in the map, and in the list).
    void RemoveMenu(Menu* menu);

    /// New lists of the registered menus, in registration order, by state.
    std::vector<Menu*> DisplayedMenus() const;
    std::vector<Menu*> ShownOrAlmostMenus() const;
    std::vector<Menu*> HiddenOrAlmostMenus() const;

    /// Hides every shown or showing menu at once.
    void HideAllMenusImmediately();
    /// Starts an animated, blocking hide of every shown or showing menu; `callback` runs once, when
    /// the hides it started have all completed (at once when there was none to start).
    void HideAllMenus(Callback callback = {});

    /// Adds a block and raises the blocker.
    void Block();
    /// Removes a block, or every block with `force`; the blocker drops when none is left.
    void Unblock(bool force = false);

    void Awake() override;

private:
    template <class Test>
    std::vector<Menu*> MenusWhere(Test test) const;
    void BuildBlocker();

    std::map<std::string, engine::Ref<Menu>, std::less<>> menusInDictionnary;
    std::vector<engine::Ref<Menu>> menusInList;
    engine::Ref<engine::SceneObject> blocker;
    std::int32_t block = 0;
};

}  // namespace TarvoTools::Menus
