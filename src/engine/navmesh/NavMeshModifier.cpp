/*
 * Registers the modifier as a Behaviour and exposes its two bake settings by name.
 */
#include "engine/navmesh/NavMeshModifier.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::NavMeshModifier) {
    type.Base<engine::Behaviour>();
    type.Field("area", &engine::NavMeshModifier::area);
    type.Field("ignoreFromBuild", &engine::NavMeshModifier::ignoreFromBuild);
}
