/*
 * Registers the untyped `Module<>` with the type registry as an `engine::Behaviour`.
 */
#include "brisk/engines/kinematic/Module.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BriskEngines::BriskCharacters::Module<>) { type.Base<engine::Behaviour>(); }
