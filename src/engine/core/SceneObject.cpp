/*
 * Builds scene objects, switches them and their subtrees on and off, takes them apart and looks
 * them up by name, path or tag. The hierarchy lives in the transforms, so subtree work walks
 * transform children and steps back to their objects. SetActive and DestroyNow both go through
 * RefreshActivation, which hands components to Lifecycle when the effective state changes. The
 * transform is component 0 from construction on, and teardown relies on that.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Puts the transform in directly rather than through AttachComponent, so it lands at index 0. A
// new object is a root with its own flag on, so it counts as active without asking a parent.
SceneObject::SceneObject(std::string name, Scene* scene, bool ui) : name_(std::move(name)), scene_(scene) {
    std::unique_ptr<Component> transform = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    transform_ = static_cast<Transform*>(transform.get());
    transform->owner_ = this;
    components_.push_back(std::move(transform));
    scene_->roots_.push_back(this);
    activeInHierarchy_ = true;
    Lifecycle::Activate(*transform_);
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    return new SceneObject(std::move(name), scene ? scene : SceneManager::activeScene(), false);
}

SceneObject* SceneObject::CreateUI(std::string name, Scene* scene) {
    return new SceneObject(std::move(name), scene ? scene : SceneManager::activeScene(), true);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(Log::Format("Layer {0} of \"{1}\" is outside 0..31", layer, name_));
        return;
    }
    if (layer != layer_) ++layerChanges_;
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

// An unchanged result ends the walk, as nothing changes for the children either. So
// SetActive(true) under an inactive parent is just remembered and takes effect when the parent
// comes on.
void SceneObject::RefreshActivation() {
    const Transform* parent = transform_->parent();
    const bool nowActive = activeSelf_ && !destroying_ && (!parent || parent->sceneObject().activeInHierarchy_);
    if (nowActive == activeInHierarchy_) return;
    // Stored before the hooks run, since the children read it and a hook that switches the object
    // again changes it. The component loop then stops, because the nested call has made its own
    // pass over them.
    activeInHierarchy_ = nowActive;
    const Ref<SceneObject> self(this);
    // Index loops: hooks may add components or children, or destroy things.
    for (std::size_t i = 0; i < components_.size() && self && activeInHierarchy_ == nowActive; ++i) {
        Component& c = *components_[i];
        if (nowActive)
            Lifecycle::Activate(c);
        else
            Lifecycle::Deactivate(c);
    }
    for (std::size_t i = 0; self && i < transform_->childCount(); ++i)
        transform_->GetChild(i)->sceneObject().RefreshActivation();
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (c->listensForVisibility()) CountVisibilityListener(1);
    if (activeInHierarchy_)
        Lifecycle::Activate(*c);
    else
        Lifecycle::AttachedAsleep(*c);
    return Ref<Component>(c).Get();  // Awake may have destroyed it
}

void SceneObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Read now because the erase frees the component. The count changes afterwards, so only the
    // remaining components are told.
    const bool listened = component->listensForVisibility();
    components_.erase(it);
    if (listened) CountVisibilityListener(-1);
}

// Going from 1 listener to 2 tells nobody; 0 to 1 and 1 to 0 do.
void SceneObject::CountVisibilityListener(int change) {
    const bool before = hasVisibilityListener();
    visibilityListeners_ = static_cast<std::uint32_t>(static_cast<int>(visibilityListeners_) + change);
    if (before == hasVisibilityListener()) return;
    // The list is read again at every step: a component told may add another.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnVisibilityListenersChanged();
}

void SceneObject::DestroyNow() {
    // Destruction hooks can lead back here, and only the first call does the work. The same flag
    // makes RefreshActivation compute inactive whatever activeSelf_ says.
    if (destroying_) return;
    const Ref<SceneObject> self(this);
    // Switch the subtree off first, so every OnDisable runs before any OnDestroy.
    destroying_ = true;
    RefreshActivation();
    if (!self) return;
    while (transform_->childCount() > 0) Object::DestroyImmediate(&transform_->GetChild(transform_->childCount() - 1)->sceneObject());
    // Last to first, stopping above the transform: with three components, indexes 2 and 1 go. The
    // size is checked again because destroying one may take others along. The transform is still
    // needed for detaching and is freed with the object.
    for (std::size_t i = components_.size(); i-- > 1;)
        if (i < components_.size()) Object::DestroyImmediate(components_[i].get());
    transform_->DetachFromParentOrScene();
    Lifecycle::Forget(*transform_);
    delete this;
}

namespace {

SceneObject* FindInSubtree(Transform& t, std::string_view name) {
    if (!t.sceneObject().activeInHierarchy()) return nullptr;
    if (t.sceneObject().name() == name) return &t.sceneObject();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (SceneObject* found = FindInSubtree(*t.GetChild(i), name)) return found;
    return nullptr;
}

template <class Visit>
void ForEachActiveObject(Transform& t, Visit& visit) {
    if (!t.sceneObject().activeInHierarchy()) return;
    visit(t.sceneObject());
    for (std::size_t i = 0; i < t.childCount(); ++i) ForEachActiveObject(*t.GetChild(i), visit);
}

/// Every loaded scene, the persistent one last.
std::vector<Scene*> SearchOrder() {
    std::vector<Scene*> scenes = SceneManager::loadedScenes();
    scenes.push_back(SceneManager::persistentScene());
    return scenes;
}

}  // namespace

// A plain name matches at any depth, a path only from a root: "A/B/C" looks for a root "A" and
// asks its transform for "B/C". If that finds nothing or an inactive object, later roots named "A"
// are still tried.
SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    const std::size_t slash = nameOrPath.find('/');
    for (Scene* scene : SearchOrder()) {
        for (SceneObject* root : scene->roots()) {
            if (slash == std::string_view::npos) {
                if (SceneObject* found = FindInSubtree(root->transform(), nameOrPath)) return found;
            } else if (root->activeInHierarchy() && root->name() == nameOrPath.substr(0, slash)) {
                Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
                if (t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
            }
        }
    }
    return nullptr;
}

// The visitor can't stop the walk, so it goes on over the active objects after a hit; the null
// check keeps the first match.
SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* result = nullptr;
    auto visit = [&](SceneObject& o) {
        if (!result && o.CompareTag(tag)) result = &o;
    };
    for (Scene* scene : SearchOrder())
        for (SceneObject* root : scene->roots()) ForEachActiveObject(root->transform(), visit);
    return result;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> result;
    auto visit = [&](SceneObject& o) {
        if (o.CompareTag(tag)) result.push_back(&o);
    };
    for (Scene* scene : SearchOrder())
        for (SceneObject* root : scene->roots()) ForEachActiveObject(root->transform(), visit);
    return result;
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Log::Warning(Log::Format("DontDestroyOnLoad only works for root objects; \"{0}\" has a parent", object->name()));
        return;
    }
    SceneManager::MoveObjectToScene(object, SceneManager::persistentScene());
}

// Changes only the scene pointers; the root lists are the caller's job.
void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (std::size_t i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->sceneObject().SetSceneRecursive(scene);
}

}  // namespace engine
