#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace TarvoTools::Menus {

/// A button that opens and closes a list of items: `ButtonSwitch` (what the button's click calls)
/// flips `state` and switches every item on or off with it. The items are closed whenever the
/// dropdown is enabled.
class EasyDropdown : public engine::Behaviour {
public:
    bool state = false;
    std::vector<engine::Ref<engine::SceneObject>> items;

    bool State() const { return state; }
    /// Adds `item` unless it is listed already.
    void AddItem(engine::SceneObject* item);
    /// Removes `item` if it is listed.
    void RemoveItem(engine::SceneObject* item);
    /// Flips `state`: true opens every item, false closes them.
    void ButtonSwitch();

    void OnEnable() override;

private:
    void SetItemsActive(bool active);
};

}  // namespace TarvoTools::Menus
