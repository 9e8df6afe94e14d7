/*
 * Compiles a controller's name-based description into flat arrays linked by index, which an
 * animator can walk without looking up names. Parameters come first, then states, then
 * transitions, because each step resolves names against what the earlier ones stored. Faults are
 * added to a list of messages and do not stop the work: flawed parameters and states stay in with
 * a fallback, while flawed transitions are left out. Every stored index is therefore valid or -1,
 * which the animator relies on when it indexes without checks.
 */
#include "engine/anim/AnimatorGraph.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// Stand-in length for a state whose length is not positive, so that playback never divides by 0.
constexpr float kShortestLength = 1e-3f;

std::string_view ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::IsTrue: return "IsTrue";
        case AnimatorConditionMode::IsFalse: return "IsFalse";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEquals: return "NotEquals";
    }
    // Reached only by a value outside the enumerators, which a cast could produce.
    return "?";
}

// The animator relies on this pairing: it picks the float, int or bool member by mode and
// parameter type without checking again.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using Mode = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Float: return mode == Mode::Greater || mode == Mode::Less;
        case AnimatorParameterType::Int:
            return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals || mode == Mode::NotEquals;
        case AnimatorParameterType::Bool: return mode == Mode::IsTrue || mode == Mode::IsFalse;
        case AnimatorParameterType::Trigger: return mode == Mode::IsTrue;
    }
    return false;
}

/// Resolves an optional float parameter named by a state; -1 when none is named or it is unusable.
int FloatParameter(const AnimatorGraph& graph, const AnimatorState& state, const std::string& name,
                   std::string_view field, std::vector<std::string>& problems) {
    // No name means the state does not use the option, which is not a fault. For a speed
    // parameter, -1 makes the factor 1; for a cycle offset, it selects the state's own constant.
    if (name.empty()) return -1;
    const int index = graph.FindParameter(name);
    if (index < 0) {
        problems.push_back(Log::Format("state \"{0}\": {1} \"{2}\" is not a parameter", state.name, field, name));
        return -1;
    }
    const AnimatorParameterType type = graph.parameters[index].definition.type;
    if (type != AnimatorParameterType::Float) {
        problems.push_back(Log::Format("state \"{0}\": {1} \"{2}\" is a {3} parameter, not a Float", state.name,
                                       field, name, ToString(type)));
        return -1;
    }
    return index;
}

void CompileParameters(const AnimatorController& controller, AnimatorGraph& graph, std::vector<std::string>& problems) {
    for (const AnimatorParameter& parameter : controller.parameters) {
        const int id = Animator::StringToHash(parameter.name);
        // Tested before the duplicate check, so several nameless parameters are each reported as
        // nameless and not as repeats.
        if (parameter.name.empty())
            problems.push_back("a parameter has no name");
        else if (graph.FindParameter(id) >= 0)
            problems.push_back(Log::Format("parameter \"{0}\" is declared twice (or shares its id with another)",
                                           parameter.name));
        // Added even when faulty, which keeps indices equal to those in the controller. Lookups
        // return the first match, so a repeated parameter is stored but cannot be reached.
        graph.parameters.push_back({parameter, id});
    }
}

void CompileStates(const AnimatorController& controller, AnimatorGraph& graph, std::vector<std::string>& problems) {
    for (const AnimatorState& state : controller.states) {
        if (state.name.empty()) problems.push_back("a state has no name");
        // Such a state is still added, but a transition leaving from that name is read as
        // any-state and not as leaving this state.
        if (state.name == AnimatorTransition::kAnyState)
            problems.push_back(Log::Format("state \"{0}\": the name is reserved for any-state transitions", state.name));
        // Runs before the state is stored, so it can only find an earlier one and not the state
        // itself.
        if (graph.FindState(state.name) >= 0)
            problems.push_back(Log::Format("state \"{0}\" is declared twice", state.name));
        // Written as a negation so that NaN, which fails every comparison, is reported as well as
        // zero and negative lengths.
        if (!(state.length > 0.0f))
            problems.push_back(Log::Format("state \"{0}\": length must be positive, not {1}", state.name, state.length));
        AnimatorGraph::State compiled;
        compiled.name = state.name;
        compiled.length = state.length > 0.0f ? state.length : kShortestLength;
        compiled.loop = state.loop;
        compiled.speed = state.speed;
        // Needs the parameters to be in the graph already, or every name would be reported as
        // unknown.
        compiled.speedParameter = FloatParameter(graph, state, state.speedParameter, "speedParameter", problems);
        compiled.cycleOffset = state.cycleOffset;
        compiled.cycleOffsetParameter =
            FloatParameter(graph, state, state.cycleOffsetParameter, "cycleOffsetParameter", problems);
        graph.states.push_back(std::move(compiled));
    }
    if (controller.defaultState.empty()) {
        graph.defaultState = graph.states.empty() ? -1 : 0;
        return;
    }
    graph.defaultState = graph.FindState(controller.defaultState);
    if (graph.defaultState < 0) {
        problems.push_back(Log::Format("defaultState \"{0}\" is not a state", controller.defaultState));
        // An unknown default is reported but falls back to the first state, so the animator still
        // has something to play; only a graph without states gets -1.
        graph.defaultState = graph.states.empty() ? -1 : 0;
    }
}

