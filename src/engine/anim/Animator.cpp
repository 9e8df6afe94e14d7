/*
 * Plays a compiled controller graph: one current state whose position advances in cycles, and
 * parameters that decide which transition is taken. The graph, the parameter values and the
 * playback position belong to one binding; `EnsureBound` makes it, and playback and parameter
 * calls go through it, so a swapped controller takes effect at the next call. `Update` advances
 * the position and, when no fade is running, looks for a transition. A transition that is taken
 * consumes its triggers and ends in `Enter`, as `Play` and `CrossFade` do for a known state.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

/// Fractional part in [0, 1), also for negative positions.
float Wrap01(float position) {
    // Subtracting the floor also works below zero: 2.25 gives 0.25 and -0.25 gives 0.75.
    const float wrapped = position - std::floor(position);
    // For a tiny negative position the subtraction can round up to exactly 1, which would break
    // the half-open range.
    return wrapped < 1.0f ? wrapped : 0.0f;
}

}  // namespace

// Compiles early and remembers for which controller, so that `EnsureBound` can skip the work.
// Problems found here are kept and logged at binding.
void Animator::PrepareWake() {
    if (!controller.Get()) return;
    Compile(controller.Get());
    compiledAhead_ = controller;
}

void Animator::Awake() { EnsureBound(); }

void Animator::Update() {
    if (!EnsureBound()) return;
    const float delta = Time::deltaTime() * speed;
    const float before = current_.position;
    // The position is not wrapped, even in a loop: exit times count whole cycles and compare it
    // with `before`.
    current_.position += delta * StateRate(current_.state);
    if (previousState_ >= 0) {
        // The absolute value lets a fade finish during backward playback too. Fade time follows
        // `speed`: a 0.25 s fade at speed 2 lasts 0.125 s.
        fadeElapsed_ += std::abs(delta);
        // Transitions wait until the fade is over; the frame that completes it goes on to test
        // them.
        if (fadeElapsed_ < fadeDuration_) return;
        previousState_ = -1;
    }
    TakeTransition(before);
}

bool Animator::EnsureBound() {
    const AnimatorController* target = controller.Get();
    // Binds again when the reference differs, or when the same reference gained or lost its live
    // target. The result tells whether there is a state to play.
    if (controller == bound_ && (target != nullptr) == boundAlive_) return current_.state >= 0;
    // Recorded before `Enter` below, whose callback may call back into the animator and must not
    // start a second binding.
    bound_ = controller;
    boundAlive_ = target != nullptr;
    // Reuses the early result only for the same, still living controller. It is forgotten right
    // after, so a later binding compiles afresh.
    if (!target || controller != compiledAhead_) Compile(target);
    compiledAhead_.Reset();
    // Without a target the compile step has left this list empty, so `target` is not read as null
    // here.
    for (const std::string& problem : compileProblems_)
        Log::Error(Log::Format("Animator on \"{0}\": controller \"{1}\": {2}", name(), target->name(), problem));
    // Filled in the order of the graph's parameters, so one index serves both lists. Values set
    // under the previous controller are lost.
    values_.clear();
    for (const AnimatorGraph::Parameter& parameter : graph_.parameters)
        values_.push_back({parameter.definition.defaultFloat, parameter.definition.defaultInt,
                           parameter.definition.defaultBool});
    warned_.clear();
    current_ = {};
    previousState_ = -1;
    if (graph_.defaultState >= 0) Enter(graph_.defaultState, 0.0f, 0.0f);
    return current_.state >= 0;
}

void Animator::Compile(const AnimatorController* target) {
    compileProblems_.clear();
    graph_ = target ? AnimatorGraph::Compile(*target, compileProblems_) : AnimatorGraph{};
    values_.reserve(graph_.parameters.size());
}

// ---- parameters

Animator::Value* Animator::Resolve(ParameterKey key, AnimatorParameterType type) {
    // Binding first means that a value set before the first update reaches the right controller
    // and is not reset later.
    EnsureBound();
    int index = graph_.FindParameter(key.id);
    // Different names can share an id, so a key that carries its name must match by name as well.
    if (index >= 0 && !key.name.empty() && graph_.parameters[index].definition.name != key.name) index = -1;
    if (index < 0) {
        if (FirstWarning(key.id)) {
            if (key.name.empty())
                Log::Warning(Log::Format("Animator on \"{0}\": no parameter with id {1}", name(), key.id));
            else
                Log::Warning(Log::Format("Animator on \"{0}\": no parameter \"{1}\"", name(), key.name));
        }
        return nullptr;
    }
    const AnimatorParameter& parameter = graph_.parameters[index].definition;
    // Bool access may also reach a trigger, but trigger access does not reach a plain bool.
    const bool fits = parameter.type == type ||
                      (type == AnimatorParameterType::Bool && parameter.type == AnimatorParameterType::Trigger);
    if (!fits) {
        if (FirstWarning(key.id))
            Log::Warning(Log::Format("Animator on \"{0}\": parameter \"{1}\" is of type {2}, not {3}", name(),
                                     parameter.name, ToString(parameter.type), ToString(type)));
        return nullptr;
    }
    // Valid only until the next binding, which refills the list.
    return &values_[index];
}

// Parameters and states share this list, so an id is reported once per binding, whichever
// complaint comes first.
bool Animator::FirstWarning(int id) {
    for (const int warned : warned_)
        if (warned == id) return false;
    warned_.push_back(id);
    return true;
}

void Animator::SetFloat(ParameterKey key, float value) {
    if (Value* v = Resolve(key, AnimatorParameterType::Float)) v->floatValue = value;
}
float Animator::GetFloat(ParameterKey key) {
    const Value* v = Resolve(key, AnimatorParameterType::Float);
    return v ? v->floatValue : 0.0f;
}
void Animator::SetInteger(ParameterKey key, int value) {
    if (Value* v = Resolve(key, AnimatorParameterType::Int)) v->intValue = value;
}
int Animator::GetInteger(ParameterKey key) {
    const Value* v = Resolve(key, AnimatorParameterType::Int);
    return v ? v->intValue : 0;
}
void Animator::SetBool(ParameterKey key, bool value) {
    if (Value* v = Resolve(key, AnimatorParameterType::Bool)) v->boolValue = value;
}
bool Animator::GetBool(ParameterKey key) {
    const Value* v = Resolve(key, AnimatorParameterType::Bool);
    return v && v->boolValue;
}
// Stays set until a transition conditioned on it fires or `ResetTrigger` clears it.
void Animator::SetTrigger(ParameterKey key) {
    if (Value* v = Resolve(key, AnimatorParameterType::Trigger)) v->boolValue = true;
}
void Animator::ResetTrigger(ParameterKey key) {
    if (Value* v = Resolve(key, AnimatorParameterType::Trigger)) v->boolValue = false;
}

bool Animator::HasParameter(std::string_view name) {
    EnsureBound();
    return graph_.FindParameter(name) >= 0;
}

// ---- states

std::string_view Animator::currentStateName() {
    // The view points into the graph, so it must not be kept across a new binding.
    return EnsureBound() ? std::string_view(graph_.states[current_.state].name) : std::string_view();
}

float Animator::normalizedTime() {
    if (!EnsureBound()) return 0.0f;
    // The offset is added on reading and not stored in the position. A sum of 1.5 reads as 0.5 in
    // a looping state and as 1 in any other.
    const float position = current_.position + CycleOffset(current_.state);
    return graph_.states[current_.state].loop ? Wrap01(position) : Mathf::Clamp01(position);
}

bool Animator::IsInTransition() {
    EnsureBound();
    return previousState_ >= 0;
}

float Animator::transitionProgress() {
    // No division by zero: `Enter` records a previous state only for a fade longer than 0.
    return IsInTransition() ? Mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
}

std::string_view Animator::previousStateName() {
    return IsInTransition() ? std::string_view(graph_.states[previousState_].name) : std::string_view();
}

void Animator::Play(std::string_view stateName, float normalizedTime) { CrossFade(stateName, 0.0f, normalizedTime); }

void Animator::CrossFade(std::string_view stateName, float duration, float normalizedTime) {
    EnsureBound();
    const int state = StateIndex(stateName);
    // An unknown state has been reported by now and leaves playback as it was.
    if (state >= 0) Enter(state, normalizedTime, duration);
}

int Animator::StateIndex(std::string_view name) {
    const int state = graph_.FindState(name);
    if (state < 0 && FirstWarning(StringToHash(name)))
        Log::Warning(Log::Format("Animator on \"{0}\": no state \"{1}\"", this->name(), name));
    return state;
}

void Animator::Enter(int state, float normalizedTime, float fadeDuration) {
    // Starting a fade during another drops the older outgoing state; the fade then runs from the
    // state that was current.
    previousState_ = fadeDuration > 0.0f ? current_.state : -1;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = fadeDuration;
    current_ = {state, normalizedTime};
    // Called last, when the fields already describe the new state, so the listener may query the
    // animator or start another state.
    if (OnStateEntered) OnStateEntered(graph_.states[state].name);
}

float Animator::StateRate(int state) const {
    const AnimatorGraph::State& s = graph_.states[state];
    const float parameter = s.speedParameter >= 0 ? values_[s.speedParameter].floatValue : 1.0f;
    return s.speed * parameter / s.length;
}

float Animator::CycleOffset(int state) const {
    const AnimatorGraph::State& s = graph_.states[state];
    // The parameter replaces the fixed offset and is not added to it, whereas the speed parameter
    // above multiplies.
    return s.cycleOffsetParameter >= 0 ? values_[s.cycleOffsetParameter].floatValue : s.cycleOffset;
}

// ---- transitions

void Animator::TakeTransition(float before) {
    // Any-state transitions take precedence over the current state's own.
    for (const bool anyState : {true, false}) {
        // The order of the list decides between several candidates: the first that passes is
        // taken, and at most one per update. A `from` of -1 marks an any-state transition.
        for (const AnimatorGraph::Transition& transition : graph_.transitions) {
            if (anyState ? transition.from != -1 : transition.from != current_.state) continue;
            if (anyState && transition.to == current_.state && !transition.canTransitionToSelf) continue;
            if (!ExitTimeReached(transition, before, current_.position) || !ConditionsHold(transition)) continue;
            Fire(transition);
            return;
        }
    }
}

// In a loop with exit time 0.75 and no offset, moving from 1.7 to 1.8 passes the mark, as the
// floors go from 0 to 1. The next step, from 1.8 to 1.9, does not.
bool Animator::ExitTimeReached(const AnimatorGraph::Transition& transition, float before, float after) const {
    if (!transition.hasExitTime) return true;
    const float offset = CycleOffset(current_.state);
    const float exit = transition.exitTime;
    // Here the exit time stays met once reached; 1.5 means one and a half cycles after entry at
    // offset 0.
    if (!graph_.states[current_.state].loop || exit >= 1.0f) return after + offset >= exit;
    // In a loop, an exit time is met each time playback passes it.
    return std::floor(after + offset - exit) > std::floor(before + offset - exit);
}

// Every condition has to hold, and a transition without conditions passes, which leaves the
// decision to its exit time.
bool Animator::ConditionsHold(const AnimatorGraph::Transition& transition) const {
    for (std::size_t i = 0; i < transition.conditionCount; ++i) {
        const AnimatorGraph::Condition& condition = graph_.conditions[transition.firstCondition + i];
        const Value& value = values_[condition.parameter];
        // Greater and Less compare as floats for both number types, while the equality modes use
        // the integers directly.
        const float number = graph_.parameters[condition.parameter].definition.type == AnimatorParameterType::Float
                                 ? value.floatValue
                                 : static_cast<float>(value.intValue);
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::IsTrue: holds = value.boolValue; break;
            case AnimatorConditionMode::IsFalse: holds = !value.boolValue; break;
            case AnimatorConditionMode::Greater: holds = number > condition.threshold; break;
            case AnimatorConditionMode::Less: holds = number < condition.threshold; break;
            case AnimatorConditionMode::Equals: holds = value.intValue == condition.intThreshold; break;
            case AnimatorConditionMode::NotEquals: holds = value.intValue != condition.intThreshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Fire(const AnimatorGraph::Transition& transition) {
    // Only triggers this transition tests are consumed; others stay set for later. They are
    // cleared before `Enter`, so its callback may set one again.
    for (std::size_t i = 0; i < transition.conditionCount; ++i) {
        const int parameter = graph_.conditions[transition.firstCondition + i].parameter;
        if (graph_.parameters[parameter].definition.type == AnimatorParameterType::Trigger)
            values_[parameter].boolValue = false;
    }
    Enter(transition.to, 0.0f, transition.duration);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Animator) {
    type.Base<engine::Behaviour>();
    type.Field("speed", &engine::Animator::speed);
    type.Field("controller", &engine::Animator::controller);
    using engine::Animator;
    // The wrappers take a plain string where the members take a `ParameterKey`, which lets content
    // call them by name.
    type.Method("SetTrigger", [](Animator& animator, const std::string& name) { animator.SetTrigger(name); });
    type.Method("ResetTrigger", [](Animator& animator, const std::string& name) { animator.ResetTrigger(name); });
    type.Method("SetBool", [](Animator& animator, const std::string& name, bool value) { animator.SetBool(name, value); });
    type.Method("SetFloat", [](Animator& animator, const std::string& name, float value) { animator.SetFloat(name, value); });
    type.Method("SetInteger", [](Animator& animator, const std::string& name, int value) { animator.SetInteger(name, value); });
    type.Method("Play", [](Animator& animator, const std::string& state) { animator.Play(state); });
}
