#pragma once

namespace engine {
class Rigidbody;
}

namespace Utils {

/// Shrugs off a push: a falling speed (negative y) is left as it is, and the rest of the body's
/// velocity, when above 0.01 in length, shrinks to the smooth-damp of its length toward 0 over
/// `smoothDuration` (`smoothVelocity` carries the damping state between steps). Answers the length
/// of that rest after damping, which tells whether the body is still being shoved. Zombies and pushed
/// scenery share it.
float DampPush(engine::Rigidbody& body, float& smoothVelocity, float smoothDuration, float deltaTime);

}  // namespace Utils
