/*
 * Runs a character's abilities and modules and decides which abilities may be active together.
 * Setup initializes them; each simulation step then updates the abilities in list order, writes
 * the resulting pose and updates the modules. Every start and stop made here goes through
 * `TryStartAbility` and `TryStopAbility`, which keep each ability's `activated` flag and the list
 * of active abilities in step. Hooks called from them may start or stop further abilities, which
 * is why the loops over that list recheck their index.
 */
#include "brisk/engines/kinematic/BriskCharacter.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_TYPE(BriskEngines::BriskCharacters::BriskCharacter) {
    using BriskEngines::BriskCharacters::BriskCharacter;
    type.Base<BriskEngines::Briskbody>();
    type.Field("collideLayerMask", &BriskCharacter::collideLayerMask);
    type.Field("characterLayer", &BriskCharacter::characterLayer);
    type.Field("abilities", &BriskCharacter::abilities);
    type.Field("modules", &BriskCharacter::modules);
}

namespace BriskEngines::BriskCharacters {

// The list position is the priority, and a smaller number ranks higher: index 0 beats index 3. An
// ability missing from the list gets -1, which compares as ahead of index 0.
std::int32_t BriskCharacter::Priority(const Ability<>* ability) const {
    const auto found = std::find(abilities.begin(), abilities.end(), engine::Ref<Ability<>>(const_cast<Ability<>*>(ability)));
    return found == abilities.end() ? -1 : static_cast<std::int32_t>(found - abilities.begin());
}

void BriskCharacter::Initialization() {
    // Every ability may be active at once; sized here so starting one never allocates mid-step.
    activeAbilities.reserve(abilities.size());
    // Each ability is initialized and, if asked for, started before the next one is initialized,
    // so a start hook can't count on abilities further down the list being ready. The start is not
    // forced, so `CanStartAbility` can still refuse it.
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        Ability<>* ability = abilities[i].Get();
        if (!ability) continue;
        ability->InitializeAbility();
        if (ability->abilityActiveAtStart) TryStartAbility(ability, false);
    }
    for (const engine::Ref<Module<>>& entry : modules)
        if (Module<>* module = entry.Get()) module->InitializeModule();
}

// The pose is copied out, may be changed by the abilities through the transient fields, and is
// written back once. A position or rotation that an ability sets directly on the transform is
// overwritten by that write. Modules run afterwards and see the final pose.
void BriskCharacter::Simulate(float deltaFixed) {
    transientPosition = transform().position();
    transientRotation = transform().rotation();
    UpdateAbilities(deltaFixed);
    transform().SetPositionAndRotation(transientPosition, transientRotation);
    for (const engine::Ref<Module<>>& entry : modules)
        if (Module<>* module = entry.Get()) module->UpdateModule(deltaFixed);
}

void BriskCharacter::UpdateAbilities(float deltaFixed) {
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        Ability<>* ability = abilities[i].Get();
        if (!ability) continue;
        // Only one of the two branches runs, so an ability that stops here can't restart by itself
        // in the same turn. The update below reads the flag afresh: one that has just stopped gets
        // its inactive update in this very step, one that has just started its active update.
        if (ability->activated && ability->stopType == AbilityManagementTypes::Automatic)
            TryStopAbility(ability, false);
        else if (!ability->activated && ability->startType == AbilityManagementTypes::Automatic)
            TryStartAbility(ability, false);
        if (ability->activated)
            ability->UpdateActiveAbility(deltaFixed);
        else
            ability->UpdateInactiveAbility(deltaFixed);
    }
}

