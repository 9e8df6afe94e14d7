#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace TarvoTools::Menus {

class TabView;

/// One tab of a `TabView`: the button that selects it and the page it shows.
struct Tab {
    /// Set by the view at start-up.
    engine::Ref<TabView> tabView;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> tabObject;

    /// Page on, button off: it is the current tab.
    void Show() const { Set(true); }
    /// Page off, button on: it can be selected.
    void Hide() const { Set(false); }

private:
    void Set(bool shown) const;
};

}  // namespace TarvoTools::Menus
