#pragma once
#include <limits>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace TarvoTools::Core::Extensions {

/// Scene-object conveniences: layers of whole trees, components added on demand, nearest components.
class SceneObjectX {
public:
    /// Sets the layer of `object` and, when `recursively`, of all its descendants.
    static void SetLayer(engine::SceneObject& object, int layer, bool recursively);

    /// The object's `T` component, added if it has none.
    template <class T>
    static T& GetOrAddComponent(engine::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return *object.AddComponent<T>();
    }

    /// Among all active `T` components of the loaded scenes, the one nearest to `center` (the first in
    /// scene order on ties), or null when there is none.
    template <class T>
    static T* FindClosestObjectsOfType(engine::Vector3 center) {
        T* closest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (T* candidate : engine::FindObjectsOfType<T>()) {
            const float distance = (candidate->transform().position() - center).sqrMagnitude();
            if (distance < best) {
                best = distance;
                closest = candidate;
            }
        }
        return closest;
    }
};

}  // namespace TarvoTools::Core::Extensions
