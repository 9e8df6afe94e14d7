#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>

#include "brisk/engines/kinematic/AbilityAttributes.h"
#include "brisk/engines/kinematic/AbilityManagementTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace BriskEngines::BriskCharacters {

class BriskCharacter;

template <class TCharacter = void>
class Ability;

/// One action of a character (walking, jumping…). The character arbitrates between its abilities:
/// they start and stop by priority, exclusive processes and the blocking rules the abilities state.
/// `Ability<>` is the untyped base the character lists; concrete abilities derive from `Ability<T>`.
template <>
class Ability<void> : public engine::Behaviour {
public:
    bool AbilityActiveAtStart() const { return abilityActiveAtStart; }
    bool Activated() const { return activated; }
    std::int32_t Process() const { return process; }
    AbilityManagementTypes StartType() const { return startType; }
    AbilityManagementTypes StopType() const { return stopType; }
    /// The ability's class name without its namespace (the object's own name is `name()`).
    std::string Name() const;

    /// True when the ability's exact class is `T`.
    template <class T>
    bool Is() const {
        return typeid(*this) == typeid(T);
    }

    /// Called once when the character is set up, before the ability may start.
    virtual void InitializeAbility() {}
    /// Every step while active, after the start/stop arbitration.
    virtual void UpdateActiveAbility(float /*deltaFixed*/) {}
    /// Every step while inactive.
    virtual void UpdateInactiveAbility(float /*deltaFixed*/) {}
    virtual bool CanStartAbility() { return true; }
    virtual void OnStartAbility() {}
    virtual bool CanStopAbility() { return true; }
    virtual void OnStopAbility() {}
    /// Asked of every active ability when `ability` wants to start: true keeps it from starting.
    virtual bool ShouldBlockAbilityStart(Ability<>* /*ability*/) { return false; }
    /// Asked of the starting ability for every active one: true stops that one.
    virtual bool ShouldStopAbilityActivated(Ability<>* /*ability*/) { return false; }

    /// Designer field: start the ability when the character is set up.
    bool abilityActiveAtStart = false;

protected:
    Ability() = default;
    /// Applies the class's declarations (`AbilityProcessAttribute`, `AbilityStartTypeAttribute`,
    /// `AbilityStopTypeAttribute`, in any order).
    template <class First, class... Rest>
    explicit Ability(First first, Rest... rest) {
        Declare(first);
        (Declare(rest), ...);
    }

private:
    friend class BriskCharacter;
    void Declare(AbilityProcessAttribute declaration) { process = declaration.value; }
    void Declare(AbilityStartTypeAttribute declaration) { startType = declaration.value; }
    void Declare(AbilityStopTypeAttribute declaration) { stopType = declaration.value; }

    bool activated = false;
    std::int32_t process = -1;
    AbilityManagementTypes startType = AbilityManagementTypes::Automatic;
    AbilityManagementTypes stopType = AbilityManagementTypes::Automatic;
};

/// An ability of characters of type `TCharacter`: it finds its character on its own object (or
/// above it) when it awakens, and can ask it to start or stop this ability.
template <class TCharacter>
class Ability : public Ability<> {
public:
    /// Derived classes that override `Awake` call this first.
    void Awake() override { briskCharacter = GetComponentInParent<TCharacter>(true); }

    /// `TryStartAbility(this, force)` of the character.
    bool TryStartAbility(bool force) {
        TCharacter* character = briskCharacter.Get();
        if (!character) return ReportNoCharacter();
        return character->TryStartAbility(this, force);
    }
    /// `TryStopAbility(this, force)` of the character.
    bool TryStopAbility(bool force) {
        TCharacter* character = briskCharacter.Get();
        if (!character) return ReportNoCharacter();
        return character->TryStopAbility(this, force);
    }

protected:
    using Ability<>::Ability;

    engine::Ref<TCharacter> briskCharacter;

private:
    bool ReportNoCharacter() const {
        engine::Log::Error(engine::Log::Format("{0}: ability {1} has no character", name(), Name()));
        return false;
    }
};

}  // namespace BriskEngines::BriskCharacters
