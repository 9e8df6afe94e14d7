/*
 * Enters the manager in the engine's type registry as a behaviour.
 */
#include "brisk/pools/Manager.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BriskPools::Manager) { type.Base<engine::Behaviour>(); }
