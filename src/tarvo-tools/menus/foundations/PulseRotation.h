#pragma once
#include "tarvo-tools/menus/foundations/Pulse.h"

namespace TarvoTools::Menus {

/// A `Pulse` that also rocks the element about the screen axis, from −`rotationDelta` to
/// +`rotationDelta` degrees over a whole `frequency` and back, in a loop of its own.
class PulseRotation : public Pulse {
public:
    float rotationDelta = 0.0f;

    /// The running rocking loop.
    const engine::Sequence& SequenceRotation() const { return sequenceRotation; }

    void OnDestroy() override;

protected:
    void StartSequences(float startTime) override;

    engine::Sequence sequenceRotation;
};

}  // namespace TarvoTools::Menus
