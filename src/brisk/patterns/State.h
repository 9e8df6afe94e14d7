#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace BriskKit::DesignPatterns {

/// One state of a `ComponentStateMachine<T>`, a component on the machine's own scene object. The
/// machine calls `StartState` when it becomes active, `EndState` when it stops being so, and the
/// three update operations on the beats while it is active.
template <class T>
class State : public engine::Behaviour {
public:
    /// The machine that owns this state, or nullptr before it was added to one.
    T* Context() const { return context.Get(); }
    /// True while this is the machine's active state.
    bool Activate() const { return activate; }

    /// Stores the owning machine; the machine calls it when it adds the state.
    virtual void InitializeState(T* stateMachine) { context = stateMachine; }
    virtual void StartState() { activate = true; }
    virtual void UpdateState() {}
    virtual void FixedUpdateState() {}
    virtual void LateUpdateState() {}
    virtual void EndState() { activate = false; }

    /// Asks the machine to make this the active state.
    void EnableState() {
        if (T* machine = RequireContext("EnableState")) machine->SwitchToState(this);
    }
    /// Asks the machine to switch to no state.
    void DisableState() {
        if (T* machine = RequireContext("DisableState")) machine->SwitchToState(nullptr);
    }

protected:
    State() = default;

    engine::Ref<T> context;
    bool activate = false;

private:
    T* RequireContext(const char* operation) const {
        T* machine = Context();
        if (!machine)
            engine::Log::Error(engine::Log::Format("State.{0} on \"{1}\": the state belongs to no state machine",
                                                   operation, name()));
        return machine;
    }
};

}  // namespace BriskKit::DesignPatterns
