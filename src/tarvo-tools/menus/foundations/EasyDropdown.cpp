/*
 * Turns a list of scene objects on or off together. Flipping and enabling both go through one
 * helper that walks the list, while adding and removing only edit the list.
 */
#include "tarvo-tools/menus/foundations/EasyDropdown.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Menus {

void EasyDropdown::AddItem(engine::SceneObject* item) {
    const engine::Ref<engine::SceneObject> added(item);
    // Null is ignored and a listed item is not appended again: adding A, B, A leaves A, B.
    if (item && std::find(items.begin(), items.end(), added) == items.end()) items.push_back(added);
}

void EasyDropdown::RemoveItem(engine::SceneObject* item) {
    if (item) std::erase(items, engine::Ref<engine::SceneObject>(item));
}

void EasyDropdown::ButtonSwitch() {
    state = !state;
    SetItemsActive(state);
}

void EasyDropdown::OnEnable() { SetItemsActive(false); }

void EasyDropdown::SetItemsActive(bool active) {
    // The list holds references, not objects, so an entry whose object is gone yields null and is
    // skipped.
    for (const engine::Ref<engine::SceneObject>& item : items)
        if (engine::SceneObject* object = item.Get()) object->SetActive(active);
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::EasyDropdown) {
    using TarvoTools::Menus::EasyDropdown;
    type.Base<engine::Behaviour>();
    type.Field("state", &EasyDropdown::state);
    type.Field("items", &EasyDropdown::items);
    type.Method("ButtonSwitch", &EasyDropdown::ButtonSwitch);
    type.Method("AddItem", &EasyDropdown::AddItem);
    type.Method("RemoveItem", &EasyDropdown::RemoveItem);
}
