#pragma once
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace TarvoTools::Core::Extensions {

/// Direct children of a transform, and their safe destruction.
class TransformX {
public:
    /// The direct children, in order.
    static std::vector<engine::Transform*> GetOnlyChildren(const engine::Transform& container);

    /// The direct children that carry a `T` component, in order.
    template <class T>
    static std::vector<engine::Transform*> GetOnlyChildrenOfType(const engine::Transform& container) {
        std::vector<engine::Transform*> children;
        for (std::size_t i = 0; i < container.childCount(); ++i) {
            engine::Transform* child = container.GetChild(i);
            if (child->sceneObject().GetComponent<T>()) children.push_back(child);
        }
        return children;
    }

    /// Destroys the scene objects of the direct children at the end of the frame, whatever
    /// `forceImmediate` says.
    static void SafeDestroyChildren(const engine::Transform& container, bool forceImmediate = false);

    /// The same for the children that carry a `T` component.
    template <class T>
    static void SafeDestroyChildrenOfType(const engine::Transform& container, bool forceImmediate = false) {
        DestroyObjectsOf(GetOnlyChildrenOfType<T>(container), forceImmediate);
    }

private:
    static void DestroyObjectsOf(const std::vector<engine::Transform*>& children, bool forceImmediate);
};

}  // namespace TarvoTools::Core::Extensions
