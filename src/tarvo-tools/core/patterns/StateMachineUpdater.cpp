/*
 * Registers the relay as an engine type and lists it for automatic creation at start-up.
 */
#include "tarvo-tools/core/patterns/StateMachineUpdater.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::Core::DesignPatterns::StateMachineUpdater) { type.Base<engine::Behaviour>(); }

TARVO_SINGLETON_AUTO_INITIALIZE(TarvoTools::Core::DesignPatterns::StateMachineUpdater);
