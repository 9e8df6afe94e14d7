#include "gameplay-utils/PushDamping.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace Utils {

float DampPush(engine::Rigidbody& body, float& smoothVelocity, float smoothDuration, float deltaTime) {
    const engine::Vector3 velocity = body.velocity();
    const float fall = velocity.y < 0.0f ? velocity.y : 0.0f;
    engine::Vector3 rest = velocity.y < 0.0f ? engine::Vector3(velocity.x, 0.0f, velocity.z) : velocity;
    float speed = rest.magnitude();
    // Below the threshold the velocity stays as it is: writing it back unchanged would only wake a
    // body at rest every step and keep it (and every body it touches) out of sleep.
    if (speed <= 0.01f) return speed;
    speed = engine::Mathf::SmoothDamp(speed, 0.0f, smoothVelocity, smoothDuration, deltaTime);
    rest = rest.normalized() * speed;
    body.SetVelocity({rest.x, fall + rest.y, rest.z});
    return speed;
}

}  // namespace Utils
