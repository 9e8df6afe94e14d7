#pragma once
#include "tarvo-tools/core/patterns/EventBusAction.h"

namespace Levels {

// The events each level state raises on its class-wide hub (`State<S>::EventBusHub()`), so other
// components can react to, say, the start of any level's outro without holding the level.

/// Raised after a state's `OnStart`, when the level enters it.
struct OnStartEvent : TarvoTools::Core::DesignPatterns::EventBusAction<> {};
/// Raised after a state's `OnUpdate`, every frame while it is current.
struct OnUpdateEvent : TarvoTools::Core::DesignPatterns::EventBusAction<> {};
/// Raised after a state's `OnFixedUpdate`, every physics step while it is current.
struct OnFixedUpdateEvent : TarvoTools::Core::DesignPatterns::EventBusAction<> {};
/// Raised after a state's `OnLateUpdate`, after every frame's updates while it is current.
struct OnLateUpdateEvent : TarvoTools::Core::DesignPatterns::EventBusAction<> {};
/// Raised after a state's `OnEnd`, when the level leaves it.
struct OnEndEvent : TarvoTools::Core::DesignPatterns::EventBusAction<> {};

}  // namespace Levels