// Returns true only if the ability really started. `force` skips the ability's own
// `CanStartAbility` but not the vetoes of active abilities or the process rule. The vetoes come
// first, so a blocked start hasn't stopped anything yet.
bool BriskCharacter::TryStartAbility(Ability<>* ability, bool force) {
    if (!ability || ability->activated) return false;
    if (!force && !ability->CanStartAbility()) return false;
    for (std::size_t i = 0; i < activeAbilities.size(); ++i)
        if (Ability<>* active = activeAbilities[i].Get(); active && active->ShouldBlockAbilityStart(ability)) return false;
    // A negative process means the ability competes for none, so the priority contest is skipped.
    if (ability->process >= 0) {
        const std::int32_t priority = Priority(ability);
        // Walks backwards because `TryStopAbility` erases from this list. If the starter is at
        // index 2, an active rival at index 4 is stopped by force, while one at index 0 refuses
        // the start.
        for (std::size_t i = activeAbilities.size(); i-- > 0;) {
            if (i >= activeAbilities.size()) continue;  // a stop hook stopped more than one
            Ability<>* other = activeAbilities[i].Get();
            if (!other || other->process != ability->process) continue;
            // Stopped ones stay stopped when a higher priority one refuses the start further down.
            if (Priority(other) < priority) return false;
            TryStopAbility(other, true);
        }
    }
    // Runs once the start can no longer be refused, so the new ability doesn't stop others in
    // vain.
    for (std::size_t i = activeAbilities.size(); i-- > 0;) {
        if (i >= activeAbilities.size()) continue;  // a stop hook stopped more than one
        Ability<>* other = activeAbilities[i].Get();
        if (other && ability->ShouldStopAbilityActivated(other)) TryStopAbility(other, true);
    }
    // Set before the hook, so `OnStartAbility` already sees the ability as active, and a nested
    // attempt to start it again returns false.
    ability->activated = true;
    ability->OnStartAbility();
    activeAbilities.emplace_back(ability);
    ++activeAbilityCount;
    return true;
}

// Returns false for an ability that isn't active; `force` skips only `CanStopAbility`.
bool BriskCharacter::TryStopAbility(Ability<>* ability, bool force) {
    if (!ability || !ability->activated) return false;
    if (!force && !ability->CanStopAbility()) return false;
    // Cleared before the hook, so a nested stop of the same ability returns at once instead of
    // recursing. The ability leaves the active list only after its hook has run.
    ability->activated = false;
    ability->OnStopAbility();
    std::erase(activeAbilities, engine::Ref<Ability<>>(ability));
    // Taken from the list size rather than decremented, because the stop hook may itself have
    // changed the list.
    activeAbilityCount = static_cast<std::int32_t>(activeAbilities.size());
    return true;
}

// Returns the first match in the active list, or null. Passing -1 finds an active ability that
// belongs to no process.
Ability<>* BriskCharacter::GetActiveAbilityInProcess(std::int32_t process) const {
    for (const engine::Ref<Ability<>>& entry : activeAbilities)
        if (Ability<>* ability = entry.Get(); ability && ability->process == process) return ability;
    return nullptr;
}

void BriskCharacter::AddExtraCollider(engine::Collider* collider) {
    if (!collider) return;
    // The old layer is saved before `SetLayer` replaces it. The two vectors are parallel: entry i
    // of one belongs to entry i of the other, so they must grow and shrink together.
    extraCollidersLayer.push_back(collider->sceneObject().layer());
    collider->sceneObject().SetLayer(characterLayer);
    extraColliders.emplace_back(collider);
}

// Gives the collider's object back the layer saved at the same index, then erases both entries. A
// collider that was never added is ignored.
void BriskCharacter::RemoveExtraCollider(engine::Collider* collider) {
    const auto found = std::find(extraColliders.begin(), extraColliders.end(), engine::Ref<engine::Collider>(collider));
    if (found == extraColliders.end()) return;
    const auto index = found - extraColliders.begin();
    if (collider) collider->sceneObject().SetLayer(extraCollidersLayer[static_cast<std::size_t>(index)]);
    extraColliders.erase(found);
    extraCollidersLayer.erase(extraCollidersLayer.begin() + index);
}

}  // namespace BriskEngines::BriskCharacters
