#pragma once

namespace engine {

class SceneObject;

/// The physics world's lifetime and step, for the engine loop: `Step` runs once per physics step,
/// after every `FixedUpdate`; `Reset` drops the world (fresh engine state). The world itself is made
/// on first use and reads "PhysicsSettings" then.
class PhysicsWorld {
public:
    /// Syncs moved transforms into the world, simulates `deltaTime` seconds and writes dynamic
    /// bodies' poses back to their transforms.
    static void Step(float deltaTime);
    /// Forgets every body, collider and setting; the next use makes a new world.
    static void Reset();
    /// Called for a tree built switched off to be woken in play (`InstantiateAsleep`): makes, now,
    /// the room its colliders and bodies will take in the world, so that waking it does not allocate.
    static void Reserve(const SceneObject& root);
};

}  // namespace engine
