#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "brisk/engines/kinematic/Ability.h"
#include "brisk/engines/kinematic/Briskbody.h"
#include "brisk/engines/kinematic/Module.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class Collider;
}

namespace BriskEngines::BriskCharacters {

/// A kinematic body whose behaviour is split into abilities, arbitrated by priority (earlier in
/// `abilities` wins), and modules that run every step. Each step builds the new pose in
/// `TransientPosition`/`TransientRotation`, which the abilities edit and the step writes back to
/// the transform. Characters always sit in the character layer and never become physics bodies.
class BriskCharacter : public Briskbody {
public:
    static constexpr BriskbodyAttribute briskbodyAttribute{LayerRangeTypes::Character, false, BodyTypes::Kinematic};

    BriskCharacter() : Briskbody(briskbodyAttribute) {}

    std::int32_t CollideLayerMask() const { return collideLayerMask; }
    std::int32_t CharacterLayer() const { return characterLayer; }
    const engine::Vector3& TransientPosition() const { return transientPosition; }
    void TransientPosition(const engine::Vector3& value) { transientPosition = value; }
    const engine::Quaternion& TransientRotation() const { return transientRotation; }
    void TransientRotation(const engine::Quaternion& value) { transientRotation = value; }
    /// The active abilities, in the order they started.
    const std::vector<engine::Ref<Ability<>>>& ActiveAbilities() const { return activeAbilities; }
    std::int32_t ActiveAbilityCount() const { return activeAbilityCount; }

    /// Starts `ability` unless it is active, refuses to start (ignored with `force`), is blocked by
    /// an active ability, or meets an active one of its process that has a higher priority. Lower
    /// priority ones of its process, and those it says to stop, are stopped. True when it started.
    bool TryStartAbility(Ability<>* ability, bool force);
    /// Stops `ability` unless it is inactive or refuses to stop (ignored with `force`).
    bool TryStopAbility(Ability<>* ability, bool force);
    /// The first listed ability whose exact class is `T`, or nullptr.
    template <class T>
    T* GetAbility() const {
        return FirstOfExactType<T>(abilities);
    }
    /// True when an active ability's exact class is `T`.
    template <class T>
    bool AbilityIsActive() const {
        return FirstOfExactType<T>(activeAbilities) != nullptr;
    }
    /// The first active ability of `process`, or nullptr.
    Ability<>* GetActiveAbilityInProcess(std::int32_t process) const;
    /// The first listed module whose exact class is `T`, or nullptr.
    template <class T>
    T* GetModule() const {
        return FirstOfExactType<T>(modules);
    }

    /// Takes `collider` into the character: it moves to `characterLayer` until removed.
    void AddExtraCollider(engine::Collider* collider);
    /// Gives a collider taken in with `AddExtraCollider` its layer back.
    void RemoveExtraCollider(engine::Collider* collider);

    void Simulate(float deltaFixed) override;

    /// Designer fields.
    std::int32_t collideLayerMask = engine::Physics::AllLayers;
    std::int32_t characterLayer = 0;
    std::vector<engine::Ref<Ability<>>> abilities;
    std::vector<engine::Ref<Module<>>> modules;

protected:
    void Initialization() override;

    engine::Vector3 transientPosition;
    engine::Quaternion transientRotation;

private:
    template <class T, class List>
    static T* FirstOfExactType(const List& list) {
        for (const auto& entry : list)
            if (auto* item = entry.Get(); item && typeid(*item) == typeid(T)) return static_cast<T*>(item);
        return nullptr;
    }
    void UpdateAbilities(float deltaFixed);
    std::int32_t Priority(const Ability<>* ability) const;

    std::vector<engine::Ref<Ability<>>> activeAbilities;
    std::int32_t activeAbilityCount = 0;
    std::vector<engine::Ref<engine::Collider>> extraColliders;
    std::vector<std::int32_t> extraCollidersLayer;
};

}  // namespace BriskEngines::BriskCharacters
