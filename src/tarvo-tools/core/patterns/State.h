#pragma once
#include "brisk/patterns/State.h"

namespace TarvoTools::Core::DesignPatterns {

/// One state of a `StateMachineBehaviour<T>`: the studio framework's state component, under the
/// publisher's name. The machine calls `StartState` when it enters the state, `UpdateState`,
/// `FixedUpdateState` and `LateUpdateState` while it is current, and `EndState` when it leaves;
/// overrides of `StartState` and `EndState` call the base version, which keeps `Activate()`.
template <class T>
using State = BriskKit::DesignPatterns::State<T>;

}  // namespace TarvoTools::Core::DesignPatterns
