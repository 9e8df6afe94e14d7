#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace BriskKit::Helpers {

/// Makes a pickup-style object turn and bob forever: after a random start-up pause (real time, so
/// objects placed together fall out of step even while the game is paused), it spins about its
/// local vertical axis once per `loopDuration` and rises to `moveUpDistance` and back, half a loop
/// each way.
class ObjectRotation final : public engine::Behaviour {
public:
    /// Seconds of one full turn; must be positive.
    float loopDuration = 1.0f;
    /// Local height the object rises to.
    float moveUpDistance = 0.5f;

    /// Whether the start-up pause is over and both motions run.
    bool IsMoving() const { return spin_.IsActive(); }

    void Start() override;
    void OnDestroy() override;

private:
    void StartMotions();

    engine::Tween startDelay_;
    engine::Tween spin_;
    engine::Tween bob_;
};

}  // namespace BriskKit::Helpers
