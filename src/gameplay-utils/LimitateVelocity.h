#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Utils {

/// Makes a pushable scenery body shrug off pushes the way zombies do: every physics step its
/// velocity, apart from a falling speed, is damped toward zero over `smoothDuration`.
class LimitateVelocity : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Seconds to damp a push away.
    float smoothDuration = 0.25f;
    float smoothVelocity = 0.0f;

    void FixedUpdate() override;
};

}  // namespace Utils
