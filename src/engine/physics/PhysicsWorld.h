#pragma once

namespace engine {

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
};

}  // namespace engine
