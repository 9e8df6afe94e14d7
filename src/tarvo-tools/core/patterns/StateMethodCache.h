#pragma once
#include <functional>

namespace TarvoTools::Core::DesignPatterns {

/// The callbacks that implement one state of a `StateMachineLite`; an empty one does nothing.
struct StateMethodCache {
    std::function<void()> startState;
    std::function<void()> updateState;
    std::function<void()> fixedUpdateState;
    std::function<void()> lateUpdateState;
    std::function<void()> endState;
};

/// The object whose methods implement the states of a `StateMachineLite<T>`: it answers the
/// callbacks of each state, asked once per state and then kept.
template <class T>
class StateMachineLiteTarget {
public:
    virtual StateMethodCache StateMethods(T state) = 0;

protected:
    ~StateMachineLiteTarget() = default;
};

}  // namespace TarvoTools::Core::DesignPatterns
