#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

/// Plays an `AnimatorController` on a scene object: keeps its own parameter values and the playing
/// state, advances by `Time::deltaTime()` × `speed` × the state's speed every frame and takes the
/// first transition whose conditions hold (any-state transitions first, then the current state's,
/// in the controller's order; at most one per frame, none while a cross-fade runs).
///
/// During a cross-fade the destination is already the current state (it was entered when the fade
/// began); the source stays the previous state until the fade ends.
///
/// Parameters are reached by name or by the id `StringToHash` gives; neither allocates. A name the
/// controller lacks, or one used as the wrong type, is reported once per name and otherwise ignored.
class Animator : public Behaviour {
public:
    /// Playback rate of the whole state machine, cross-fades included; 0 freezes it.
    float speed = 1.0f;
    /// The state machine played. Binding happens on first use, and again whenever this changes or
    /// the controller goes away; binding resets parameters to their defaults and enters the
    /// default state.
    Ref<AnimatorController> controller;

    /// Called each time a state is entered (the default one on binding included), with its name.
    std::function<void(std::string_view stateName)> OnStateEntered;

    /// The id of a parameter name (32-bit FNV-1a), for lookups that skip hashing the name.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return static_cast<int>(hash);
    }

    /// A parameter named by its name or by its id; either converts to it implicitly.
    struct ParameterKey {
        constexpr ParameterKey(std::string_view parameterName) : name(parameterName), id(StringToHash(parameterName)) {}
        constexpr ParameterKey(const char* parameterName) : ParameterKey(std::string_view(parameterName)) {}
        ParameterKey(const std::string& parameterName) : ParameterKey(std::string_view(parameterName)) {}
        constexpr ParameterKey(int parameterId) : id(parameterId) {}

        std::string_view name;  ///< empty when given by id
        int id;
    };

    void SetFloat(ParameterKey key, float value);
    float GetFloat(ParameterKey key);
    void SetInteger(ParameterKey key, int value);
    int GetInteger(ParameterKey key);
    void SetBool(ParameterKey key, bool value);
    /// Reads a bool parameter, or whether a trigger is set.
    bool GetBool(ParameterKey key);
    /// Sets a trigger; it stays set until a transition that tests it fires, or `ResetTrigger`.
    void SetTrigger(ParameterKey key);
    void ResetTrigger(ParameterKey key);
    bool HasParameter(std::string_view name);

    /// Name of the current state; empty without a bound controller.
    std::string_view currentStateName();
    bool IsInState(std::string_view stateName) { return currentStateName() == stateName; }
    /// Playback position of the current state in its cycle, cycle offset included: a looping state
    /// wraps within [0, 1), any other holds at 1 once played through.
    float normalizedTime();
    bool IsInTransition();
    /// Weight of the current state during a cross-fade, from 0 to 1; 1 outside one.
    float transitionProgress();
    /// The state fading out during a cross-fade; empty outside one.
    std::string_view previousStateName();

    /// Jumps to a state at once, at `normalizedTime`, cancelling any cross-fade.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// Starts a cross-fade of `duration` seconds into a state, entered at `normalizedTime`.
    void CrossFade(std::string_view stateName, float duration, float normalizedTime = 0.0f);

    /// Compiles the controller ahead of the first binding, which then only resets and enters.
    void PrepareWake() override;
    void Awake() override;
    void Update() override;

private:
    struct Value {
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };
    struct Playback {
        int state = -1;
        /// Cycles played since the state was entered, not wrapped and without the cycle offset.
        float position = 0.0f;
    };

    /// Binds `controller` if it is not the one bound; false when there is no state to play.
    bool EnsureBound();
    /// The parameter a call means, or nullptr (after warning once) when it names none of `type`.
    /// Bool access also reaches triggers.
    Value* Resolve(ParameterKey key, AnimatorParameterType type);
    /// The state with this name, or -1 after warning once.
    int StateIndex(std::string_view name);
    /// True the first time it is asked about `id` since binding: the warnings about a name go out once.
    bool FirstWarning(int id);

    void Enter(int state, float normalizedTime, float fadeDuration);
    float StateRate(int state) const;
    float CycleOffset(int state) const;
    bool ConditionsHold(const AnimatorGraph::Transition& transition) const;
    bool ExitTimeReached(const AnimatorGraph::Transition& transition, float before, float after) const;
    /// Fires the first transition that may leave the current state; `before` is its position last frame.
    void TakeTransition(float before);
    void Fire(const AnimatorGraph::Transition& transition);

    /// Compiles `controller` into `graph_` and `compileProblems_`, and sizes `values_` for it.
    void Compile(const AnimatorController* target);

    Ref<AnimatorController> bound_;
    bool boundAlive_ = false;
    /// The controller `PrepareWake` compiled ahead, until the binding that uses it.
    Ref<AnimatorController> compiledAhead_;
    AnimatorGraph graph_;
    /// What compiling the bound controller found, reported when it is bound.
    std::vector<std::string> compileProblems_;
    std::vector<Value> values_;
    std::vector<int> warned_;
    Playback current_;
    int previousState_ = -1;  ///< the state fading out, -1 outside a cross-fade
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
};

}  // namespace engine
