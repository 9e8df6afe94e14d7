/*
 * Turns blend progress into a weight, exactly 1 once complete, so a fresh zero-length blend never
 * divides by zero.
 */
#include "engine/vcam/Blend.h"

namespace engine::vcam {

float Blend::BlendWeight() const {
    if (IsComplete()) return 1.0f;
    return definition_.Evaluate(timeInBlend_ / duration_);
}

}  // namespace engine::vcam
