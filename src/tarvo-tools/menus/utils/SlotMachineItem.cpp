#include "tarvo-tools/menus/utils/SlotMachineItem.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace TarvoTools::Menus::Utils {

void SlotMachineItem::SetSize(engine::Vector2 size) {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) {
        engine::Log::Error(engine::Log::Format("SlotMachineItem on \"{0}\": no rectTransform is set", name()));
        return;
    }
    // The size delta is what the rectangle adds to the stretch of its anchors over the parent.
    const engine::Rect parent = rect->parentRect();
    const engine::Vector2 stretch{parent.width * (rect->anchorMax().x - rect->anchorMin().x),
                                  parent.height * (rect->anchorMax().y - rect->anchorMin().y)};
    rect->SetSizeDelta(size - stretch);
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::SlotMachineItem) {
    type.Base<engine::Behaviour>();
    type.Field("rectTransform", &TarvoTools::Menus::Utils::SlotMachineItem::rectTransform);
}
