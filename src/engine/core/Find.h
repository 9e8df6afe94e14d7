#pragma once
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {

template <class Visit>
void WalkSubtree(const Transform& t, bool includeInactive, Visit& visit) {
    const SceneObject& o = t.sceneObject();
    if (!includeInactive && !o.activeInHierarchy()) return;
    visit(o);
    for (std::size_t i = 0; i < t.childCount(); ++i) WalkSubtree(*t.GetChild(i), includeInactive, visit);
}

/// Every object of every loaded scene (then the persistent one), roots in order, depth first.
template <class Visit>
void WalkAllObjects(bool includeInactive, Visit&& visit) {
    // Scene by scene without a list of them: per-frame callers allocate nothing here.
    const auto walkScene = [&](const Scene& scene) {
        for (const SceneObject* root : scene.roots()) WalkSubtree(root->transform(), includeInactive, visit);
    };
    const std::size_t count = SceneManager::sceneCount();
    for (std::size_t i = 0; i < count; ++i)
        if (const Scene* scene = SceneManager::GetSceneAt(i)) walkScene(*scene);
    walkScene(*SceneManager::persistentScene());
}

}  // namespace detail

/// Every `T` on objects of the loaded scenes, in scene and hierarchy order; objects inactive in the
/// hierarchy are skipped unless asked.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    detail::WalkAllObjects(includeInactive, [&](const SceneObject& o) { o.GetComponents(found); });
    return found;
}

/// The first `T` in the same order, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::WalkAllObjects(includeInactive, [&](const SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

}  // namespace engine
