/*
 * Checks the physics settings asset and finds the one in force. Problems gathers every complaint
 * into a list, which is empty for good settings, and Current falls back to built-in defaults when
 * no asset can be had.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

std::vector<std::string> PhysicsSettings::Problems() const {
    std::vector<std::string> problems;
    // Fewer than 32 rows is fine, as missing ones collide with everything.
    if (layerCollisionMatrix.size() > 32)
        problems.push_back(Log::Format("layerCollisionMatrix: {0} rows, there are only 32 layers", layerCollisionMatrix.size()));
    if (defaultSolverIterations < 1 || defaultSolverIterations > 255)
        problems.push_back(Log::Format("defaultSolverIterations: {0} is not in 1..255", defaultSolverIterations));
    return problems;
}

const PhysicsSettings& PhysicsSettings::Current() {
    // Resources are asked only once content is initialised; a null result falls through to the
    // defaults.
    if (Content::isInitialised())
        if (const auto* loaded = Resources::Load<PhysicsSettings>("PhysicsSettings")) return *loaded;
    // Made on first need and kept until the program ends, so the returned reference stays valid.
    static const PhysicsSettings defaults;
    return defaults;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::PhysicsSettings) {
    type.Base<engine::Asset>();
    type.Field("gravity", &engine::PhysicsSettings::gravity);
    type.Field("queriesHitTriggers", &engine::PhysicsSettings::queriesHitTriggers);
    type.Field("defaultSolverIterations", &engine::PhysicsSettings::defaultSolverIterations);
    type.Field("layerCollisionMatrix", &engine::PhysicsSettings::layerCollisionMatrix);
}
