/*
 * Sets a layer on one object or, by recursing through its transform's children, on its whole tree,
 * parents before children.
 */
#include "tarvo-tools/core/extensions/SceneObjectX.h"

namespace TarvoTools::Core::Extensions {

void SceneObjectX::SetLayer(engine::SceneObject& object, int layer, bool recursively) {
    object.SetLayer(layer);
    if (!recursively) return;
    const engine::Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) SetLayer(transform.GetChild(i)->sceneObject(), layer, true);
}

}  // namespace TarvoTools::Core::Extensions
