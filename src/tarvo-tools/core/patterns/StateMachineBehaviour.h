#pragma once
#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tarvo-tools/core/patterns/State.h"

namespace TarvoTools::Core::DesignPatterns {

/// A state machine whose states are `State<T>` components on its own scene object, found when the
/// machine is created. It starts with no current state; every frame, physics step and after-update
/// pass it forwards to the current state. `T` is the derived machine class itself. A derived class
/// that overrides `Awake` or the per-frame hooks calls this class's version.
template <class T>
class StateMachineBehaviour : public engine::Behaviour {
public:
    const std::vector<engine::Ref<State<T>>>& States() const { return states; }
    /// The current state, or nullptr.
    State<T>* CurrentState() const { return state.Get(); }

    /// Appends `newState` and binds it to this machine.
    void AddState(State<T>* newState) {
        if (!newState) return;
        states.push_back(newState);
        newState->InitializeState(static_cast<T*>(this));
    }
    void RemoveState(State<T>* removed) {
        std::erase_if(states, [removed](const engine::Ref<State<T>>& s) { return s.Get() == removed; });
    }

    /// The first state whose exact class is `type`, or nullptr.
    State<T>* GetState(std::type_index type) const {
        for (const engine::Ref<State<T>>& candidate : states)
            if (State<T>* s = candidate.Get(); s && std::type_index(typeid(*s)) == type) return s;
        return nullptr;
    }
    template <class S>
    S* GetState() const {
        return static_cast<S*>(GetState(typeid(S)));
    }

    /// Switches to the state of exact class `type`, when the machine has one.
    void SwitchToState(std::type_index type) {
        if (State<T>* found = GetState(type)) SwitchToState(found);
    }
    template <class S>
    void SwitchToState() {
        SwitchToState(std::type_index(typeid(S)));
    }
    /// Ends the current state and starts `next` (none: no current state). Switching to the current
    /// state does nothing.
    void SwitchToState(State<T>* next) {
        if (next == state.Get()) return;
        if (State<T>* current = state.Get()) current->EndState();
        state = next;
        if (next) next->StartState();
    }

    /// Creation handler: adds every state component of the scene object, in component order.
    void Awake() override {
        std::vector<State<T>*> found;
        GetComponents(found);
        for (State<T>* s : found) AddState(s);
    }
    void Update() override {
        if (State<T>* current = state.Get()) current->UpdateState();
    }
    void FixedUpdate() override {
        if (State<T>* current = state.Get()) current->FixedUpdateState();
    }
    void LateUpdate() override {
        if (State<T>* current = state.Get()) current->LateUpdateState();
    }

private:
    std::vector<engine::Ref<State<T>>> states;
    engine::Ref<State<T>> state;
};

}  // namespace TarvoTools::Core::DesignPatterns
