/*
 * Runs the shared push damping on one referenced body each physics step and keeps the damping
 * state in the component between steps.
 */
#include "gameplay-utils/LimitateVelocity.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "gameplay-utils/PushDamping.h"

namespace Utils {

void LimitateVelocity::FixedUpdate() {
    // Without a body the step does nothing and logs nothing.
    if (engine::Rigidbody* body = rigidbody.Get())
        DampPush(*body, smoothVelocity, smoothDuration, engine::Time::deltaTime());
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::LimitateVelocity) {
    type.Base<engine::Behaviour>();
    type.Field("rigidbody", &Utils::LimitateVelocity::rigidbody);
    type.Field("smoothDuration", &Utils::LimitateVelocity::smoothDuration);
}
