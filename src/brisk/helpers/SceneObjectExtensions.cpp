/*
 * Applies a layer to one object or, by recursion, to its whole subtree.
 */
#include "brisk/helpers/SceneObjectExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace BriskKit::SceneObjectExtensions {

void SetLayer(engine::SceneObject& sceneObject, int layer, bool recursively) {
    sceneObject.SetLayer(layer);
    if (!recursively) return;
    const engine::Transform& transform = sceneObject.transform();
    // Each child gets its layer before its own children do; an object without children ends the
    // recursion.
    for (std::size_t i = 0; i < transform.childCount(); ++i) SetLayer(transform.GetChild(i)->sceneObject(), layer, true);
}

}  // namespace BriskKit::SceneObjectExtensions
