#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A named thing in a scene: a tag, a physics layer, an active flag, exactly one `Transform` (a
/// `RectTransform` for UI objects, always the first component) and the components it owns. Children
/// hang under the transform and share the object's scene.
class SceneObject final : public Object {
public:
    /// Creates an active object at the root of `scene` (the active scene when null).
    static SceneObject* Create(std::string name = "SceneObject", Scene* scene = nullptr);
    /// Same, with a `RectTransform` as its transform.
    static SceneObject* CreateUI(std::string name = "SceneObject", Scene* scene = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0..31.
    int layer() const { return layer_; }
    /// Sets the layer; values outside 0..31 are refused with an error in the log.
    void SetLayer(int layer);
    /// Counts layer changes of every object, so a cache filtered by layer can tell that it is
    /// still fresh without reading each object's layer.
    static std::uint64_t layerChanges() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; components below it get `Awake`/`OnEnable` or `OnDisable`.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    /// Creates a component of type `T` and attaches it; it is awakened (and enabled) at once when
    /// the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AttachComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    /// Attaches an already created component (content loading creates them by type name).
    Component* AttachComponent(std::unique_ptr<Component> component);

    std::size_t componentCount() const { return components_.size(); }
    /// Some component of this object listens for visibility (`Component::listensForVisibility`).
    bool hasVisibilityListener() const { return visibilityListeners_ > 0; }
    Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

    /// The first component that is a `T`, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Appends every component that is a `T`.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// The first `T` on this object or an ancestor (active ones only unless asked).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// The first `T` on this object or a descendant, depth first (active ones only unless asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Appends every `T` on this object and its descendants, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    /// The first active object with this name, or with this path of names from a root ("A/B/C").
    static SceneObject* Find(std::string_view nameOrPath);
    /// The first active object with this tag.
    static SceneObject* FindWithTag(std::string_view tag);
    /// Every active object with this tag, in scene and hierarchy order.
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Keeps a root object alive across scene loads by moving it to the persistent scene.
    static void DontDestroyOnLoad(SceneObject* object);

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    SceneObject(std::string name, Scene* scene, bool ui);
    ~SceneObject() override;

    void RemoveComponent(Component* component);
    /// Counts a listening component in or out; tells every component when the object starts or stops
    /// having one.
    void CountVisibilityListener(int change);
    /// Recomputes the active-in-hierarchy flag of this subtree and runs the enable/disable hooks.
    void RefreshActivation();
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t visibilityListeners_ = 0;
};


template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        if (!includeInactive && !o.activeInHierarchy()) continue;
        if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (std::size_t i = 0; i < transform_->childCount(); ++i)
        if (T* found = transform_->GetChild(i)->sceneObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (std::size_t i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->sceneObject().GetComponentsInChildren(out, includeInactive);
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> void Component::GetComponents(std::vector<T*>& out) const { owner_->GetComponents(out); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    owner_->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
