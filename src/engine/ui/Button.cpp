/*
 * Raises onClick on a pointer click while the button is enabled and interactable and its canvas
 * groups allow it, and registers both fields for use by content.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const { return isActiveAndEnabled() && interactable && CanvasGroup::AllowsInteraction(*this); }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Button) {
    type.Base<engine::Behaviour>();
    type.Field("interactable", &engine::Button::interactable);
    type.Field("onClick", &engine::Button::onClick);
}
