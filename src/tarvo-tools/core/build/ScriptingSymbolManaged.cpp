/*
 * Registers the asset type with the engine under engine::Asset and also as a singleton asset.
 */
#include "tarvo-tools/core/build/ScriptingSymbolManaged.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::Core::Build::ScriptingSymbolManaged) { type.Base<engine::Asset>(); }

TARVO_SINGLETON_ASSET(TarvoTools::Core::Build::ScriptingSymbolManaged);
