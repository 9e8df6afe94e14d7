#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace BriskEngines::BriskCharacters {

template <class TCharacter = void>
class Module;

/// An always-on part of a character, run every step after its abilities. `Module<>` is the untyped
/// base the character lists; concrete modules derive from `Module<T>`.
template <>
class Module<void> : public engine::Behaviour {
public:
    /// Called once when the character is set up, after its abilities.
    virtual void InitializeModule() {}
    /// Every step, after the character wrote its new pose to its transform.
    virtual void UpdateModule(float /*deltaFixed*/) {}

protected:
    Module() = default;
};

/// A module of characters of type `TCharacter`, which it finds on its own object (or above it) when
/// it awakens.
template <class TCharacter>
class Module : public Module<> {
public:
    /// Derived classes that override `Awake` call this first.
    void Awake() override { briskCharacter = GetComponentInParent<TCharacter>(true); }

    /// The character, or nullptr when there is none.
    TCharacter* BriskCharacter() const { return briskCharacter.Get(); }

protected:
    engine::Ref<TCharacter> briskCharacter;
};

}  // namespace BriskEngines::BriskCharacters
