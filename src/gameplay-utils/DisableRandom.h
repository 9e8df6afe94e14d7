#pragma once
#include "engine/core/Component.h"

namespace Utils {

/// Thins out scenery: when created, switches its object off with probability `disableProbability`
/// (a draw in [0, 1] at or below it disables, so 1 always does and 0 only on a draw of exactly 0).
class DisableRandom : public engine::Component {
public:
    float disableProbability = 0.5f;

    void Awake() override;
};

}  // namespace Utils