/// Adds one transition, or reports why it can't be taken and leaves it out.
void CompileTransition(const AnimatorTransition& transition, std::size_t number, AnimatorGraph& graph,
                       std::vector<std::string>& problems) {
    // The number is the zero-based position in the controller's list, so the first transition is
    // reported as 0.
    const std::string where = Log::Format("transition {0} ({1} -> {2})", number, transition.from, transition.to);
    // Cleared on a fault instead of returning, so one pass reports everything wrong with the
    // transition.
    bool sound = true;
    AnimatorGraph::Transition compiled;
    compiled.from = transition.from == AnimatorTransition::kAnyState ? -1 : graph.FindState(transition.from);
    // In from, -1 stands both for any state and for a failed lookup; comparing the name again
    // tells them apart, so a misspelt source cannot become an any-state transition.
    if (compiled.from < 0 && transition.from != AnimatorTransition::kAnyState) {
        problems.push_back(Log::Format("{0}: no state named \"{1}\"", where, transition.from));
        sound = false;
    }
    compiled.to = graph.FindState(transition.to);
    if (compiled.to < 0) {
        problems.push_back(Log::Format("{0}: no state named \"{1}\"", where, transition.to));
        sound = false;
    }
    // Conditions of all transitions share one array, each transition owning a run of it. With 5
    // stored already, a transition with two conditions gets start 5 and count 2, and the next one
    // starts at 7.
    const std::size_t firstCondition = graph.conditions.size();
    for (const AnimatorCondition& condition : transition.conditions) {
        const int parameter = graph.FindParameter(condition.parameter);
        if (parameter < 0) {
            problems.push_back(Log::Format("{0}: condition on \"{1}\", which is not a parameter", where,
                                           condition.parameter));
            sound = false;
            continue;
        }
        const AnimatorParameterType type = graph.parameters[parameter].definition.type;
        if (!ModeFits(condition.mode, type)) {
            problems.push_back(Log::Format("{0}: condition {1} does not apply to \"{2}\", a {3} parameter", where,
                                           ModeName(condition.mode), condition.parameter, ToString(type)));
            sound = false;
            continue;
        }
        // The rounded copy serves the integer equality tests. Halves round away from zero: 2.5
        // becomes 3 and -2.5 becomes -3.
        graph.conditions.push_back({parameter, condition.mode, condition.threshold,
                                    static_cast<int>(std::lround(condition.threshold))});
    }
    // The negated test also rejects NaN. Zero is accepted and means an immediate switch without a
    // fade.
    if (!(transition.duration >= 0.0f)) {
        problems.push_back(Log::Format("{0}: duration can't be negative ({1})", where, transition.duration));
        sound = false;
    }
    if (!sound) {
        // Drops the conditions already added for this transition, so a rejected one leaves no
        // trace in the shared array.
        graph.conditions.resize(firstCondition);
        return;
    }
    compiled.firstCondition = firstCondition;
    compiled.conditionCount = graph.conditions.size() - firstCondition;
    compiled.hasExitTime = transition.hasExitTime;
    compiled.exitTime = transition.exitTime;
    compiled.duration = transition.duration;
    compiled.canTransitionToSelf = transition.canTransitionToSelf;
    graph.transitions.push_back(compiled);
}

}  // namespace

// Always returns a graph, even when problems were found. Messages are appended, so entries already
// in the list are kept.
AnimatorGraph AnimatorGraph::Compile(const AnimatorController& controller, std::vector<std::string>& problems) {
    AnimatorGraph graph;
    CompileParameters(controller, graph, problems);
    CompileStates(controller, graph, problems);
    for (std::size_t i = 0; i < controller.transitions.size(); ++i)
        CompileTransition(controller.transitions[i], i, graph, problems);
    return graph;
}

int AnimatorGraph::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Only the first parameter with this id is compared by text. If two different names share an id,
// the later one is not found, which is why compiling reports the clash.
int AnimatorGraph::FindParameter(std::string_view name) const {
    const int index = FindParameter(Animator::StringToHash(name));
    return index >= 0 && parameters[index].definition.name == name ? index : -1;
}

// A linear search that returns the earliest match. Compile also calls it while the list is still
// growing, to detect repeated ids.
int AnimatorGraph::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
