#pragma once

#include <cstring>

#include "engine/math/Quaternion.h"

namespace engine {

/// A look rotation kept with the directions it was made from. Something that faces a smoothed
/// direction every frame (a vehicle on a straight stretch) often asks again for the very same
/// one; then the rotation is answered as kept, without its square roots and divisions. Only a
/// direction the same to the bit counts, so the answer is always `Quaternion::LookRotation`'s.
class KeptLookRotation {
public:
    const Quaternion& Along(const Vector3& forward, const Vector3& up = Vector3::up()) {
        if (!made_ || std::memcmp(&forward, &forward_, sizeof forward) != 0 || std::memcmp(&up, &up_, sizeof up) != 0) {
            made_ = true;
            forward_ = forward;
            up_ = up;
            rotation_ = Quaternion::LookRotation(forward, up);
        }
        return rotation_;
    }

private:
    bool made_ = false;
    Vector3 forward_;
    Vector3 up_;
    Quaternion rotation_;
};

}  // namespace engine
