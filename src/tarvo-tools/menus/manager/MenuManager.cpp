/*
 * Keeps the registry of menus and the counted input blocker that menu animations share. Waking
 * collects the menus below the manager, files each by name and in an ordered list, then builds the
 * blocker. The map answers lookups by name, while the list feeds the state queries, which in turn
 * choose the menus that the two hide-all calls act on. Both containers hold references that can
 * outlive their menu, so readers test each one before using it.
 */
#include "tarvo-tools/menus/manager/MenuManager.h"

#include <algorithm>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace TarvoTools::Menus {
namespace {

/// Above every other canvas, so nothing is tapped through it.
constexpr int BlockerSortingOrder = 999999;

}  // namespace

void MenuManager::Awake() {
    Singleton::Awake();
    // A second manager is removed again by the singleton rules; it registers nothing.
    if (instance() != this) return;
    std::vector<Menu*> found;
    GetComponentsInChildren(found, true);
    for (Menu* menu : found) AddMenu(menu);
    BuildBlocker();
}

void MenuManager::BuildBlocker() {
    engine::SceneObject* object = engine::SceneObject::CreateUI("Blocker", sceneObject().scene());
    object->transform().SetParent(&transform(), false);
    object->AddComponent<engine::Canvas>()->sortingOrder = BlockerSortingOrder;
    object->AddComponent<engine::GraphicRaycaster>();
    // Fully transparent, yet a raycast target: it catches every tap.
    object->AddComponent<engine::Image>()->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    object->SetActive(false);
    blocker = object;
}

void MenuManager::AddMenu(Menu* menu) {
    if (!menu) {
        engine::Log::Error("MenuManager.AddMenu: the menu is null");
        return;
    }
    // `try_emplace` leaves an existing entry untouched, so its reference tells whether the earlier
    // menu still lives. If that menu is gone, the newcomer takes over the name.
    const auto [filed, inserted] = menusInDictionnary.try_emplace(menu->ID(), menu);
    if (!inserted && filed->second) {
        engine::Log::Error(engine::Log::Format(
            "MenuManager: a menu named \"{0}\" is already registered; the second one is not registered", menu->ID()));
        return;
    }
    filed->second = menu;
    menusInList.emplace_back(menu);
    // A menu whose transform is not a rectangle keeps its position.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&menu->transform()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
    // Comes last, so the menu can already be found by name and in the list when its own code runs.
    menu->Initialize();
}

Menu* MenuManager::GetMenu(std::string_view name) const {
    const auto filed = menusInDictionnary.find(name);
    Menu* menu = filed != menusInDictionnary.end() ? filed->second.Get() : nullptr;
    if (!menu) engine::Log::Error(engine::Log::Format("MenuManager: no menu named \"{0}\" is registered", name));
    return menu;
}

void MenuManager::RemoveMenu(Menu* menu) {
    if (!menu) return;
    const engine::Ref<Menu> removed(menu);
    // Only its own entry: another menu may be filed under the same name.
    const auto filed = menusInDictionnary.find(menu->ID());
    if (filed != menusInDictionnary.end() && filed->second == removed) menusInDictionnary.erase(filed);
    std::erase(menusInList, removed);
}

// Skips entries whose menu is gone. The result is a separate vector, so a state change during a
// caller's loop does not alter what it walks.
template <class Test>
std::vector<Menu*> MenuManager::MenusWhere(Test test) const {
    std::vector<Menu*> menus;
    for (const engine::Ref<Menu>& entry : menusInList)
        if (Menu* menu = entry.Get(); menu && test(*menu)) menus.push_back(menu);
    return menus;
}

std::vector<Menu*> MenuManager::DisplayedMenus() const {
    return MenusWhere([](const Menu& menu) { return menu.IsDisplayed(); });
}

std::vector<Menu*> MenuManager::ShownOrAlmostMenus() const {
    return MenusWhere([](const Menu& menu) { return menu.IsShownOrAlmost(); });
}

// Overlaps `DisplayedMenus`: a menu in state `Hide` is in both lists, one in `NotInit` in neither.
std::vector<Menu*> MenuManager::HiddenOrAlmostMenus() const {
    return MenusWhere([](const Menu& menu) { return menu.IsHiddenOrAlmost(); });
}

// Menus already in state `Hide` are not selected, so their running animation is left to finish.
void MenuManager::HideAllMenusImmediately() {
    for (Menu* menu : ShownOrAlmostMenus()) menu->HideImmediately();
}

void MenuManager::HideAllMenus(Callback callback) {
    const std::vector<Menu*> hiding = ShownOrAlmostMenus();
    // With no hide to report back, the callback has to run here.
    if (hiding.empty()) {
        if (callback) callback();
        return;
    }
    struct Completion {
        int pending = 0;
        Callback callback;
    };
    // Shared by the completions, because animated hides end after this function has returned.
    const auto completion = std::make_shared<Completion>();
    completion->callback = std::move(callback);
    for (Menu* menu : hiding) {
        ++completion->pending;
        menu->Hide([completion] {
            if (--completion->pending > 0 || !completion->callback) return;
            // Forgotten before it runs, so it runs once.
            const Callback done = std::move(completion->callback);
            // A moved-from `std::function` has an unspecified state, so it is emptied explicitly.
            completion->callback = nullptr;
            done();
        });
    }
}

void MenuManager::Block() {
    ++block;
    if (engine::SceneObject* object = blocker.Get()) object->SetActive(true);
}

// Blocks are counted so that overlapping animations can share one blocker: with two up, the first
// call leaves 1 and the blocker stays, the second reaches 0 and drops it.
void MenuManager::Unblock(bool force) {
    --block;
    if (block > 0 && !force) return;
    // Also absorbs a call without a matching `Block`: 0 becomes -1 and is put back to 0.
    block = 0;
    if (engine::SceneObject* object = blocker.Get()) object->SetActive(false);
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::MenuManager) {
    using TarvoTools::Menus::MenuManager;
    type.Base<engine::Behaviour>();
    type.Field("transitionIn", &MenuManager::transitionIn);
    type.Field("transitionOut", &MenuManager::transitionOut);
    type.Field("menuList", &MenuManager::menuList);
    type.Instance<&MenuManager::LiveInstance>();
    // Wrapped because a member pointer does not carry the default callback argument.
    type.Method("HideAllMenus", [](MenuManager& manager) { manager.HideAllMenus(); });
    type.Method("HideAllMenusImmediately", &MenuManager::HideAllMenusImmediately);
}
