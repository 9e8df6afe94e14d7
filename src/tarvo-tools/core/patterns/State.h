#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace TarvoTools::Core::DesignPatterns {

/// One state of a `StateMachineBehaviour<T>`: a component on the machine's scene object. The machine
/// calls `StartState` when it enters the state, `UpdateState`, `FixedUpdateState` and
/// `LateUpdateState` while it is current, and `EndState` when it leaves. Overrides of `StartState`
/// and `EndState` call this class's version, which keeps `Activate()`.
template <class T>
class State : public engine::Behaviour {
public:
    /// The machine this state belongs to (nullptr before it was added to one, or once it is gone).
    T* Context() const { return context.Get(); }
    /// True while this is the machine's current state.
    bool Activate() const { return activate; }

    virtual void InitializeState(T* stateMachine) { context = stateMachine; }
    virtual void StartState() { activate = true; }
    virtual void UpdateState() {}
    virtual void FixedUpdateState() {}
    virtual void LateUpdateState() {}
    virtual void EndState() { activate = false; }

    /// Asks the machine to switch to this state.
    void EnableState() {
        if (T* machine = context.Get()) machine->SwitchToState(this);
    }
    /// Asks the machine to switch to no state.
    void DisableState() {
        if (T* machine = context.Get()) machine->SwitchToState(static_cast<State*>(nullptr));
    }

private:
    engine::Ref<T> context;
    bool activate = false;
};

}  // namespace TarvoTools::Core::DesignPatterns
