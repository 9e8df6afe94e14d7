/*
 * Keeps one page of a tab row visible by routing both button clicks and calls by index from
 * content into one switch method. Start-up wires the buttons before any of them can select a tab.
 */
#include "tarvo-tools/menus/foundations/TabView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace TarvoTools::Menus {

void TabView::Start() {
    const engine::Ref<TabView> self(this);
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        Tab& tab = tabs[index];
        tab.tabView = self;
        if (engine::Button* selector = tab.button.Get()) {
            // The listener keeps an index and a reference to the view instead of a `Tab` pointer,
            // which would dangle if the vector reallocated; both are checked again at each click.
            selector->onClick.AddListener([self, index] {
                TabView* view = self.Get();
                if (view && index < view->tabs.size()) view->SwitchToTab(view->tabs[index]);
            });
        } else {
            engine::Log::Error(engine::Log::Format("TabView on \"{0}\": tab {1} has no button", name(), index));
        }
        tab.Hide();
    }
    if (!tabs.empty()) tabs.front().Show();
}

void TabView::SwitchToTab(const Tab& tab) {
    // Tabs are told apart by address, so pass an element of `tabs`.
    for (const Tab& other : tabs)
        if (&other != &tab) other.Hide();
    tab.Show();
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::TabView) {
    using TarvoTools::Menus::TabView;
    type.Base<engine::Behaviour>();
    type.Field("tabs", &TabView::tabs);
    type.Method("SwitchToTab", [](TabView& view, int index) {
        // With three tabs, 0 to 2 switch; -1 and 3 are logged.
        if (index >= 0 && static_cast<std::size_t>(index) < view.tabs.size())
            view.SwitchToTab(view.tabs[static_cast<std::size_t>(index)]);
        else
            engine::Log::Error(engine::Log::Format("TabView on \"{0}\": no tab {1}", view.name(), index));
    });
}
