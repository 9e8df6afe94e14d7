/*
 * Child listing and destruction work in two steps: the direct children are first copied into a
 * vector, then that vector is walked to destroy their scene objects.
 */
#include "tarvo-tools/core/extensions/TransformX.h"

#include "tarvo-tools/core/extensions/ObjectX.h"

namespace TarvoTools::Core::Extensions {

std::vector<engine::Transform*> TransformX::GetOnlyChildren(const engine::Transform& container) {
    std::vector<engine::Transform*> children;
    children.reserve(container.childCount());
    for (std::size_t i = 0; i < container.childCount(); ++i) children.push_back(container.GetChild(i));
    return children;
}

void TransformX::SafeDestroyChildren(const engine::Transform& container, bool forceImmediate) {
    // The snapshot keeps the destruction loop from indexing a child list that may shrink under it.
    DestroyObjectsOf(GetOnlyChildren(container), forceImmediate);
}

void TransformX::DestroyObjectsOf(const std::vector<engine::Transform*>& children, bool forceImmediate) {
    for (engine::Transform* child : children) ObjectX::SafeDestroy(&child->sceneObject(), forceImmediate);
}

}  // namespace TarvoTools::Core::Extensions
