#include "engine/ui/GraphicRaycaster.h"

#include "engine/content/TypeRegistry.h"
#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

/// The component as a graphic, or nullptr: `dynamic_cast`'s answer, remembered per dynamic type.
/// A failed cast compares type names up the class tree, and a canvas holds many components that
/// are no graphic, walked every frame a finger is down; a type seen before costs a pointer compare.
Graphic* AsGraphic(Component* component) {
    struct Known {
        const std::type_info* type;
        bool graphic;
    };
    static std::array<Known, 64> known{};
    static std::size_t count = 0;
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    for (std::size_t i = 0; i < count; ++i)
        if (known[i].type == type) return known[i].graphic ? static_cast<Graphic*>(component) : nullptr;
    Graphic* graphic = dynamic_cast<Graphic*>(component);
    if (count < known.size()) known[count++] = {type, graphic != nullptr};
    return graphic;
}

/// The topmost hit graphic of `object`'s active subtree, or nullptr. Depth-first order is draw
/// order, so the walk goes backwards through it: later children (and theirs) before earlier ones,
/// all of them before the object's own graphics, last component first. The first hit is on top.
Graphic* TopmostIn(const SceneObject& object, Vector2 screenPoint) {
    if (!object.activeInHierarchy()) return nullptr;
    const Transform& t = object.transform();
    for (std::size_t i = t.childCount(); i-- > 0;)
        if (Graphic* hit = TopmostIn(t.GetChild(i)->sceneObject(), screenPoint)) return hit;
    for (std::size_t i = object.componentCount(); i-- > 0;) {
        Graphic* graphic = AsGraphic(object.GetComponentAt(i));
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        if (!graphic->ContainsScreenPoint(screenPoint)) continue;
        if (!CanvasGroup::AllowsRaycasts(*graphic)) continue;
        return graphic;
    }
    return nullptr;
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

std::span<GraphicRaycaster* const> GraphicRaycaster::active() { return EnabledList<GraphicRaycaster>::All(); }

void GraphicRaycaster::OnEnable() { EnabledList<GraphicRaycaster>::Add(this); }
void GraphicRaycaster::OnDisable() { EnabledList<GraphicRaycaster>::Remove(this); }
void GraphicRaycaster::PrepareWake() { EnabledList<GraphicRaycaster>::Expect(); }

Graphic* GraphicRaycaster::RaycastTopmost(Vector2 screenPoint) { return TopmostIn(sceneObject(), screenPoint); }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::GraphicRaycaster) {
    type.Base<engine::Behaviour>();
}
