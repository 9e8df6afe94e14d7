#pragma once
#include <algorithm>
#include <typeinfo>
#include <vector>

#include "brisk/patterns/State.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace BriskKit::DesignPatterns {

/// A state machine whose states are the `State<T>` components of its own scene object (T is the
/// concrete machine). At most one state is active; it starts with none. Every frame, physics step
/// and after-updates beat is passed on to the active state.
template <class T>
class ComponentStateMachine : public engine::Behaviour {
public:
    using StateType = BriskKit::DesignPatterns::State<T>;

    /// The states, in the order they were added.
    const std::vector<engine::Ref<StateType>>& States() const { return states; }
    /// The active state, or nullptr.
    StateType* State() const { return state.Get(); }

    /// Appends `newState` and makes this machine its context.
    void AddState(StateType* newState) {
        if (!newState) {
            engine::Log::Error(engine::Log::Format("ComponentStateMachine.AddState on \"{0}\": the state is null", name()));
            return;
        }
        states.emplace_back(newState);
        newState->InitializeState(static_cast<T*>(this));
    }

    /// Removes `oldState` from the list; an active state stays active.
    void RemoveState(StateType* oldState) {
        std::erase_if(states, [&](const engine::Ref<StateType>& s) { return s.Get() == oldState; });
    }

    /// The first state whose exact class is `type`, or nullptr.
    StateType* GetState(const std::type_info& type) const {
        for (const engine::Ref<StateType>& s : states)
            if (StateType* candidate = s.Get(); candidate && typeid(*candidate) == type) return candidate;
        return nullptr;
    }
    template <class S>
    S* GetState() const { return static_cast<S*>(GetState(typeid(S))); }

    /// Switches to the state of exact class `type`; nothing happens when there is none.
    void SwitchToState(const std::type_info& type) {
        if (StateType* found = GetState(type)) SwitchToState(found);
    }
    template <class S>
    void SwitchToState() { SwitchToState(typeid(S)); }

    /// Ends the active state and starts `next` (nullptr: no state). Switching to the state that is
    /// already active does nothing.
    void SwitchToState(StateType* next) {
        StateType* active = State();
        if (next == active) return;
        if (active) active->EndState();
        state = next;
        if (next) next->StartState();
    }

    /// Collects every state component of its scene object, in component order.
    void Awake() override {
        std::vector<StateType*> found;
        GetComponents(found);
        for (StateType* s : found) AddState(s);
    }
    void Update() override {
        if (StateType* active = State()) active->UpdateState();
    }
    void FixedUpdate() override {
        if (StateType* active = State()) active->FixedUpdateState();
    }
    void LateUpdate() override {
        if (StateType* active = State()) active->LateUpdateState();
    }

protected:
    ComponentStateMachine() = default;

    std::vector<engine::Ref<StateType>> states;
    engine::Ref<StateType> state;
};

}  // namespace BriskKit::DesignPatterns
