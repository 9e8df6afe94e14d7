#pragma once
#include <typeinfo>

#include "brisk/patterns/ExecutionOrderAttribute.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace BriskKit::DesignPatterns {

/// A scene singleton: the newest component of class `T` registers itself as `Instance` when it is
/// created and replaces (destroys) an older one. `Instance` never creates anything; `Instantiate`
/// does. Subclasses that override `Awake` or `OnDestroy` call this base first.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static constexpr ExecutionOrderAttribute executionOrderAttribute{-1000};
    int executionOrder() const override { return executionOrderAttribute.ExecutionOrder; }

    /// The registered live instance, or nullptr.
    static T* Instance() { return _instance.Get(); }

    /// Whether a live instance is registered.
    static bool IsInstantiated() { return static_cast<bool>(_instance); }

    /// Creates the instance unless one exists: a `T` is added to `sceneObject`, or to a new scene
    /// object named after T's full class name when none is given.
    static void Instantiate(engine::SceneObject* sceneObject = nullptr) {
        if (IsInstantiated()) return;
        if (!sceneObject) sceneObject = engine::SceneObject::Create(engine::TypeRegistry::NameOf(typeid(T)));
        sceneObject->AddComponent<T>();
    }

    /// Calls the instance's `OnUninstantiate()`, then destroys its scene object (at the end of the
    /// frame). The registration is dropped at once, so `IsInstantiated()` is false straight after.
    /// Does nothing without an instance.
    static void Uninstantiate() {
        T* instance = Instance();
        if (!instance) return;
        static_cast<Singleton*>(instance)->OnUninstantiate();
        _instance.Reset();
        engine::Object::Destroy(&instance->sceneObject());
    }

    /// Registers this component as the instance, destroying an earlier live one (that component
    /// only, not its scene object), then calls `OnInstantiate()`.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* earlier = Instance(); earlier && earlier != self) engine::Object::Destroy(earlier);
        _instance = self;
        OnInstantiate();
    }

    /// Clears the registration when it no longer names a live instance other than this one.
    void OnDestroy() override {
        if (T* current = Instance(); !current || current == static_cast<T*>(this)) _instance.Reset();
    }

protected:
    Singleton() = default;

    /// Called once when this component becomes the instance.
    virtual void OnInstantiate() {}
    /// Called by `Uninstantiate()` before the scene object goes away.
    virtual void OnUninstantiate() {}

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace BriskKit::DesignPatterns
