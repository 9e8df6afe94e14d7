#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "tarvo-tools/menus/foundations/Tab.h"

namespace TarvoTools::Menus {

/// A row of tab buttons with one page shown at a time. At start-up every tab learns its view, its
/// button is wired to select it and it is hidden; then the first tab is shown.
class TabView : public engine::Behaviour {
public:
    std::vector<Tab> tabs;

    /// Shows `tab` and hides every other tab of the view.
    void SwitchToTab(const Tab& tab);

    void Start() override;
};

}  // namespace TarvoTools::Menus
