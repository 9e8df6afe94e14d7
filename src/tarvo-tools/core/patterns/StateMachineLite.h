#pragma once
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Time.h"
#include "tarvo-tools/core/patterns/StateMachineUpdater.h"
#include "tarvo-tools/core/patterns/StateMethodCache.h"

namespace TarvoTools::Core::DesignPatterns {

/// A state machine over the enumeration `T` for plain objects: `objectTarget` supplies each state's
/// callbacks. It enters `initialState` when constructed, and is driven by the `StateMachineUpdater`
/// that exists at construction (or by calling `Update`, `FixedUpdate` and `LateUpdate` directly when
/// there is none) until `Destroy()` or its destruction. A null `objectTarget` throws
/// `std::invalid_argument`. `ElapsedTimeInState` counts scaled frame
/// time from the moment the state was entered.
template <class T>
class StateMachineLite {
    static_assert(std::is_enum_v<T>, "StateMachineLite<T> runs over an enumeration of states");

public:
    StateMachineLite(StateMachineLiteTarget<T>* inObjectTarget, T initialState)
        : objectTarget(inObjectTarget), _state(initialState), previousState(initialState) {
        if (!inObjectTarget) throw std::invalid_argument("StateMachineLite: objectTarget is null");
        _stateMethods = &MethodsOf(initialState);
        Call(_stateMethods->startState);
        if (StateMachineUpdater* relay = StateMachineUpdater::Instance()) {
            updater = relay;
            relay->OnUpdate().AddListener(this, &StateMachineLite::Update);
            relay->OnFixedUpdate().AddListener(this, &StateMachineLite::FixedUpdate);
            relay->OnLateUpdate().AddListener(this, &StateMachineLite::LateUpdate);
        }
    }
    StateMachineLite(const StateMachineLite&) = delete;
    StateMachineLite& operator=(const StateMachineLite&) = delete;
    ~StateMachineLite() { Destroy(); }

    T State() const { return _state; }
    T PreviousState() const { return previousState; }
    /// Ends the current state and enters `next`; setting the current state again does nothing.
    void SetState(T next) {
        if (next == _state) return;
        Call(_stateMethods->endState);
        previousState = _state;
        _state = next;
        elapsedTimeInState = 0.0f;
        _stateMethods = &MethodsOf(next);
        Call(_stateMethods->startState);
    }
    float ElapsedTimeInState() const { return elapsedTimeInState; }

    /// Stops the updater from driving this machine.
    void Destroy() {
        if (StateMachineUpdater* relay = updater.Get()) {
            relay->OnUpdate().RemoveListener(this, &StateMachineLite::Update);
            relay->OnFixedUpdate().RemoveListener(this, &StateMachineLite::FixedUpdate);
            relay->OnLateUpdate().RemoveListener(this, &StateMachineLite::LateUpdate);
        }
        updater.Reset();
    }

    /// The per-frame pass: advances the elapsed time, then runs the state's update.
    void Update() {
        elapsedTimeInState += engine::Time::deltaTime();
        Call(_stateMethods->updateState);
    }
    void FixedUpdate() { Call(_stateMethods->fixedUpdateState); }
    void LateUpdate() { Call(_stateMethods->lateUpdateState); }

private:
    static void Call(const std::function<void()>& callback) {
        if (callback) callback();
    }
    StateMethodCache& MethodsOf(T state) {
        auto it = _stateCache.find(state);
        if (it == _stateCache.end()) it = _stateCache.emplace(state, objectTarget->StateMethods(state)).first;
        return it->second;
    }

    StateMachineLiteTarget<T>* objectTarget;
    T _state;
    T previousState;
    float elapsedTimeInState = 0.0f;
    std::unordered_map<T, StateMethodCache> _stateCache;
    StateMethodCache* _stateMethods = nullptr;
    engine::Ref<StateMachineUpdater> updater;
};

}  // namespace TarvoTools::Core::DesignPatterns
