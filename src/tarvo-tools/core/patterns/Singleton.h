#pragma once
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tarvo-tools/core/patterns/ClassName.h"
#include "tarvo-tools/core/patterns/ExecutionOrders.h"
#include "tarvo-tools/core/patterns/SingletonAttribute.h"

namespace TarvoTools::Core::DesignPatterns {

/// A scene component of which at most one instance is live, reached through `Instance()`. The
/// instance is the one found in the loaded scenes or, when there is none, one created on first access
/// on a new scene object named after the class. `SingletonAttribute` (optional, on `T` or a base)
/// chooses whether it survives scene loads, whether a second instance replaces the first or is
/// removed, whether it is created on demand and what removing it destroys.
///
/// `T` is the derived class itself. A derived class that overrides `Awake` or `OnDestroy` calls this
/// class's version first. Once the application has started quitting nothing is created or replaced.
template <class T>
class Singleton : public engine::Behaviour {
public:
    int executionOrder() const override { return SingletonExecutionOrder; }

    /// The live instance, acquired first when there is none; nullptr when auto-creation is disabled
    /// and none exists, or while the application quits.
    static T* Instance() {
        if (!_instance) Acquire(nullptr, nullptr, false);
        return _instance.Get();
    }

    /// The live instance, or nullptr, never creating one: for code that only talks to a manager when
    /// the scene has one (a component tested alone, or running between scenes).
    static T* LiveInstance() { return _instance.Get(); }

    /// Makes `instance` (or, when null, a component found in the scenes or added to `host`, or to a
    /// new scene object) the live instance, whatever the class's auto-creation mode says.
    static void Instantiate(T* instance, engine::SceneObject* host) { Acquire(instance, host, true); }

    /// Destroys the live instance at the end of the frame: its whole scene object, or only the component.
    static void Uninstantiate(bool destroySceneObject) {
        T* live = _instance.Get();
        if (!live) return;
        if (destroySceneObject)
            engine::Object::Destroy(&live->sceneObject());
        else
            engine::Object::Destroy(live);
    }

    /// Creation handler: a component created while another is live is handled by the class's rules.
    void Awake() override {
        if (_instance.Get() != Self()) Acquire(Self(), nullptr, false);
    }

    /// Destruction handler: the live instance clears itself after `OnUninstantiate`.
    void OnDestroy() override {
        if (_instance.Get() != Self()) return;
        OnUninstantiate();
        _instance.Reset();
    }

    /// Hook for derived classes; the base never calls it.
    virtual void OnInstantiate() {}
    /// Called when the live instance is destroyed, before `Instance` forgets it.
    virtual void OnUninstantiate() {}

protected:
    /// The live instance without acquiring one (for derived classes).
    static T* instance() { return _instance.Get(); }
    /// True once the application has started quitting: from then on nothing is created.
    static bool onApplicationQuit() { return engine::Application::isQuitting(); }

private:
    T* Self() { return static_cast<T*>(this); }

    static void Remove(T* component) {
        if (SingletonAttributeOf<T>().Destroy == DestroyMode::SceneObject)
            engine::Object::Destroy(&component->sceneObject());
        else
            engine::Object::Destroy(component);
    }

    /// The first component of `T` on an active object of the loaded scenes that is not on its way out.
    static T* FindLive() {
        for (T* found : engine::FindObjectsOfType<T>())
            if (!found->destroyPending() && !found->sceneObject().destroyPending()) return found;
        return nullptr;
    }

    static void Acquire(T* candidate, engine::SceneObject* host, bool forcing) {
        if (onApplicationQuit()) return;
        constexpr SingletonAttribute attribute = SingletonAttributeOf<T>();
        if (T* live = _instance.Get()) {
            if (candidate == live) return;
            if (attribute.MultipleInstance == MultipleInstanceMode::Ignore) {
                if (candidate) {
                    Remove(candidate);
                    return;
                }
            } else {
                Remove(live);
            }
        }
        _instance = FindLive();
        if (!_instance && (forcing || attribute.AutoCreate == AutoCreateMode::Enable)) {
            engine::SceneObject* owner = host ? host : engine::SceneObject::Create(FullClassName<T>());
            // Adding the component runs its creation handler, which may already have adopted it.
            T* created = owner->AddComponent<T>();
            _instance = created;
        }
        if (attribute.DontDestroyOnLoad == DontDestroyOnLoadMode::Enable && _instance)
            engine::SceneObject::DontDestroyOnLoad(&_instance->sceneObject());
    }

    inline static engine::Ref<T> _instance;
};

}  // namespace TarvoTools::Core::DesignPatterns
