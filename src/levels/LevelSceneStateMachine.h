#pragma once
#include <algorithm>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "levels/LevelEvents.h"
#include "levels/LevelScene.h"
#include "tarvo-tools/core/patterns/EventBusHub.h"

namespace Levels {

/// A level root that runs the level's life as a state machine: it holds one object of each state
/// class, forwards the frame, physics-step and after-updates beats to the current state, and raises
/// each state's events on that state class's hub, so other components can follow the level without
/// a reference to it. `T` is the concrete level type; it adds its states in `BuildStates`.
template <class T>
class LevelSceneStateMachine : public LevelScenes::LevelScene<T> {
public:
    using Hub = TarvoTools::Core::DesignPatterns::EventBusHub;

    /// `State<>` is the base of every state; `State<S>` adds the hub of the state class `S`.
    template <class S = void, class Unused = void>
    class State;

    /// One state of the level: a plain object owned by the machine. The hooks do nothing unless a
    /// state overrides them.
    template <class Unused>
    class State<void, Unused> {
    public:
        virtual ~State() = default;

        /// The level this state belongs to; nullptr once it is gone.
        T* Level() const { return level.Get(); }
        virtual void SetLevel(T* value) { level = value; }
        /// The event hub of this state's class.
        virtual Hub& EventBusHubInstance() const = 0;

        virtual void OnStart() {}
        virtual void OnUpdate() {}
        virtual void OnFixedUpdate() {}
        virtual void OnLateUpdate() {}
        virtual void OnEnd() {}

    private:
        engine::Ref<T> level;
    };

    /// A state class `S` (the derived class itself) with its class-wide hub, created when the class is
    /// first used and kept for the whole run: it outlives every level, so listeners remove
    /// themselves.
    template <class S, class Unused>
    class State : public State<> {
    public:
        static Hub& EventBusHub() {
            static Hub hub;
            return hub;
        }
        static ::Levels::OnStartEvent& OnStartEvent() { return EventBusHub().template Get<::Levels::OnStartEvent>(); }
        static ::Levels::OnUpdateEvent& OnUpdateEvent() { return EventBusHub().template Get<::Levels::OnUpdateEvent>(); }
        static ::Levels::OnFixedUpdateEvent& OnFixedUpdateEvent() {
            return EventBusHub().template Get<::Levels::OnFixedUpdateEvent>();
        }
        static ::Levels::OnLateUpdateEvent& OnLateUpdateEvent() {
            return EventBusHub().template Get<::Levels::OnLateUpdateEvent>();
        }
        static ::Levels::OnEndEvent& OnEndEvent() { return EventBusHub().template Get<::Levels::OnEndEvent>(); }

        Hub& EventBusHubInstance() const override { return EventBusHub(); }
    };

    using StatePointer = std::shared_ptr<State<>>;

    /// The active state, or nullptr before the first switch.
    State<>* CurrentState() const { return currentState.get(); }
    const std::vector<StatePointer>& States() const { return states; }

    /// Appends `state` and binds it to this level. Its class's events are made on its hub here, at the
    /// level's creation, so that no switch or beat makes one in a frame of play (the first win).
    void AddState(StatePointer state) {
        if (!state) return;
        Hub& hub = state->EventBusHubInstance();
        hub.template Get<::Levels::OnStartEvent>();
        hub.template Get<::Levels::OnUpdateEvent>();
        hub.template Get<::Levels::OnFixedUpdateEvent>();
        hub.template Get<::Levels::OnLateUpdateEvent>();
        hub.template Get<::Levels::OnEndEvent>();
        state->SetLevel(static_cast<T*>(this));
        states.push_back(std::move(state));
    }
    /// Removes `state` from the list; a current state stays current until the next switch.
    void RemoveState(const State<>* state) {
        std::erase_if(states, [state](const StatePointer& candidate) { return candidate.get() == state; });
    }
    /// The first state whose class is exactly `type`, or nullptr.
    State<>* GetState(std::type_index type) const {
        const StatePointer* found = Find(type);
        return found ? found->get() : nullptr;
    }
    template <class S>
    S* GetState() const {
        return static_cast<S*>(GetState(typeid(S)));
    }

    /// Ends the current state (`OnEnd`, then its `OnEndEvent`) and starts `state` (`OnStart`, then its
    /// `OnStartEvent`); nullptr leaves no state current. Switching to the current state does nothing.
    void SwitchToState(const StatePointer& state) {
        if (state == currentState) return;
        if (const StatePointer previous = currentState) {
            previous->OnEnd();
            previous->EventBusHubInstance().template Get<::Levels::OnEndEvent>().Invoke();
        }
        currentState = state;
        if (state) {
            state->OnStart();
            state->EventBusHubInstance().template Get<::Levels::OnStartEvent>().Invoke();
        }
    }
    /// Switches to the state of exact class `type`; nothing when the level has none.
    void SwitchToState(std::type_index type) {
        if (const StatePointer* found = Find(type)) SwitchToState(*found);
    }
    template <class S>
    void SwitchToState() {
        SwitchToState(std::type_index(typeid(S)));
    }

    /// Builds the states after the level root's own creation steps.
    void Awake() override {
        Levels::Level<T>::Awake();
        BuildStates();
    }
    void Update() override { Beat<::Levels::OnUpdateEvent>(&State<>::OnUpdate); }
    void FixedUpdate() override { Beat<::Levels::OnFixedUpdateEvent>(&State<>::OnFixedUpdate); }
    void LateUpdate() override { Beat<::Levels::OnLateUpdateEvent>(&State<>::OnLateUpdate); }

protected:
    LevelSceneStateMachine() = default;

    /// Adds one object of each state class of the concrete level.
    virtual void BuildStates() = 0;

private:
    const StatePointer* Find(std::type_index type) const {
        const auto found = std::find_if(states.begin(), states.end(), [type](const StatePointer& candidate) {
            return std::type_index(typeid(*candidate)) == type;
        });
        return found == states.end() ? nullptr : &*found;
    }

    /// The hook of the current state, then its event (of the state that ran the hook, even if the
    /// hook switched).
    template <class Event>
    void Beat(void (State<>::*hook)()) {
        const StatePointer state = currentState;
        if (!state) return;
        ((*state).*hook)();
        state->EventBusHubInstance().template Get<Event>().Invoke();
    }

    std::vector<StatePointer> states;
    StatePointer currentState;
};

}  // namespace Levels
