#pragma once
#include "brisk/patterns/ExecutionOrderAttribute.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace BriskKit::DesignPatterns {

template <class T = void>
class SingletonAutoLoad;

/// Base of every auto-loaded singleton: one object of each registered concrete class is created
/// before the first scene and survives every scene load (see `SingletonAutoLoadRegistry`). Written
/// `SingletonAutoLoad<>`.
template <>
class SingletonAutoLoad<void> : public engine::Behaviour {
public:
    static constexpr ExecutionOrderAttribute executionOrderAttribute{-1100};
    int executionOrder() const override { return executionOrderAttribute.ExecutionOrder; }

protected:
    SingletonAutoLoad() = default;
};

/// An auto-loaded singleton of class `T`: registers itself as `Instance` when created, without
/// looking for an earlier one. Register the class with `BRISK_REGISTER_SINGLETON_AUTOLOAD(T)` in its
/// .cpp file. Subclasses that override `Awake` call this base first.
template <class T>
class SingletonAutoLoad : public SingletonAutoLoad<void> {
public:
    /// The instance, or nullptr before it was created (or after it was destroyed).
    static T* Instance() { return _instance.Get(); }

    void Awake() override { _instance = static_cast<T*>(this); }

protected:
    SingletonAutoLoad() = default;

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace BriskKit::DesignPatterns
