/*
 * Forwards the engine loop's calls to the single physics world and registers a reset, ordered
 * after the one named engine.scenes, that destroys that world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Resets.h"
#include "engine/physics/internal/World.h"

namespace engine {

void PhysicsWorld::Step(float deltaTime) { physics::World::Get().Step(deltaTime); }
void PhysicsWorld::Reset() { physics::World::Destroy(); }
void PhysicsWorld::Reserve(const SceneObject& root) { physics::World::Get().Reserve(root); }

namespace {

const Resets::Registrar reset{"engine.physics", [] { PhysicsWorld::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
