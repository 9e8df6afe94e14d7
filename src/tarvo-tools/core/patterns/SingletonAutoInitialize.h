#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tarvo-tools/core/patterns/ExecutionOrders.h"

namespace TarvoTools::Core::DesignPatterns {

template <class T = void>
class SingletonAutoInitialize;

/// Base of every service created automatically before the first scene (`SingletonAutoInitialize<T>`);
/// a plain scene component running before the scene singletons.
template <>
class SingletonAutoInitialize<void> : public engine::Behaviour {
public:
    int executionOrder() const override { return SingletonAutoInitializeExecutionOrder; }
};

/// A service component of which one instance is created, on its own scene object that survives scene
/// loads, before the first scene loads. Register the class with `TARVO_SINGLETON_AUTO_INITIALIZE`
/// (SingletonRegistry.h) in its .cpp. `Instance()` never creates anything: it is the most recently
/// created component of `T`, or nullptr. A derived class that overrides `Awake` or `OnDestroy` calls
/// this class's version first.
template <class T>
class SingletonAutoInitialize : public SingletonAutoInitialize<void> {
public:
    static T* Instance() { return _instance.Get(); }

    void Awake() override { _instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace TarvoTools::Core::DesignPatterns
