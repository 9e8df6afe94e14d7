#pragma once
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "tarvo-tools/core/patterns/Prototype.h"

namespace TarvoTools::Menus::Utils {

/// One entry of a `SlotMachine` reel: a pooled copy of the machine's item template. Derived items
/// override the hooks to show their content and react as they scroll into and out of view.
class SlotMachineItem : public Core::DesignPatterns::Prototype<SlotMachineItem> {
public:
    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }

    /// Told once when the machine adds it, with its index in the machine's list.
    virtual void AddedAtIndex(int /*index*/) {}
    /// It became the item in the machine's window.
    virtual void VisibilityStart() {}
    /// It left the machine's window.
    virtual void VisibilityEnd() {}
    /// Gives its rectangle this size, whatever its anchors.
    void SetSize(engine::Vector2 size);

    engine::Ref<engine::RectTransform> rectTransform;

protected:
    void OnClone() override {}
    void OnUnclone() override {}
};

}  // namespace TarvoTools::Menus::Utils
