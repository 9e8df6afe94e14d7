#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Utils {

/// Starts an animated scenery object at a random point of its cycle, so a crowd of copies does not
/// move in step: on its first frame the animator's "CycleOffset" becomes a uniform value in [0, 1].
class RandomizeCycleOffset : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;

    void Start() override;
};

}  // namespace Utils
